/*
 * Owns prepared SQLite statements and savepoints, and turns SQLite failures into CDaoException. A
 * Statement is prepared once, then bound, stepped and read, and must be reset or rewound before it
 * is bound again. Text read as a view stays in SQLite's memory, and borrowed text stays in the
 * caller's. Failures in preparing, stepping or ExecSql go through ThrowSqliteError, which picks
 * the DAO number.
 */
#include "platform/dao/DaoStatement.h"

#include "platform/dao/CDaoException.h"

#include "platform/core/WorkCount.h"

#include <sqlite3.h>

#include <charconv>

namespace korvalin::dao {

// Doubles embedded quotes, so a"b becomes "a""b" and the name cannot end the identifier early.
std::string QuoteIdentifier(std::string_view name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
    return out;
}

namespace {

struct SqliteErrorMap {
    int primaryCode;
    LONG daoCode;
};

const SqliteErrorMap kSqliteErrors[] = {
    {SQLITE_CONSTRAINT, AFX_DAO_ERROR_DUPLICATE_KEY},
    {SQLITE_NOTADB, AFX_DAO_ERROR_WRONG_PASSWORD},
    {SQLITE_BUSY, AFX_DAO_ERROR_FILE_IN_USE},
    {SQLITE_LOCKED, AFX_DAO_ERROR_TABLE_LOCKED},
    {SQLITE_CANTOPEN, AFX_DAO_ERROR_FILE_NOT_FOUND},
    {SQLITE_READONLY, AFX_DAO_ERROR_READ_ONLY},
    {SQLITE_FULL, AFX_DAO_ERROR_DISK_FULL},
};

// The DAO number an SQL function of the layer put into its error message.
LONG DaoCodeFromMessage(const char* message)
{
    std::string_view text = message ? message : "";
    if (text.substr(0, kDaoErrorPrefix.size()) != kDaoErrorPrefix)
        return 0;
    text.remove_prefix(kDaoErrorPrefix.size());
    LONG code = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    (void)end;
    // 0 stands for "no DAO number", both for a foreign message and for a prefix without digits,
    // and sends the caller on to the SQLite code.
    return ec == std::errc() ? code : 0;
}

} // namespace

void ThrowSqliteError(sqlite3* db, int rc, const char* source)
{
    const char* message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // Tested before the table, because an error raised by an SQL function carries only SQLite's
    // general code; the real number is in the message.
    if (LONG code = DaoCodeFromMessage(message))
        AfxThrowDaoException(code, source);
    // The low byte is the primary code: the extended code 2067 for a unique violation gives 19,
    // SQLITE_CONSTRAINT. Codes not in the table become AFX_DAO_ERROR_ENGINE with SQLite's text.
    for (const SqliteErrorMap& entry : kSqliteErrors)
        if (entry.primaryCode == (rc & 0xFF))
            AfxThrowDaoException(entry.daoCode, source);
    AfxThrowDaoException(AFX_DAO_ERROR_ENGINE, source, message);
}

void ExecSql(sqlite3* db, const std::string& sql, const char* source)
{
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db, rc, source);
}

Statement::Statement(sqlite3* db, const std::string& sql, const char* source) : m_db(db), m_source(source)
{
    work::Step(work::SqlPrepare);
    int rc = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &m_stmt, nullptr);
    // The destructor does not run when a constructor throws, so the handle is cleaned up here.
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        ThrowSqliteError(db, rc, source);
    }
}

Statement::~Statement() { sqlite3_finalize(m_stmt); }

Statement::Statement(Statement&& other) noexcept
    : m_stmt(other.m_stmt), m_db(other.m_db), m_source(other.m_source), m_borrowed(std::move(other.m_borrowed))
{
    // The source must give up its handle, or both destructors would finalize it.
    other.m_stmt = nullptr;
    other.m_borrowed.clear();
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_stmt = other.m_stmt;
        m_db = other.m_db;
        m_source = other.m_source;
        m_borrowed = std::move(other.m_borrowed);
        other.m_stmt = nullptr;
        other.m_borrowed.clear();
    }
    return *this;
}

