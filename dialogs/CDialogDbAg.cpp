/*
 * Connects the shared address editor to the client table and the contractor table. Load reads a
 * table, sorted by its first line, into m_List, and Commit hands the edited list back together
 * with the ids now stored. Contractors are converted to the client layout on loading and back on
 * writing, so the shared code handles one record type only.
 */
#include "dialogs/CDialogDbAg.h"

#include "dialogs/ReferenceCommit.h"

#include "data/gateway/CDb.h"
#include "data/tables/CTable_AG.h"

#include "res/resource.h"

namespace {

CAG AsClientLayout(const CAN& contractor)
{
    CAG record;
    record.Auftraggeber_ID = contractor.Auftragnehmer_ID;
    record.AG1 = contractor.AN1;
    record.AG2 = contractor.AN2;
    record.AG3 = contractor.AN3;
    return record;
}

// Must mirror AsClientLayout field by field; a pair changed in one of them alone would mix up the
// contractor's lines between loading and saving.
CAN AsContractor(const CAG& record)
{
    CAN contractor;
    contractor.Auftragnehmer_ID = record.Auftraggeber_ID;
    contractor.AN1 = record.AG1;
    contractor.AN2 = record.AG2;
    contractor.AN3 = record.AG3;
    return contractor;
}

// Serves both editors, since a contractor's id also sits in Auftraggeber_ID while it is in the
// list.
int IdOf(const CAG& record) { return record.Auftraggeber_ID; }

} // namespace

CDialogDbAg::CDialogDbAg(CWnd* pParent) : CDialogDbAdresse(IDD_DB_AG, pParent) {}

const char* CDialogDbAg::InUseWarning() const
{
    return "Dieser Auftraggeber ist in mindestens\neiner Bauleistung oder Baumaßnahme ausgewählt worden und\n"
           "kann daher NICHT GELÖSCHT werden!\n";
}

void CDialogDbAg::Load()
{
    CTable_AG table(&m_pDb->m_Database);
    // The sort holds for loading only; AddNewRecord appends at the end.
    table.m_strSort = "AG1";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        CAG record;
        record.Auftraggeber_ID = table.Auftraggeber_ID;
        record.AG1 = table.AG1;
        record.AG2 = table.AG2;
        record.AG3 = table.AG3;
        m_List.push_back(record);
    }
    table.Close();
}

void CDialogDbAg::Commit()
{
    CDb* db = m_pDb;
    // The stored ids are read at commit time, and the three callbacks update a record, delete by
    // id and add a record.
    korvalin::CommitReferenceList(
        korvalin::StoredIds<CTable_AG>(db, [](CTable_AG& t) { return t.Auftraggeber_ID; }), m_List, IdOf,
        [db](const CAG& r) { db->UpdateAG(r); }, [db](int id) { db->DeleteAG(id); },
        [db](const CAG& r) { db->AddAG(r); });
}

CDialogDbAn::CDialogDbAn(CWnd* pParent) : CDialogDbAdresse(IDD_DB_AN, pParent) {}

const char* CDialogDbAn::InUseWarning() const
{
    return "Dieser Auftragnehmer ist in mindestens\neiner Bauleistung oder Baumaßnahme ausgewählt worden und\n"
           "kann daher NICHT GELÖSCHT werden!\n";
}

void CDialogDbAn::Load()
{
    CTable_AN table(&m_pDb->m_Database);
    table.m_strSort = "AN1";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        CAN record;
        record.Auftragnehmer_ID = table.Auftragnehmer_ID;
        record.AN1 = table.AN1;
        record.AN2 = table.AN2;
        record.AN3 = table.AN3;
        m_List.push_back(AsClientLayout(record));
    }
    table.Close();
}

void CDialogDbAn::Commit()
{
    CDb* db = m_pDb;
    // Updating and adding convert back to CAN; deleting needs the bare id and no conversion.
    korvalin::CommitReferenceList(
        korvalin::StoredIds<CTable_AN>(db, [](CTable_AN& t) { return t.Auftragnehmer_ID; }), m_List, IdOf,
        [db](const CAG& r) { db->UpdateAN(AsContractor(r)); }, [db](int id) { db->DeleteAN(id); },
        [db](const CAG& r) { db->AddAN(AsContractor(r)); });
}
