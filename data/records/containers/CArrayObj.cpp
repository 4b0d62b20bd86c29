// Objects of an import: insertion.
#include "data/records/containers/CArrayObj.h"

#include "data/gateway/CDb.h"
#include "data/gateway/InsertAllTransaction.h"

// Returns true for an empty container before m_pDb is needed; otherwise the loop runs inside
// InsertAllInTransaction, and the first failed insert ends it with false.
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
