// Binding and positioned helpers of table Messung.
#include "data/tables/CTable_Messung.h"

#include "data/tables/RecordBinding.h"
#include "data/tables/RecordsetHelpers.h"

#include "platform/dao/CDaoException.h"

// Updates and deletes single measurements by sheet id and number, through a seek that needs a
// table-type recordset with the primary key as current index. The changed flag is set after Update
// has succeeded and is never cleared here, so one flag can serve a run of calls.
IMPLEMENT_DYNAMIC(CTable_Messung, CDaoRecordset)

namespace {

// The columns the update compares: LageZurAchse and the key take no part.
bool SameReadings(const Messung_Data& a, const Messung_Data& b)
{
    return korvalin::ArraysEqual(a.Schicht, b.Schicht) && a.Bemerkungen == b.Bemerkungen && a.Hoehen == b.Hoehen;
}

} // namespace

CTable_Messung::CTable_Messung(CDaoDatabase* pDatabase) : CDaoRecordset(pDatabase)
{
    m_nFields = Messung_Data::kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Messung::GetDefaultSQL() { return "[Messung]"; }

void CTable_Messung::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, m_Data); }

bool CTable_Messung::UpdateByKey(Messung_Data& row, bool& changed)
{
    try {
        COleVariant sheet(row.Aufmassblatt_ID);
        COleVariant number(row.LfdNr);
        if (!Seek("=", &sheet, &number) || !CanUpdate())
            return false;
        // A row that differs only in LageZurAchse returns true without a write; once a reading,
        // the remark or a height differs, the whole row is stored, LageZurAchse included.
        if (SameReadings(m_Data, row))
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

bool CTable_Messung::DeleteByKey(int sheetId, float number)
{
    COleVariant sheet(static_cast<LONG>(sheetId));
    COleVariant lfdNr(number);
    return korvalin::DeleteAtKey(*this, &sheet, &lfdNr);
}
