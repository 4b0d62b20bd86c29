// Sheets of an import: id assignment and insertion.
#include "data/records/containers/CArrayAB.h"

#include "data/gateway/CDb.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/gateway/InsertAllTransaction.h"
#include "data/gateway/SmallestUnusedId.h"

// Gives imported sheets unused ids and stores them in one transaction. InsertAll asks for the next
// free id before each insert, so m_pDb must be set before either method is used; the table itself
// is the record of which ids are taken.
int CArrayAB::NextFreeId() const
{
    return korvalin::SmallestUnusedId<CTable_Aufmassblatt>(
        &m_pDb->m_Database, "Aufmassblatt_ID", [](CTable_Aufmassblatt& t) { return t.m_Data.Aufmassblatt_ID; });
}

// Empty slots are skipped. The result for a missing id is one past the last index, so compare it
// with GetCount() before passing it to GetIdAt.
int CArrayAB::FindIndexById(LONG id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i) && GetAt(i)->Aufmassblatt_ID == id)
            return i;
    return GetCount();
}

bool CArrayAB::InsertAll()
{
    if (GetCount() == 0)
        return true;
    return korvalin::InsertAllInTransaction(m_pDb, [this] {
        for (int i = 0; i < GetCount(); ++i) {
            CAufmassblatt* sheet = GetAt(i);
            if (!sheet)
                continue;
            // The id has to be fetched after the previous insert, otherwise all sheets would get
            // the same one. With 1, 2 and 4 in the table, two sheets receive 3 and then 5. The id
            // stays in the sheet even if the transaction fails.
            sheet->Aufmassblatt_ID = NextFreeId();
            if (!m_pDb->AddAufmassblatt(*sheet))
                return false;
        }
        return true;
    });
}
