// Binding and positioned helpers of table Messpunkt.
#include "data/tables/CTable_Messpunkt.h"

#include "data/tables/RecordBinding.h"
#include "data/tables/RecordsetHelpers.h"

#include "platform/dao/CDaoException.h"

// Reads, updates, appends and deletes single measuring points by work item and number. All but
// Append seek, so they need a table-type recordset with the primary key as current index, and the
// two key values in index order. A successful Seek loads the row into m_Data, from where it is
// copied out, compared or overwritten.
IMPLEMENT_DYNAMIC(CTable_Messpunkt, CDaoRecordset)

CTable_Messpunkt::CTable_Messpunkt(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = Messpunkt_Data::kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Messpunkt::GetDefaultSQL() { return "[Messpunkt]"; }

void CTable_Messpunkt::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, m_Data); }

bool CTable_Messpunkt::ReadByKey(int bauleistungId, float number, Messpunkt_Data& out)
{
    try {
        COleVariant work(static_cast<LONG>(bauleistungId));
        COleVariant lfdNr(number);
        if (!Seek("=", &work, &lfdNr))
            return false;
        out = m_Data;
        return true;
    } catch (CDaoException* e) {
        korvalin::ReportDaoError(*this, e);
        return false;
    }
}

bool CTable_Messpunkt::UpdateByKey(Messpunkt_Data& row, bool& changed)
{
    try {
        // The key comes from the row itself: a point whose LfdNr was changed is sought under the
        // new number, and its old row stays as it is.
        COleVariant work(row.Bauleistung_ID);
        COleVariant lfdNr(row.LfdNr);
        if (!Seek("=", &work, &lfdNr) || !CanUpdate())
            return false;
        if (m_Data == row)
            return true;
        Edit();
        m_Data = row;
        Update();
        changed = true;
        return true;
    } catch (CDaoException* e) {
        korvalin::ReportDaoError(*this, e);
        return false;
    }
}

bool CTable_Messpunkt::Append(Messpunkt_Data& row, bool& changed)
{
    try {
        if (!CanUpdate())
            return false;
        // AddNew resets the field members, so the row is copied in after it. A key that is already
        // stored makes Update throw, which gives false and leaves changed untouched.
        AddNew();
        m_Data = row;
        Update();
        // Update leaves the position where it was; the caller reads the new row back.
        SetBookmark(GetLastModifiedBookmark());
        changed = true;
        return true;
    } catch (CDaoException* e) {
        korvalin::ReportDaoError(*this, e);
        return false;
    }
}

bool CTable_Messpunkt::DeleteByKey(int bauleistungId, float number)
{
    COleVariant work(static_cast<LONG>(bauleistungId));
    COleVariant lfdNr(number);
    return korvalin::DeleteAtKey(*this, &work, &lfdNr);
}
