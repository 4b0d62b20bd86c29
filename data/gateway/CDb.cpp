// The gateway's life cycle: opening with the schema check, the table
// objects, the defaults row, closing; and the blank default QS number that
// loading the defaults makes sure of.
#include "data/gateway/CDb.h"

#include "data/records/layertypes/CTable_Binderschicht.h"
#include "data/records/layertypes/CTable_Tragschicht.h"
#include "data/gateway/DaoError.h"
#include "data/tables/RecordsetHelpers.h"
#include "data/tables/TableClasses.h"
#include "data/upgrade/SchemaUpdate.h"

#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoException.h"

#include <new>
#include <type_traits>

namespace {

const char kOpenErrorContext[] = "Fehler: in Tabelle oder Index";
const char kOpenErrorHint[] = "\nBitte diese Meldung dem Hersteller mitteilen!";

// The defaults columns of each billing index (0 TS1, 1 BS, 2 DS, 3 Decke,
// 4 Gesamt, 5 TS2). Both base courses share the TS1 column; index 4 has no
// mean-value column.
BOOL Standard_Data::*const kMittelColumn[6] = {
    &Standard_Data::Mittel_TS, &Standard_Data::Mittel_BS, &Standard_Data::Mittel_DS,
    &Standard_Data::Mittel_Decke, nullptr, &Standard_Data::Mittel_TS,
};
BOOL Standard_Data::*const kEinzelColumn[6] = {
    &Standard_Data::Einzel_TS, &Standard_Data::Einzel_BS, &Standard_Data::Einzel_DS,
    &Standard_Data::Einzel_Decke, &Standard_Data::Einzel_Gesamt, &Standard_Data::Einzel_TS,
};
// Entries written back: mean values 0..3, single values 0..4 (index 5 only reads).
constexpr int kMittelWritten = 4;
constexpr int kEinzelWritten = 5;

bool SameFlag(BOOL a, BOOL b) { return (a != 0) == (b != 0); }

void ShowOpenError(CDaoException* e)
{
    CString text = FormatDaoException(e, kOpenErrorContext) + kOpenErrorHint;
    AfxMessageBox(text, MB_OK);
}

} // namespace

CDb::CDb() = default;

CDb::~CDb() { Close(); }

template <typename V>
void CDb::ForEachTableSlot(V&& visit)
{
    visit(m_pBaumassnahme);
    visit(m_pBauleistung);
    visit(m_pAufmassblatt);
    visit(m_pAG);
    visit(m_pAN);
    visit(m_pObjekt);
    visit(m_pLZA);
    visit(m_pMesspunkt);
    visit(m_pMessung);
    visit(m_pZTVA);
    visit(m_pZTVT);
    visit(m_pTPD);
    visit(m_pBinderschicht);
    visit(m_pTragschicht);
    visit(m_pTL1);
    visit(m_pTL2);
    visit(m_pTL3);
    visit(m_pGegenpol);
    visit(m_pGeraetetyp);
    visit(m_pMessmethode);
    visit(m_pAbrBer);
    visit(m_pAbzugsberechnung);
    visit(m_pQSNr);
    visit(m_pWaehrung);
    visit(m_pOrt);
}

bool CDb::Open(const char* path, const CString& password)
{
    // A second Open starts from the closed state, so no table object of the
    // first one is overwritten.
    Close();
    m_openFailure = OpenFailure::Other;
    try {
        OpenDatabase(path, password);
        // The update dialog reads the version itself; a missing Version
        // table is its DAO error, followed by "Fehler bei Update!".
        switch (korvalin::RunSchemaUpdate(*this)) {
        case korvalin::SchemaCheck::Current:
            break;
        case korvalin::SchemaCheck::Failed:
            AfxMessageBox("Fehler bei Update!", MB_OK | MB_ICONERROR);
            Close();
            return false;
        case korvalin::SchemaCheck::Declined:
            m_openFailure = OpenFailure::Declined;
            Close();
            return false;
        }
        // The tables are opened on the connection the check ran on (opening
        // the file costs the key derivation of an encrypted one); an upgrade
        // changed them through it, so the catalogue is read again.
        m_Database.ReloadCatalog();
        try {
            CreateTables();
        } catch (const std::bad_alloc&) {
            AfxMessageBox("Nicht genügend Arbeitsspeicher!", MB_OK | MB_ICONERROR);
            Close();
            return false;
        }
        OpenTables();
        // A missing or unreadable defaults row fails the opening like a missing table.
        LoadStandard();
        LoadWorkItemLists();
    } catch (CDaoException* e) {
        if (e->m_pErrorInfo && e->m_pErrorInfo->m_lErrorCode == AFX_DAO_ERROR_FILE_IN_USE)
            m_openFailure = OpenFailure::InUse;
        ShowOpenError(e);
        e->Delete();
        Close();
        return false;
    }
    m_bOpen = true;
    m_openFailure = OpenFailure::None;
    return true;
}

