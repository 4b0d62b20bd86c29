// The row-write counter of the fault seam.
#include "platform/dao/DaoWriteFault.h"

#include "platform/dao/CDaoException.h"

namespace korvalin::dao {

namespace {
// Zero means off; otherwise the count, from 1, at which CountRowWrite throws.
int g_failAt = 0;
int g_counted = 0;
}

void FailNthRowWrite(int n)
{
    g_failAt = n > 0 ? n : 0;
    g_counted = 0;
}

int RowWritesCounted() { return g_counted; }

void CountRowWrite(const char* source)
{
    ++g_counted;
    if (g_failAt > 0 && g_counted == g_failAt) {
        // Cleared before the throw, which leaves the function, so later writes succeed.
        g_failAt = 0;
        AfxThrowDaoException(AFX_DAO_ERROR_DISK_FULL, source);
    }
}

} // namespace korvalin::dao
