// Objects of an import: insertion.
#include "data/CArrayObj.h"

#include "data/CDb.h"
#include "data/InsertAllTransaction.h"

// Adds the non-null elements through the gateway inside one transaction; the first failed insert
// ends the loop with false.
bool CArrayObj::InsertAll()
{
    if (GetCount() == 0)
        return true;
    return korvalin::InsertAllInTransaction(m_pDb, [this] {
        for (int i = 0; i < GetCount(); ++i)
            if (GetAt(i) && !m_pDb->AddObjekt(*GetAt(i)))
                return false;
        return true;
    });
}
