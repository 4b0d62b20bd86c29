// One database transaction as a scope: the constructor begins it, Commit ends
// it, and the destructor rolls it back unless Commit ran, so a multi-row
// change that fails half way (an exception or an early return) keeps nothing.
// Inside an open transaction a second scope nests as a savepoint.
#pragma once

class CDaoDatabase;

namespace korvalin {

class DbTransaction {
public:
    // BeginTrans; a DAO error throws CDaoException* and nothing is open.
    explicit DbTransaction(CDaoDatabase& database);
    // Rolls back when still open; never throws.
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    // CommitTrans; a DAO error throws and the destructor rolls back.
    void Commit();
    // Rolls back now; never throws.
    void Rollback() noexcept;

private:
    CDaoDatabase& m_database;
    bool m_open = false;
};

} // namespace korvalin
