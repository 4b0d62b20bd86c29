/*
 * Presents one SQLite file as a DAO database. Open and Create both go through OpenFile, which
 * takes a lock on the file, opens and keys the connection and loads the catalogue, the in-memory
 * picture of the tables; ReleaseConnection undoes all of that. Schema changes work on connection
 * and catalogue together, and when one throws, the catalogue is read again from the file.
 * Registered recordsets and table definitions are closed before the connection goes. Nested
 * transactions are counted in m_transactionDepth, which has to stay in step with SQLite's own
 * savepoints.
 */
#include "platform/dao/CDaoDatabase.h"

#include "platform/core/FileLock.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/CDaoTableDef.h"
#include "platform/dao/DaoDeleteRows.h"
#include "platform/dao/DaoSchemaChange.h"
#include "platform/dao/DaoSqlFunctions.h"
#include "platform/dao/DaoSqlParser.h"
#include "platform/dao/DaoStatement.h"

#include <sqlite3.h>

#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

using namespace korvalin::dao;

IMPLEMENT_DYNAMIC(CDaoDatabase, CObject)

namespace {

const char* const kSource = "DAO.Database";

std::string NormalizePath(const char* path) { return path ? path : ""; }

std::string Trimmed(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

// The value of "PWD=" in a connect string such as ";PWD=abcdef"; empty when none.
std::string PasswordOf(const char* connect)
{
    std::string_view rest = connect ? connect : "";
    while (!rest.empty()) {
        size_t end = rest.find(';');
        std::string_view part = rest.substr(0, end);
        // For ";PWD=abcdef" the first part is empty and has no '=', so it is passed over; the
        // second gives "abcdef". The value ends at the next ';' and keeps its spaces, as only the
        // name is trimmed.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        size_t eq = part.find('=');
        if (eq != std::string_view::npos && SameName(Trimmed(part.substr(0, eq)), "PWD"))
            return std::string(part.substr(eq + 1));
    }
    return std::string();
}

// A shared flock for a non-exclusive open: it keeps exclusive opens out
// while this one lasts. -1 when the file is held exclusively.
int LockFileShared(const char* path)
{
    // Reading rights are enough for flock. A flock belongs to the open file, so without O_CLOEXEC
    // a program started from here would inherit the descriptor and keep the lock alive.
    int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // LOCK_NB makes a conflicting lock fail at once instead of blocking the caller.
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ColumnDef ColumnFromFieldInfo(const CDaoFieldInfo& info)
{
    ColumnDef c;
    c.name = info.m_strName.Str();
    c.type = info.m_nType;
    c.size = info.m_lSize;
    c.attributes = info.m_lAttributes;
    c.required = info.m_bRequired != FALSE;
    c.allowZeroLength = info.m_bAllowZeroLength != FALSE;
    c.defaultValue = info.m_strDefaultValue.Str();
    return c;
}

TableDef TableFromCreateStatement(const CreateTableStatement& statement)
{
    TableDef table;
    table.name = statement.table;
    for (const ColumnSpec& spec : statement.columns) {
        ColumnDef c;
        c.name = spec.name;
        c.type = spec.type;
        c.size = spec.size;
        // A primary key column is required even when the statement does not say NOT NULL.
        c.required = spec.notNull || spec.primaryKey;
        table.columns.push_back(c);
        // Only primary keys add an index here, so a non-empty list means that an earlier column
        // already claimed the key.
        if (spec.primaryKey && !table.indexes.empty())
            AfxThrowDaoException(AFX_DAO_ERROR_PRIMARY_KEY_EXISTS, kSource, spec.name.c_str());
        if (spec.primaryKey) {
            IndexDef index;
            index.name = spec.constraintName.empty() ? "PrimaryKey" : spec.constraintName;
            index.columns.push_back(spec.name);
            index.primary = true;
            index.unique = true;
            table.indexes.push_back(index);
        }
    }
    return table;
}

} // namespace

CDaoDatabase::~CDaoDatabase() { Close(); }

void CDaoDatabase::Open(LPCTSTR lpszName, BOOL bExclusive, BOOL bReadOnly, LPCTSTR lpszConnect)
{
    // The previous database is closed first, and stays closed when the new one cannot be opened.
    Close();
    std::string path = NormalizePath(lpszName);
    if (!FileExists(path))
        AfxThrowDaoException(AFX_DAO_ERROR_FILE_NOT_FOUND, kSource, path.c_str());
    OpenFile(path.c_str(), bExclusive, bReadOnly, lpszConnect, false);
}

void CDaoDatabase::Create(LPCTSTR lpszName, LPCTSTR lpszConnect)
{
    Close();
    std::string path = NormalizePath(lpszName);
    // O_EXCL makes the test for an existing file and the creation one step. OpenFile does not pass
    // SQLite its create flag, so the file has to be there beforehand; SQLite takes an empty file
    // as an empty database.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        AfxThrowDaoException(errno == EEXIST ? AFX_DAO_ERROR_DATABASE_EXISTS : AFX_DAO_ERROR_FILE_NOT_FOUND, kSource,
                             path.c_str());
    ::close(fd);
    try {
        OpenFile(path.c_str(), TRUE, FALSE, lpszConnect, true);
    } catch (CDaoException*) {
        ::unlink(path.c_str());
        throw;
    }
}

void CDaoDatabase::OpenFile(const char* path, BOOL bExclusive, BOOL bReadOnly, const char* connect, bool create)
{
    // The lock comes before the connection, so that SQLite never touches a file another user holds
    // exclusively. Both callers have run Close, so no older lock or connection is overwritten.
    m_lockFd = bExclusive ? AfxLockFileExclusive(path) : LockFileShared(path);
    if (m_lockFd < 0)
        AfxThrowDaoException(FileExists(path) ? AFX_DAO_ERROR_FILE_IN_USE : AFX_DAO_ERROR_FILE_NOT_FOUND, kSource, path);
    m_bReadOnly = bReadOnly != FALSE;
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own locking of the connection: two threads must not
    // use it at the same time.
    int flags = (m_bReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path, &m_db, flags, nullptr);
    try {
        // Tested inside the try because SQLite usually hands out a handle even when opening fails,
        // and ReleaseConnection has to close it.
        if (rc != SQLITE_OK)
            ThrowSqliteError(m_db, rc, kSource);
        std::string password = PasswordOf(connect);
        if (!password.empty()) {
            // The key has to be set before the first statement that reads the file.
            rc = sqlite3_key(m_db, password.data(), int(password.size()));
            std::fill(password.begin(), password.end(), '\0');
            if (rc != SQLITE_OK)
                ThrowSqliteError(m_db, rc, kSource);
        }
        // Setting a key does not prove it right. This first real read does, and it also fails for
        // an encrypted file opened without a password.
        rc = sqlite3_exec(m_db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // The low byte of an extended result code is the primary one: SQLITE_BUSY_RECOVERY,
            // 261, gives 5, SQLITE_BUSY. Failures other than busy or locked are reported as a
            // wrong password.
            int primary = rc & 0xFF;
            AfxThrowDaoException(primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? AFX_DAO_ERROR_FILE_IN_USE
                                                                                   : AFX_DAO_ERROR_WRONG_PASSWORD,
                                 kSource);
        }
        // Changing the journal mode can write to the file, so a read-only connection leaves it
        // alone.
        if (!m_bReadOnly)
            ExecSql(m_db, "PRAGMA journal_mode = DELETE", kSource);
        // Nobody else may open the file while we hold it, so the engine keeps
        // its file lock too, instead of taking it, checking the journal and
        // rereading the header for every statement.
        if (bExclusive)
            ExecSql(m_db, "PRAGMA locking_mode = EXCLUSIVE", kSource);
        RegisterLayerFunctions(m_db);
        if (create)
            m_catalog.Initialize(m_db);
        m_catalog.Load(m_db);
    } catch (CDaoException*) {
        ReleaseConnection();
        throw;
    }
    // Set last, so that a failed open leaves no name behind.
    m_strName = path;
}

void CDaoDatabase::ReleaseConnection()
{
    // Each part is tested by itself, because OpenFile also calls this with a connection that is
    // only half set up. The connection goes before the lock, which thus covers SQLite's last
    // access to the file.
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    if (m_lockFd >= 0) {
        AfxUnlockFile(m_lockFd);
        m_lockFd = -1;
    }
    m_catalog.Clear();
    m_transactionDepth = 0;
}

void CDaoDatabase::Close()
{
    // The Close of a recordset has to take it off this list through UnregisterRecordset, or the
    // loop would not end. An iterator would not survive that removal, hence the fresh look at
    // back() in each round.
    while (!m_recordsets.empty())
        m_recordsets.back()->Close();
    while (!m_tableDefs.empty())
        m_tableDefs.back()->Close();
    if (!m_db)
        return;
    // A plain ROLLBACK ends the whole transaction whatever the depth. Its result is ignored, since
    // the destructor comes through here too and the connection is closed in either case.
    if (m_transactionDepth > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    ReleaseConnection();
    m_strName.Empty();
}

void CDaoDatabase::RequireOpen(const char* source) const
{
    if (!m_db)
        AfxThrowDaoException(AFX_DAO_ERROR_NOT_OPEN, source);
}

void CDaoDatabase::ReloadCatalog()
{
    if (m_db)
        m_catalog.Load(m_db);
}

void CDaoDatabase::Execute(LPCTSTR lpszSQL, int nOptions)
{
    (void)nOptions; // every failure throws and leaves no change, with or without dbFailOnError
    RequireOpen(kSource);
    // Parsed before the read-only test, so a statement with a syntax error reports that error on a
    // read-only database too.
    SqlStatement statement = ParseStatement(lpszSQL ? lpszSQL : "", kSource);
    if (m_bReadOnly)
        AfxThrowDaoException(AFX_DAO_ERROR_READ_ONLY, kSource);
    if (auto* remove = std::get_if<DeleteStatement>(&statement)) {
        // Rows only: the catalogue stays as it is, also when the delete fails.
        DeleteRows(m_db, m_catalog, *remove, kSource);
        return;
    }
    try {
        // The full name is needed: inside the class, plain CreateTable would find only the member
        // function.
        if (auto* create = std::get_if<CreateTableStatement>(&statement))
            korvalin::dao::CreateTable(m_db, m_catalog, TableFromCreateStatement(*create), kSource);
        else if (auto* alter = std::get_if<AlterColumnStatement>(&statement))
            AlterColumnType(m_db, m_catalog, alter->table, alter->column.name, alter->column.type, alter->column.size,
                            kSource);
        else if (auto* drop = std::get_if<DropConstraintStatement>(&statement))
            DropConstraint(m_db, m_catalog, drop->table, drop->constraint, kSource);
        else if (auto* update = std::get_if<UpdateStatement>(&statement))
            UpdateColumn(m_db, m_catalog, update->table, update->column, update->value, update->sourceColumn, kSource);
    } catch (CDaoException*) {
        ReloadCatalog();
        throw;
    }
}

void CDaoDatabase::BeginTrans()
{
    RequireOpen(kSource);
    // SQLite has no nested BEGIN, so inner levels are savepoints. They can share one name because
    // SQLite takes the latest savepoint of that name. The depth is raised only after the statement
    // has succeeded.
    ExecSql(m_db, m_transactionDepth == 0 ? "BEGIN" : "SAVEPOINT korvalin_trans", kSource);
    ++m_transactionDepth;
}

void CDaoDatabase::CommitTrans()
{
    RequireOpen(kSource);
    if (m_transactionDepth == 0)
        AfxThrowDaoException(AFX_DAO_ERROR_NO_TRANSACTION, kSource);
    // From depth 2, RELEASE only merges the inner changes into the outer transaction, whose
    // Rollback still undoes them; COMMIT at depth 1 makes them permanent.
    ExecSql(m_db, m_transactionDepth == 1 ? "COMMIT" : "RELEASE korvalin_trans", kSource);
    --m_transactionDepth;
}

void CDaoDatabase::Rollback()
{
    RequireOpen(kSource);
    if (m_transactionDepth == 0)
        AfxThrowDaoException(AFX_DAO_ERROR_NO_TRANSACTION, kSource);
    // ROLLBACK TO undoes the changes but leaves the savepoint standing; without the RELEASE,
    // SQLite would be one level deeper than m_transactionDepth.
    ExecSql(m_db, m_transactionDepth == 1 ? "ROLLBACK" : "ROLLBACK TO korvalin_trans; RELEASE korvalin_trans", kSource);
    --m_transactionDepth;
    // The catalogue may still hold schema changes made inside the transaction, which the file no
    // longer has.
    ReloadCatalog();
}

void CDaoDatabase::CreateTable(const DaoTableDecl& decl)
{
    RequireOpen(kSource);
    if (m_bReadOnly)
        AfxThrowDaoException(AFX_DAO_ERROR_READ_ONLY, kSource);
    TableDef table;
    table.name = decl.m_strName.Str();
    for (const CDaoFieldInfo& field : decl.m_fields)
        table.columns.push_back(ColumnFromFieldInfo(field));
    for (const CDaoIndexInfo& info : decl.m_indexes) {
        IndexDef index;
        index.name = info.m_strName.Str();
        for (const CString& column : info.m_columns)
            index.columns.push_back(column.Str());
        index.primary = info.m_bPrimary != FALSE;
        // A primary index counts as unique even when the declaration leaves m_bUnique unset.
        index.unique = info.m_bUnique != FALSE || index.primary;
        table.indexes.push_back(index);
    }
    try {
        korvalin::dao::CreateTable(m_db, m_catalog, table, kSource);
    } catch (CDaoException*) {
        // The failed change may have altered the catalogue already, so it is read again before the
        // caller sees the exception.
        ReloadCatalog();
        throw;
    }
}

void CDaoDatabase::SetFieldOrder(LPCTSTR lpszTable, const std::vector<CString>& fields)
{
    RequireOpen(kSource);
    if (m_bReadOnly)
        AfxThrowDaoException(AFX_DAO_ERROR_READ_ONLY, kSource);
    std::vector<std::string> order;
    for (const CString& field : fields)
        order.push_back(field.Str());
    try {
        ReorderColumns(m_db, m_catalog, lpszTable ? lpszTable : "", order, kSource);
    } catch (CDaoException*) {
        ReloadCatalog();
        throw;
    }
}

void CDaoDatabase::CreateRelation(LPCTSTR lpszName, LPCTSTR lpszTable, LPCTSTR lpszForeignTable, LONG lAttributes,
                                  LPCTSTR lpszField, LPCTSTR lpszForeignField)
{
    RequireOpen(kSource);
    RelationDef relation;
    // A std::string must not be built from a null pointer, so null names become empty ones.
    relation.name = lpszName ? lpszName : "";
    relation.table = lpszTable ? lpszTable : "";
    relation.foreignTable = lpszForeignTable ? lpszForeignTable : "";
    relation.attributes = lAttributes;
    relation.field = lpszField ? lpszField : "";
    relation.foreignField = lpszForeignField ? lpszForeignField : "";
    try {
        AddRelation(m_db, m_catalog, relation, kSource);
    } catch (CDaoException*) {
        ReloadCatalog();
        throw;
    }
}

short CDaoDatabase::GetTableDefCount()
{
    RequireOpen(kSource);
    return short(m_catalog.Tables().size());
}

void CDaoDatabase::GetTableDefInfo(int nIndex, CDaoTableDefInfo& info)
{
    RequireOpen(kSource);
    if (nIndex < 0 || size_t(nIndex) >= m_catalog.Tables().size())
        AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, kSource);
    const TableDef& table = m_catalog.Tables()[size_t(nIndex)];
    // Cleared first, so that members not filled in below do not keep values from an earlier call.
    info = CDaoTableDefInfo();
    info.m_strName = table.name;
    info.m_bUpdatable = !m_bReadOnly;
    // Counted afresh on each call, and SQLite walks the table for it, so the cost grows with the
    // number of rows. The name is quoted because it may hold spaces or be an SQL keyword.
    Statement count(m_db, "SELECT count(*) FROM " + QuoteIdentifier(table.name), kSource);
    // count(*) without GROUP BY gives one row even for an empty table.
    count.Step();
    info.m_lRecordCount = LONG(count.ColumnInt(0));
}

// The list holds plain pointers and owns nothing: a recordset has to be unregistered before it is
// destroyed, or Close would call into freed memory.
void CDaoDatabase::RegisterRecordset(CDaoRecordset* recordset) { m_recordsets.push_back(recordset); }

void CDaoDatabase::UnregisterRecordset(CDaoRecordset* recordset)
{
    // Removes each entry equal to the pointer and keeps the order of the rest; a pointer that is
    // not listed changes nothing.
    m_recordsets.erase(std::remove(m_recordsets.begin(), m_recordsets.end(), recordset), m_recordsets.end());
}

// Kept under the same rule as the recordsets: not owned, and unregistered before destruction.
void CDaoDatabase::RegisterTableDef(CDaoTableDef* tableDef) { m_tableDefs.push_back(tableDef); }

void CDaoDatabase::UnregisterTableDef(CDaoTableDef* tableDef)
{
    m_tableDefs.erase(std::remove(m_tableDefs.begin(), m_tableDefs.end(), tableDef), m_tableDefs.end());
}
