// Deduction settings of an import: insertion.
#include "data/records/containers/CArrayAbzug.h"

#include "data/gateway/CDb.h"
#include "data/gateway/InsertAllTransaction.h"

// Stores the deduction settings in one transaction without changing their ids, skipping empty
// slots and stopping at the first failed insert; an empty array succeeds without starting a
// transaction.
bool CArrayAbzug::InsertAll()
{
    if (GetCount() == 0)
        return true;
    return korvalin::InsertAllInTransaction(m_pDb, [this] {
        for (int i = 0; i < GetCount(); ++i)
            if (GetAt(i) && !m_pDb->AddAbzugsberechnung(*GetAt(i)))
                return false;
        return true;
    });
}
