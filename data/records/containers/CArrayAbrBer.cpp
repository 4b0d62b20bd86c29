// Billing areas of an import: id assignment and insertion.
#include "data/records/containers/CArrayAbrBer.h"

#include "data/gateway/CDb.h"
#include "data/tables/CTable_AbrBer.h"
#include "data/gateway/InsertAllTransaction.h"
#include "data/gateway/SmallestUnusedId.h"

// Gives imported billing areas unused ids and stores them in one transaction. The id search reads
// the table through m_pDb, so the gateway must be set first, and each search sees the areas
// inserted before it.
int CArrayAbrBer::NextFreeId() const
{
    return korvalin::SmallestUnusedId<CTable_AbrBer>(&m_pDb->m_Database, "AbrBer_ID",
                                                      [](CTable_AbrBer& t) { return t.AbrBer_ID; });
}

bool CArrayAbrBer::InsertAll()
{
    if (GetCount() == 0)
        return true;
    return korvalin::InsertAllInTransaction(m_pDb, [this] {
        for (int i = 0; i < GetCount(); ++i) {
            CAbrBereich* area = GetAt(i);
            if (!area)
                continue;
            // Searched for anew on each pass, since the previous insert has used up the last
            // number. The record holds the id as a SHORT, hence the narrowing.
            area->AbrBer_ID = SHORT(NextFreeId());
            if (!m_pDb->AddAbrBereich(*area))
                return false;
        }
        return true;
    });
}
