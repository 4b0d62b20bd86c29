// The transaction scope of the gateway's multi-row changes.
#include "data/gateway/DbTransaction.h"

#include "platform/core/CException.h"
#include "platform/dao/CDaoDatabase.h"

namespace korvalin {

DbTransaction::DbTransaction(CDaoDatabase& database) : m_database(database)
{
    m_database.BeginTrans();
    m_open = true;
}

DbTransaction::~DbTransaction() { Rollback(); }

void DbTransaction::Commit()
{
    m_database.CommitTrans();
    m_open = false;
}

void DbTransaction::Rollback() noexcept
{
    if (!m_open)
        return;
    m_open = false;
    try {
        m_database.Rollback();
    } catch (CException* e) {
        // The error that ended the transaction is the one its caller reports;
        // closing the database rolls back a transaction that stayed open.
        e->Delete();
    }
}

} // namespace korvalin
