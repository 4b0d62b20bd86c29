// The object list of the current work item held by the gateway, and the
// rows of table Objekt behind it. The list is changed in memory and reaches
// the database only through SaveObjekte.
#include "data/gateway/CDb.h"

#include "data/records/CBLObjekt.h"
#include "data/tables/CTable_Objekt.h"
#include "data/gateway/DbTransaction.h"
#include "data/tables/RowColumns.h"

#include "platform/dao/CDaoException.h"

namespace {
// Wraps the template in a lambda so that ReadColumns and WriteColumns can take it as an argument.
// Both directions run through one column list and cannot drift apart.
constexpr auto kObjektColumns = [](auto& t, auto& o, auto&& f) { korvalin::ForEachObjektColumn(t, o, f); };
}

void CDb::LoadWorkItemLists()
{
    LoadMesspunkte(m_BL_ID, FALSE);
    ReloadObjekte(m_BL_ID);
}

void CDb::LoadObjekte(LONG bauleistungId) { m_Objekte.Load(*this, bauleistungId); }

void CDb::ReloadObjekte(LONG bauleistungId)
{
    // Without a save before it, a reload loses the changes made in memory.
    ClearObjekte();
    LoadObjekte(bauleistungId);
}

void CDb::ClearObjekte() { m_Objekte.RemoveAll(); }

int CDb::GetObjektCount() const { return int(m_Objekte.GetSize()); }

void CDb::GetObjektAt(int index, CBLObjekt& object) const { object = m_Objekte.GetAt(index); }

bool CDb::FindObjekt(CBLObjekt& object) const { return m_Objekte.FindByLfdNr(object); }

bool CDb::UpdateObjekt(const CBLObjekt& object) { return m_Objekte.UpdateByLfdNr(object); }

bool CDb::RemoveObjekt(int lfdNr) { return m_Objekte.RemoveByLfdNr(lfdNr); }

void CDb::AddObjektSorted(const CBLObjekt& object) { m_Objekte.AddSorted(object); }

void CDb::SaveObjekte()
{
    if (!m_pObjekt)
        return;
    // All rows of the work item are replaced together or not at all.
    korvalin::DbTransaction transaction(m_Database);
    m_Objekte.Save(*this, m_BL_ID);
    // An exception from Save leaves the method before this line, so a half-replaced set of rows is
    // not committed.
    transaction.Commit();
}

void CDb::ForEachRow(LONG bauleistungId, const std::function<void(const CBLObjekt&)>& row)
{
    // Uses a recordset of its own, so the position of m_pObjekt stays put. No sort is set, so
    // callers cannot count on an order. The object passed to row lives for that one call and must
    // be copied to be kept.
    CTable_Objekt table(&m_Database);
    table.m_strFilter.Format("Bauleistung_ID = %d", bauleistungId);
    table.Open(dbOpenSnapshot, nullptr, dbForwardOnly);
    for (; !table.IsEOF(); table.MoveNext()) {
        CBLObjekt object;
        korvalin::ReadColumns(table, object, kObjektColumns);
        row(object);
    }
    table.Close();
}

void CDb::DeleteRows(LONG bauleistungId)
{
    CTable_Objekt table(&m_Database);
    table.m_strFilter.Format("Bauleistung_ID = %d", bauleistungId);
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        table.Delete();
        m_bModified = true;
    }
    table.Close();
}

void CDb::AddRow(const CBLObjekt& object)
{
    // Throws where SaveObjekte just returns: a silent return would let a caller inside a
    // transaction commit with this row missing.
    if (!m_pObjekt)
        AfxThrowDaoException(AFX_DAO_ERROR_NOT_OPEN, "DAO.Recordset");
    CTable_Objekt& table = *m_pObjekt;
    table.AddNew();
    korvalin::WriteColumns(table, object, kObjektColumns);
    table.Update();
    m_bModified = true;
}
