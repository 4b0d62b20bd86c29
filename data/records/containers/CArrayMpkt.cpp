// Measuring points of an import: insertion with the give-up rule.
#include "data/records/containers/CArrayMpkt.h"

#include "data/gateway/CDb.h"
#include "data/gateway/InsertAllTransaction.h"

bool CArrayMpkt::InsertAll()
{
    if (GetCount() == 0)
        return true;
    return korvalin::InsertAllInTransaction(m_pDb, [this] {
        int failures = 0;
        for (int i = 0; i < GetCount() && failures < kGiveUpAfter; ++i)
            if (GetAt(i) && !m_pDb->AddMesspunkt(*GetAt(i)))
                ++failures;
        return failures == 0;
    });
}