// Parameter indexes start at 1, column indexes at 0. Text is copied by SQLite, so value may end
// right after the call.
void Statement::Bind(int index, const DaoValue& value)
{
    if (const int64_t* i = std::get_if<int64_t>(&value))
        sqlite3_bind_int64(m_stmt, index, *i);
    else if (const double* d = std::get_if<double>(&value))
        sqlite3_bind_double(m_stmt, index, *d);
    else if (const std::string* s = std::get_if<std::string>(&value))
        sqlite3_bind_text(m_stmt, index, s->data(), int(s->size()), SQLITE_TRANSIENT);
    else
        sqlite3_bind_null(m_stmt, index);
}

void Statement::BindInt(int index, int64_t value) { sqlite3_bind_int64(m_stmt, index, value); }

void Statement::BindDouble(int index, double value) { sqlite3_bind_double(m_stmt, index, value); }

void Statement::BindText(int index, std::string_view text)
{
    sqlite3_bind_text(m_stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

// SQLite keeps only the pointer, so the text must live unchanged until Rewind or Reset drops it.
// The index is remembered for that.
void Statement::BindBorrowedText(int index, std::string_view text)
{
    sqlite3_bind_text(m_stmt, index, text.data(), int(text.size()), SQLITE_STATIC);
    m_borrowed.push_back(index);
}

void Statement::UnbindBorrowed()
{
    for (int index : m_borrowed)
        sqlite3_bind_null(m_stmt, index);
    m_borrowed.clear();
}

bool Statement::Step()
{
    work::Step(work::SqlStep);
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Reset before throwing, so the statement can be bound again and holds no pointer to borrowed
    // text. sqlite3_reset keeps the error of the failed step, so the message can still be read
    // afterwards.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_borrowed.clear();
    ThrowSqliteError(m_db, rc, m_source);
}

void Statement::Run()
{
    while (Step()) {
    }
    Reset();
}

void Statement::Reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    m_borrowed.clear();
}

// Unlike Reset, keeps the copied bindings, so a loop can bind a constant once and only the
// borrowed texts per row. The reset comes first because SQLite refuses to bind on a statement in
// mid-run.
void Statement::Rewind()
{
    sqlite3_reset(m_stmt);
    UnbindBorrowed();
}

void Statement::RunAndRewind()
{
    while (Step()) {
    }
    Rewind();
}

int Statement::ColumnCount() const { return sqlite3_column_count(m_stmt); }

int64_t Statement::ColumnInt(int index) const { return sqlite3_column_int64(m_stmt, index); }

namespace {

// One column fetch, then the value's own accessors (no second look-up).
inline void FillView(sqlite3_stmt* statement, int index, ColumnView& view)
{
    sqlite3_value* value = sqlite3_column_value(statement, index);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        view.kind = ColumnView::Integer;
        view.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        view.kind = ColumnView::Real;
        view.real = sqlite3_value_double(value);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        view.kind = ColumnView::Text;
        // Text before length, as the conversion can change the byte count. The view is valid only
        // until the next step, reset or finalize.
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        view.text = std::string_view(text ? text : "", size_t(sqlite3_value_bytes(value)));
        break;
    }
    default: view.kind = ColumnView::Null; break;
    }
}

} // namespace

DaoValue Statement::Column(int index) const
{
    ColumnView view;
    FillView(m_stmt, index, view);
    return ToValue(view);
}

// views must have room for count entries; their texts end with the current row.
void Statement::ColumnsAt(int count, ColumnView* views) const
{
    for (int i = 0; i < count; ++i)
        FillView(m_stmt, i, views[i]);
}

// Savepoints may nest under this one name, since SQLite picks the innermost match; they must
// therefore end in reverse order of creation.
Savepoint::Savepoint(sqlite3* db, const char* source) : m_db(db), m_source(source)
{
    ExecSql(db, "SAVEPOINT korvalin_dao", source);
}

Savepoint::~Savepoint()
{
    // ROLLBACK TO undoes the changes but leaves the savepoint open, so RELEASE must follow. The
    // result is ignored because a destructor must not throw.
    if (!m_done)
        sqlite3_exec(m_db, "ROLLBACK TO korvalin_dao; RELEASE korvalin_dao", nullptr, nullptr, nullptr);
}

void Savepoint::Commit()
{
    ExecSql(m_db, "RELEASE korvalin_dao", m_source);
    // Set only after RELEASE succeeded; if it throws, the destructor still rolls back.
    m_done = true;
}

} // namespace korvalin::dao
