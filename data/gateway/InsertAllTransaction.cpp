// The all-or-nothing insert of a container.
#include "data/gateway/InsertAllTransaction.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DaoError.h"
#include "data/gateway/DbTransaction.h"

#include "platform/dao/CDaoException.h"

namespace korvalin {

// Runs the callback inside a transaction scope that is destroyed before the failure path goes on,
// so after a false result or a DAO exception the scope has already rolled back when the modified
// flag is restored.
bool InsertAllInTransaction(CDb* db, const std::function<bool()>& insertAll)
{
    if (!db || !db->IsOpen())
        return false;
    const bool wasModified = db->m_bModified;
    try {
        DbTransaction transaction(db->m_Database);
        if (insertAll()) {
            transaction.Commit();
            return true;
        }
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
    }
    db->m_bModified = wasModified;
    return false;
}

} // namespace korvalin