void CDb::OpenDatabase(const char* path, const CString& password)
{
    m_Database.Open(path, TRUE, FALSE, CString(";PWD=") + password);
}

void CDb::CreateTables()
{
    ForEachTableSlot([this](auto& slot) {
        using Table = typename std::decay_t<decltype(slot)>::element_type;
        if constexpr (std::is_base_of_v<CDaoRecordset, Table>)
            slot = std::make_unique<Table>(&m_Database);
        else
            slot = std::make_unique<Table>();
    });
}

void CDb::OpenTables()
{
    ForEachTableSlot([](auto& slot) { slot->Open(); });
    ForEachTableSlot([](auto& slot) { slot->SetCurrentIndex("PrimaryKey"); });
}

void CDb::DestroyTables()
{
    ForEachTableSlot([](auto& slot) { slot.reset(); });
}

void CDb::Close()
{
    m_Objekte.RemoveAll();
    DestroyTables();
    m_bOpen = false;
    m_Database.Close();
}

void CDb::LoadStandard()
{
    CTable_Standard table(&m_Database);
    table.Open();
    if (table.IsEOF())
        AfxThrowDaoException(AFX_DAO_ERROR_NO_CURRENT_RECORD, "DAO.Recordset", "Standard");
    m_Standard = table.m_Data;
    for (int i = 0; i < 6; ++i) {
        if (kMittelColumn[i])
            m_AbzugMittel[i] = m_Standard.*kMittelColumn[i];
        m_AbzugEinzel[i] = m_Standard.*kEinzelColumn[i];
    }
    table.Close();

    if (m_QSNr_ID == -1) {
        CQSNr blank;
        blank.QSNr = " ";
        m_QSNr_ID = SHORT(FindOrAddQSNr(blank));
        UpdateStandard();
    }
}

void CDb::UpdateStandard()
{
    if (!m_Database.IsOpen())
        return;
    CTable_Standard table(&m_Database);
    try {
        table.Open();
        table.MoveFirst();
        bool same = table.m_Data == m_Standard;
        for (int i = 0; i < kMittelWritten; ++i)
            same = same && SameFlag(table.m_Data.*kMittelColumn[i], m_AbzugMittel[i]);
        for (int i = 0; i < kEinzelWritten; ++i)
            same = same && SameFlag(table.m_Data.*kEinzelColumn[i], m_AbzugEinzel[i]);
        if (same)
            return;
        table.Edit();
        table.m_Data = m_Standard;
        for (int i = 0; i < kMittelWritten; ++i)
            table.m_Data.*kMittelColumn[i] = m_AbzugMittel[i];
        for (int i = 0; i < kEinzelWritten; ++i)
            table.m_Data.*kEinzelColumn[i] = m_AbzugEinzel[i];
        table.Update();
        m_bModified = true;
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
    }
}

void CDb::ReleaseZTVT() { m_pZTVT.reset(); }

bool CDb::ReopenZTVT()
{
    m_pZTVT = std::make_unique<CTable_ZTVT>(&m_Database);
    m_pZTVT->Open();
    m_pZTVT->SetCurrentIndex("PrimaryKey");
    return true;
}

int CDb::FindOrAddQSNr(CQSNr& record)
{
    if (!m_pQSNr)
        return -1;
    CTable_QSNr& table = *m_pQSNr;
    SHORT unused = 0;
    if (table.GetRecordCount() > 0) {
        // Rows come in ascending id order, so the counter ends on the smallest free id.
        for (table.MoveFirst(); !table.IsEOF(); table.MoveNext()) {
            if (table.QSNr_ID == unused)
                ++unused;
            if (table.QSNr == record.QSNr) {
                record.QSNr_ID = table.QSNr_ID;
                return record.QSNr_ID;
            }
        }
    }
    record.QSNr_ID = unused;
    return AddQSNr(record) ? unused : -1;
}

bool CDb::AddQSNr(const CQSNr& record)
{
    if (!m_pQSNr)
        return false;
    CTable_QSNr& table = *m_pQSNr;
    try {
        if (!table.CanUpdate())
            return false;
        table.AddNew();
        table.QSNr_ID = record.QSNr_ID;
        table.QSNr = record.QSNr;
        table.Update();
        table.SetBookmark(table.GetLastModifiedBookmark());
    } catch (CDaoException* e) {
        korvalin::ReportDaoError(table, e);
        return false;
    }
    m_bModified = true;
    return true;
}
