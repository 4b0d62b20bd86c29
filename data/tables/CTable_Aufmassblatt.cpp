// Binding and positioned helpers of table Aufmassblatt.
#include "data/tables/CTable_Aufmassblatt.h"

#include "data/tables/RecordBinding.h"
#include "data/tables/RecordsetHelpers.h"

#include "platform/core/CTime.h"
#include "platform/dao/CDaoException.h"

// Reads, updates and deletes single measurement sheets by their id, or opens all sheets of one
// work item. Seek works only on a table-type recordset with a current index, so the helpers that
// take an id need the default open type and the primary key selected beforehand;
// OpenForBauleistung opens a dynaset, on which they cannot seek.
IMPLEMENT_DYNAMIC(CTable_Aufmassblatt, CDaoRecordset)

CTable_Aufmassblatt::CTable_Aufmassblatt(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = Aufmassblatt_Data::kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Aufmassblatt::GetDefaultSQL() { return "[Aufmassblatt]"; }

void CTable_Aufmassblatt::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, m_Data); }

void CTable_Aufmassblatt::OpenForBauleistung(int bauleistungId, const char* sort)
{
    // Filter and sort must be set before Open, which builds its query from them; work item 7 gives
    // "Bauleistung_ID = 7".
    m_strFilter.Format("Bauleistung_ID = %d", bauleistungId);
    m_strSort = sort ? sort : "";
    Open(dbOpenDynaset, nullptr, 0);
}

bool CTable_Aufmassblatt::ReadById(CAufmassblatt& sheet)
{
    try {
        COleVariant key(sheet.Aufmassblatt_ID);
        if (!Seek("=", &key))
            return false;
        sheet = m_Data;
        return true;
    } catch (CDaoException* e) {
        korvalin::ReportDaoError(*this, e);
        return false;
    }
}

bool CTable_Aufmassblatt::UpdateById(CAufmassblatt& sheet, bool& changed, BOOL force)
{
    try {
        COleVariant key(sheet.Aufmassblatt_ID);
        if (!Seek("=", &key) || !CanUpdate())
            return false;
        if (!force && m_Data == sheet)
            return true;
        Edit();
        // The copy comes after Edit, so that Update sees the new values as changes, and before the
        // stamp, which it would overwrite. The caller's sheet does not get the new time.
        m_Data = sheet;
        m_Data.geaendert_am = static_cast<LONG>(CTime::GetCurrentTime().GetTime());
        Update();
        changed = true;
        return true;
    } catch (CDaoException* e) {
        korvalin::ReportDaoError(*this, e);
        return false;
    }
}

bool CTable_Aufmassblatt::DeleteById(int sheetId)
{
    COleVariant key(static_cast<LONG>(sheetId));
    return korvalin::DeleteAtKey(*this, &key);
}
