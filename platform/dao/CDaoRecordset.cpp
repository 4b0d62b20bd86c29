// The recordset's cursor, edit buffer and statement cache over one table.
//
// Invariants:
// 1. m_bOpen <=> this object is in m_pOpenDatabase's registry; while open,
//    m_bindings holds one entry per DFX call, resolved against the catalogue
//    of generation m_generation (Refresh re-resolves after a schema change).
// 2. Position: either a current row (m_current set, BOF and EOF clear), or
//    BOF, or EOF, or no current row after a Delete or a failed Seek (neither
//    flag set). An empty recordset is BOF and EOF at once.
// 3. The members hold the current row after every successful move, Seek and
//    SetBookmark; a failed Seek, a Delete or a failed move leaves them as they
//    were; after AddNew + Update they hold the row current before AddNew.
// 4. Table-type: the position is an anchor, the current index's key values
//    and rowid of the row the cursor last stood on (or Start/End); each move
//    is one query relative to it, so rows added or removed by anyone are
//    seen. Order: the index columns, then rowid; no index: rowid
//    (insertion) order.
// 5. Dynaset: m_keyset is fixed at Open/Requery (filter; sort, then the
//    primary key, then rowid); AddNew + Update appends to it. m_pos indexes it
//    (-1 before the first, size after the last); Delete marks its entry
//    kErasedRow in place, so a walk that deletes every row stays linear.
//    Erased entries and rows that no longer exist are skipped.
// 6. m_nEditMode != dbEditNone only between Edit/AddNew and Update,
//    CancelUpdate, a move or Close; m_saved then holds the members from
//    before, which CancelUpdate restores. A failed Update keeps mode and buffer.
// 7. Every cached statement is reset after each use, so none blocks a
//    schema change or the end of a transaction; only a forward-only
//    snapshot's scan stays open between moves, until EOF, Requery or Close.
// 8. Values reach SQL only as bound parameters; SQL text holds only quoted
//    catalogue names.
// 9. Forward-only snapshot: read-only (m_bReadOnly), no keyset; the position
//    is the row the scan stands on. A row whose value a member cannot hold
//    throws from the move with the scan on that row, and MoveNext goes on.
#include "platform/dao/CDaoRecordset.h"

#include "platform/core/WorkCount.h"

#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoFieldExchange.h"
#include "platform/dao/DaoConvert.h"
#include "platform/dao/DaoSqlParser.h"
#include "platform/dao/DaoWriteFault.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>

using namespace korvalin::dao;

IMPLEMENT_DYNAMIC(CDaoRecordset, CObject)

namespace {

const char* const kSource = "DAO.Recordset";

// A keyset entry whose row this recordset deleted; no row has this rowid,
// since the layer's rowids and keys are 32-bit.
constexpr int64_t kErasedRow = INT64_MIN;

// Resets a statement however the scope is left (invariant 7); each use binds
// every parameter anew, so the bound values need no clearing.
class ResetOnExit {
public:
    explicit ResetOnExit(Statement& statement) : m_statement(statement) {}
    ~ResetOnExit() { m_statement.Rewind(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    Statement& m_statement;
};

[[noreturn]] void Throw(LONG code, const char* detail = nullptr) { AfxThrowDaoException(code, kSource, detail); }

} // namespace

CDaoRecordset::CDaoRecordset(CDaoDatabase* pDatabase) : m_pDatabase(pDatabase) {}

CDaoRecordset::~CDaoRecordset() { Close(); }

CString CDaoRecordset::GetDefaultSQL() { return CString(); }

void CDaoRecordset::DoFieldExchange(CDaoFieldExchange*) {}

CDaoDatabase* CDaoRecordset::Database() const { return m_pOpenDatabase; }

const TableDef& CDaoRecordset::Table() const { return *m_tableDef; }

void CDaoRecordset::FindTableDef()
{
    m_tableDef = Database()->GetCatalog().FindTable(m_table);
    if (!m_tableDef)
        Throw(AFX_DAO_ERROR_ITEM_NOT_FOUND, m_table.c_str());
}

void CDaoRecordset::RequireOpen() const
{
    if (!m_bOpen)
        Throw(AFX_DAO_ERROR_NOT_OPEN);
    Database()->RequireOpen(kSource);
}

BOOL CDaoRecordset::CanUpdate() const
{
    return m_bOpen && !m_bReadOnly && Database()->CanUpdate() ? TRUE : FALSE;
}

BOOL CDaoRecordset::CanAppend() const { return CanUpdate(); }

// ---- opening and closing -------------------------------------------------

void CDaoRecordset::Open(int nOpenType, LPCTSTR lpszSQL, int nOptions)
{
    Close();
    if (!m_pDatabase)
        Throw(AFX_DAO_ERROR_NOT_OPEN);
    m_pDatabase->RequireOpen(kSource);
    int type = nOpenType == AFX_DAO_USE_DEFAULT_TYPE ? m_nDefaultType : nOpenType;
    const bool forwardOnly = (nOptions & dbForwardOnly) != 0;
    if (type == dbOpenSnapshot ? !forwardOnly : (type != dbOpenTable && type != dbOpenDynaset) || forwardOnly)
        Throw(AFX_DAO_ERROR_NOT_SUPPORTED);
    if (type == dbOpenTable && (!m_strFilter.IsEmpty() || !m_strSort.IsEmpty()))
        Throw(AFX_DAO_ERROR_NOT_SUPPORTED);
    CString sql = lpszSQL ? CString(lpszSQL) : GetDefaultSQL();
    std::string tableName = ParseTableReference(sql.Str(), kSource);
    const TableDef* table = m_pDatabase->GetCatalog().FindTable(tableName);
    if (!table)
        Throw(AFX_DAO_ERROR_ITEM_NOT_FOUND, tableName.c_str());

    std::vector<FieldBinding> bindings;
    CDaoFieldExchange fx(&bindings);
    DoFieldExchange(&fx);
    if (int(bindings.size()) != m_nFields)
        Throw(AFX_DAO_ERROR_INVALID_ARGUMENT, "m_nFields");
    for (size_t i = 0; i < bindings.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (SameName(bindings[i].column, bindings[j].column))
                Throw(AFX_DAO_ERROR_INVALID_ARGUMENT, bindings[i].column.c_str());

    m_pOpenDatabase = m_pDatabase;
    m_table = table->name;
    m_nOpenType = type;
    m_bReadOnly = (nOptions & dbReadOnly) != 0 || type == dbOpenSnapshot;
    m_bindings = std::move(bindings);
    m_pOpenDatabase->RegisterRecordset(this);
    m_bOpen = true;
    try {
        m_generation = Database()->GetCatalog().Generation();
        FindTableDef();
        ResolveBindings();
        BuildQueries();
        if (m_nOpenType == dbOpenSnapshot) {
            StartScan();
        } else {
            if (m_nOpenType == dbOpenDynaset)
                LoadKeyset();
            PositionFirst();
        }
    } catch (CDaoException*) {
        Close();
        throw;
    }
}

void CDaoRecordset::Close()
{
    if (!m_bOpen)
        return;
    m_nEditMode = dbEditNone;
    m_saved.clear();
    m_editStored.clear();
    for (Statement& statement : m_statements)
        statement = Statement();
    m_partialUpdates.clear();
    m_scan.Clear();
    m_lastPartialUpdate = nullptr;
    for (std::string& sql : m_sql)
        sql.clear();
    m_pOpenDatabase->UnregisterRecordset(this);
    m_pOpenDatabase = nullptr;
    m_tableDef = nullptr;
    m_bOpen = false;
    m_bindings.clear();
    m_bindingOfColumn.clear();
    m_columnDefaults.clear();
    m_memberDefaults.clear();
    m_memberDefaultReady.clear();
    m_keyColumns.clear();
    m_strIndex.Empty();
    m_keyset.clear();
    m_lastModified.reset();
    ClearPosition();
}

void CDaoRecordset::ResolveBindings()
{
    const TableDef& table = Table();
    m_bindingOfColumn.assign(table.columns.size(), -1);
    m_columnDefaults.clear();
    for (const ColumnDef& column : table.columns)
        m_columnDefaults.push_back(StoreDefaultText(column.type, column.size, column.defaultValue, kSource));
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        FieldBinding& binding = m_bindings[i];
        binding.columnIndex = table.ColumnIndex(binding.column);
        if (binding.columnIndex < 0)
            Throw(AFX_DAO_ERROR_ITEM_NOT_FOUND, binding.column.c_str());
        const ColumnDef& column = table.columns[size_t(binding.columnIndex)];
        if (!IsCompatible(binding.kind, column.type))
            Throw(AFX_DAO_ERROR_TYPE_MISMATCH, binding.column.c_str());
        binding.columnType = column.type;
        binding.columnSize = column.size;
        binding.exact = IsExact(binding.kind, column.type);
        m_bindingOfColumn[size_t(binding.columnIndex)] = int(i);
    }
    m_convertingBindings = size_t(std::count_if(m_bindings.begin(), m_bindings.end(),
                                                [](const FieldBinding& b) { return !b.exact; }));
    // The defaults as the members take them, converted once here; one the
    // member cannot take is converted (and refused) at each AddNew instead.
    m_memberDefaults.assign(m_bindings.size(), MemberSnapshot());
    m_memberDefaultReady.assign(m_bindings.size(), 0);
    MemberSnapshot member;
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        const FieldBinding& binding = m_bindings[i];
        SnapshotMember(binding, member);
        try {
            StoredToMember(binding, m_columnDefaults[size_t(binding.columnIndex)], kSource);
            SnapshotMember(binding, m_memberDefaults[i]);
            m_memberDefaultReady[i] = 1;
        } catch (CDaoException* e) {
            e->Delete();
        }
        RestoreMember(binding, member);
    }
}

// After a schema change: bindings, current index and statements anew.
void CDaoRecordset::Refresh()
{
    unsigned generation = Database()->GetCatalog().Generation();
    if (generation == m_generation)
        return;
    FindTableDef();
    ResolveBindings();
    if (!m_strIndex.IsEmpty()) {
        const IndexDef* index = Table().FindIndex(m_strIndex.Str());
        m_keyColumns.clear();
        if (!index) {
            // The index was dropped: walks fall back to rowid order from the same row.
            m_strIndex.Empty();
            m_anchorKeys.clear();
        } else
            for (const std::string& column : index->columns)
                m_keyColumns.push_back(Table().ColumnIndex(column));
    }
    m_generation = generation;
    BuildQueries();
}

std::string CDaoRecordset::ColumnExpression(int column) const
{
    return OrderExpression(Table().columns[size_t(column)]);
}

std::string CDaoRecordset::IndexOrder(bool descending) const
{
    std::string order;
    for (int column : m_keyColumns)
        order += ColumnExpression(column) + (descending ? " DESC, " : ", ");
    return order + (descending ? "rowid DESC" : "rowid");
}

std::string CDaoRecordset::SelectBoundColumns() const
{
    std::string select = "SELECT rowid";
    for (const FieldBinding& binding : m_bindings)
        select += ", " + QuoteIdentifier(Table().columns[size_t(binding.columnIndex)].name);
    return select;
}

void CDaoRecordset::BuildQueries()
{
    const TableDef& table = Table();
    const std::string from = " FROM " + QuoteIdentifier(table.name);
    std::string select = SelectBoundColumns();
    // A key column with a member is read once, for both.
    std::string tuple = "(";
    std::string placeholders = "(";
    m_keyViews.clear();
    int unboundKeys = 0;
    for (int column : m_keyColumns) {
        const int binding = m_bindingOfColumn[size_t(column)];
        if (binding >= 0) {
            m_keyViews.push_back(1 + binding);
        } else {
            select += ", " + QuoteIdentifier(table.columns[size_t(column)].name);
            m_keyViews.push_back(1 + int(m_bindings.size()) + unboundKeys++);
        }
        tuple += ColumnExpression(column) + ", ";
        placeholders += "?, ";
    }
    m_rowColumns = 1 + m_bindings.size() + size_t(unboundKeys);
    tuple += "rowid)";
    placeholders += "?)";
    select += from;

    m_sql[QueryRow] = select + " WHERE rowid = ?";
    m_sql[QueryFirst] = select + " ORDER BY " + IndexOrder(false) + " LIMIT 1";
    m_sql[QueryLast] = select + " ORDER BY " + IndexOrder(true) + " LIMIT 1";
    m_sql[QueryNext] = select + " WHERE " + tuple + " > " + placeholders + " ORDER BY " + IndexOrder(false) + " LIMIT 1";
    m_sql[QueryPrev] = select + " WHERE " + tuple + " < " + placeholders + " ORDER BY " + IndexOrder(true) + " LIMIT 1";
    std::string match;
    const bool uniqueKey = UniqueWithoutText();
    for (size_t k = 0; k < 3; ++k) {
        if (k < m_keyColumns.size()) {
            match += (k ? " AND " : " WHERE ") + ColumnExpression(m_keyColumns[k]) + " = ?";
            // The whole key of a unique index matches one row at most.
            const bool single = uniqueKey && k + 1 == m_keyColumns.size();
            m_sql[QuerySeek1 + k] = select + match + (single ? "" : " ORDER BY " + IndexOrder(false) + " LIMIT 1");
        } else {
            m_sql[QuerySeek1 + k].clear();
        }
    }
    std::string assignments;
    for (const FieldBinding& binding : m_bindings)
        assignments += (assignments.empty() ? "" : ", ") + QuoteIdentifier(table.columns[size_t(binding.columnIndex)].name) +
                       " = ?";
    m_sql[QueryUpdate] = assignments.empty() ? std::string()
                                             : "UPDATE " + QuoteIdentifier(table.name) + " SET " + assignments +
                                                   " WHERE rowid = ?";
    std::string columns;
    std::string values;
    for (const ColumnDef& column : table.columns) {
        columns += (columns.empty() ? "" : ", ") + QuoteIdentifier(column.name);
        values += values.empty() ? "?" : ", ?";
    }
    m_sql[QueryInsert] = "INSERT INTO " + QuoteIdentifier(table.name) + " (" + columns + ") VALUES (" + values + ")";
    m_sql[QueryDelete] = "DELETE" + from + " WHERE rowid = ?";
    m_sql[QueryExists] = "SELECT 1" + from + " WHERE rowid = ?";
    m_sql[QueryCount] = "SELECT count(*)" + from;
    for (int q = 0; q < QueryKinds; ++q)
        if (q != QueryKeyset)
            m_statements[q] = Statement();
    m_partialUpdates.clear();
    m_lastPartialUpdate = nullptr;
}

// A unique current index without text columns: its key equals one row at
// most (a text compares in the German order, which the index does not use,
// so several rows can equal one key).
bool CDaoRecordset::UniqueWithoutText() const
{
    const IndexDef* index = m_strIndex.IsEmpty() ? nullptr : Table().FindIndex(m_strIndex.Str());
    if (!index || !index->unique || m_keyColumns.empty())
        return false;
    for (int column : m_keyColumns)
        if (IsTextType(Table().columns[size_t(column)].type))
            return false;
    return true;
}

Statement& CDaoRecordset::Prepared(Query query)
{
    Statement& statement = m_statements[query];
    if (!statement.IsPrepared()) {
        if (m_sql[query].empty())
            Throw(AFX_DAO_ERROR_NOT_SUPPORTED);
        statement = Statement(Database()->Handle(), m_sql[query], kSource);
    }
    return statement;
}

// ---- positioning ---------------------------------------------------------

void CDaoRecordset::ClearPosition()
{
    m_current.reset();
    m_bBOF = m_bEOF = true;
    m_anchor = Anchor::Start;
    m_anchorKeys.clear();
    m_pos = -1;
}

void CDaoRecordset::Load(const Statement& row)
{
    // rowid, the bound columns, the key columns without a member.
    m_row.resize(m_rowColumns);
    row.ColumnsAt(int(m_row.size()), m_row.data());
    const int64_t rowid = m_row[0].integer;
    for (size_t i = 0; i < m_bindings.size(); ++i)
        ViewToMember(m_row[1 + i], m_bindings[i], kSource);
    m_anchorKeys.resize(m_keyColumns.size());
    for (size_t k = 0; k < m_keyColumns.size(); ++k)
        m_anchorKeys[k] = ToValue(m_row[size_t(m_keyViews[k])]);
    m_anchorRow = rowid;
    m_anchor = Anchor::Key;
    m_current = rowid;
    m_bBOF = m_bEOF = false;
}

bool CDaoRecordset::ReadRow(int64_t rowid)
{
    Statement& s = Prepared(QueryRow);
    ResetOnExit reset(s);
    s.BindInt(1, rowid);
    if (!s.Step())
        return false;
    Load(s);
    return true;
}

bool CDaoRecordset::RowExists(int64_t rowid)
{
    Statement& s = Prepared(QueryExists);
    ResetOnExit reset(s);
    s.BindInt(1, rowid);
    return s.Step();
}

bool CDaoRecordset::FetchLive(Direction direction)
{
    Query query = direction == Direction::First  ? QueryFirst
                  : direction == Direction::Last ? QueryLast
                  : direction == Direction::Next ? QueryNext
                                                 : QueryPrev;
    Statement& s = Prepared(query);
    ResetOnExit reset(s);
    if (query == QueryNext || query == QueryPrev) {
        int p = 1;
        for (const DaoValue& key : m_anchorKeys)
            s.Bind(p++, key);
        s.BindInt(p, m_anchorRow);
    }
    if (!s.Step())
        return false;
    Load(s);
    return true;
}

bool CDaoRecordset::FetchKeyset(ptrdiff_t start, int step)
{
    const ptrdiff_t size = ptrdiff_t(m_keyset.size());
    for (ptrdiff_t i = start; i >= 0 && i < size; i += step) {
        korvalin::work::Step(korvalin::work::KeysetEntry);
        if (m_keyset[size_t(i)] != kErasedRow && ReadRow(m_keyset[size_t(i)])) {
            m_pos = i;
            return true;
        }
    }
    m_pos = step > 0 ? size : -1;
    return false;
}

void CDaoRecordset::PositionFirst()
{
    bool found = m_nOpenType == dbOpenTable ? FetchLive(Direction::First) : FetchKeyset(0, 1);
    if (!found)
        ClearPosition();
}

void CDaoRecordset::LoadKeyset()
{
    const TableDef& table = Table();
    Filter filter = ParseFilter(m_strFilter.Str(), kSource);
    Sort sort = ParseSort(m_strSort.Str(), kSource);
    const std::string sql =
        "SELECT rowid FROM " + QuoteIdentifier(table.name) + FilterAndOrderSql(table, filter, sort, kSource);

    if (sql != m_sql[QueryKeyset]) {
        m_statements[QueryKeyset] = Statement();
        m_sql[QueryKeyset] = sql;
    }
    Statement& s = Prepared(QueryKeyset);
    ResetOnExit reset(s);
    for (size_t i = 0; i < filter.size(); ++i)
        s.BindInt(int(i) + 1, filter[i].value);
    std::vector<int64_t> keyset;
    while (s.Step())
        keyset.push_back(s.ColumnInt(0));
    m_keyset = std::move(keyset);
    m_pos = -1;
}

void CDaoRecordset::StartScan()
{
    const TableDef& table = Table();
    Filter filter = ParseFilter(m_strFilter.Str(), kSource);
    Sort sort = ParseSort(m_strSort.Str(), kSource);
    const std::string sql =
        SelectBoundColumns() + " FROM " + QuoteIdentifier(table.name) + FilterAndOrderSql(table, filter, sort, kSource);
    ClearPosition();
    m_scan.Start(Database()->Handle(), sql, filter, kSource);
    if (m_scan.IsOnRow())
        LoadScanRow();
}

void CDaoRecordset::LoadScanRow()
{
    m_current = m_scan.Row().ColumnInt(0);
    m_bBOF = m_bEOF = false;
    Load(m_scan.Row());
}

void CDaoRecordset::Move(Direction direction)
{
    RequireOpen();
    Refresh();
    LeaveEditMode();
    if (m_nOpenType == dbOpenSnapshot) {
        if (direction != Direction::Next)
            Throw(AFX_DAO_ERROR_NOT_SUPPORTED);
        if (m_bEOF)
            Throw(AFX_DAO_ERROR_NO_CURRENT_RECORD);
        if (m_scan.Next()) {
            LoadScanRow();
        } else {
            m_current.reset();
            m_bEOF = true;
        }
        return;
    }
    const bool live = m_nOpenType == dbOpenTable;
    const ptrdiff_t size = ptrdiff_t(m_keyset.size());
    switch (direction) {
    case Direction::First:
    case Direction::Last: {
        bool first = direction == Direction::First;
        bool found = live ? FetchLive(direction) : (first ? FetchKeyset(0, 1) : FetchKeyset(size - 1, -1));
        if (!found) {
            ClearPosition();
            Throw(AFX_DAO_ERROR_NO_CURRENT_RECORD);
        }
        return;
    }
    case Direction::Next: {
        if (m_bEOF)
            Throw(AFX_DAO_ERROR_NO_CURRENT_RECORD);
        bool found = live ? FetchLive(m_anchor == Anchor::Start ? Direction::First : Direction::Next)
                          : FetchKeyset(m_pos + 1, 1);
        if (!found) {
            m_current.reset();
            m_bEOF = true;
            m_anchor = Anchor::End;
        }
        return;
    }
    case Direction::Prev: {
        if (m_bBOF)
            Throw(AFX_DAO_ERROR_NO_CURRENT_RECORD);
        bool found = live ? FetchLive(m_anchor == Anchor::End ? Direction::Last : Direction::Prev)
                          : FetchKeyset(m_pos - 1, -1);
        if (!found) {
            m_current.reset();
            m_bBOF = true;
            m_anchor = Anchor::Start;
        }
        return;
    }
    }
}

void CDaoRecordset::MoveFirst() { Move(Direction::First); }
void CDaoRecordset::MoveLast() { Move(Direction::Last); }
void CDaoRecordset::MoveNext() { Move(Direction::Next); }
void CDaoRecordset::MovePrev() { Move(Direction::Prev); }

void CDaoRecordset::Requery()
{
    RequireOpen();
    Refresh();
    LeaveEditMode();
    if (m_nOpenType == dbOpenSnapshot) {
        StartScan();
        return;
    }
    if (m_nOpenType == dbOpenDynaset)
        LoadKeyset();
    PositionFirst();
}

void CDaoRecordset::SetCurrentIndex(LPCTSTR lpszIndex)
{
    RequireOpen();
    if (m_nOpenType != dbOpenTable)
        Throw(AFX_DAO_ERROR_NOT_SUPPORTED);
    Refresh();
    const TableDef& table = Table();
    std::vector<int> keys;
    CString name;
    if (lpszIndex && *lpszIndex) {
        const IndexDef* index = table.FindIndex(lpszIndex);
        if (!index)
            Throw(AFX_DAO_ERROR_INDEX_NOT_FOUND, lpszIndex);
        for (const std::string& column : index->columns)
            keys.push_back(table.ColumnIndex(column));
        name = index->name;
    }
    LeaveEditMode();
    m_keyColumns = std::move(keys);
    m_strIndex = name;
    BuildQueries();
    PositionFirst();
}

BOOL CDaoRecordset::Seek(LPCTSTR lpszComparison, COleVariant* pKey1, COleVariant* pKey2, COleVariant* pKey3)
{
    RequireOpen();
    if (m_nOpenType != dbOpenTable || m_keyColumns.empty())
        Throw(AFX_DAO_ERROR_NOT_SUPPORTED);
    if (!lpszComparison || std::string_view(lpszComparison) != "=")
        Throw(AFX_DAO_ERROR_INVALID_ARGUMENT, lpszComparison);
    Refresh();
    LeaveEditMode();
    COleVariant* keys[] = {pKey1, pKey2, pKey3};
    size_t count = 0;
    while (count < 3 && keys[count])
        ++count;
    if (count == 0 || count > m_keyColumns.size())
        Throw(AFX_DAO_ERROR_INVALID_ARGUMENT);
    const TableDef& table = Table();
    DaoValue stored[3];
    for (size_t k = 0; k < count; ++k) {
        const ColumnDef& column = table.columns[size_t(m_keyColumns[k])];
        std::optional<DaoValue> key = StoreKey(column.type, column.size, *keys[k], kSource);
        if (!key) {
            m_current.reset();
            m_bBOF = m_bEOF = false;
            return FALSE;
        }
        stored[k] = std::move(*key);
    }
    Statement& s = Prepared(Query(QuerySeek1 + int(count) - 1));
    ResetOnExit reset(s);
    for (size_t k = 0; k < count; ++k)
        s.Bind(int(k) + 1, stored[k]);
    if (s.Step()) {
        Load(s);
        return TRUE;
    }
    m_current.reset();
    m_bBOF = m_bEOF = false;
    return FALSE;
}

LONG CDaoRecordset::GetRecordCount()
{
    RequireOpen();
    if (m_nOpenType == dbOpenSnapshot)
        Throw(AFX_DAO_ERROR_NOT_SUPPORTED);
    Refresh();
    if (m_nOpenType == dbOpenTable) {
        Statement& s = Prepared(QueryCount);
        ResetOnExit reset(s);
        s.Step();
        return LONG(s.ColumnInt(0));
    }
    LONG count = 0;
    for (int64_t rowid : m_keyset)
        if (rowid != kErasedRow && RowExists(rowid))
            ++count;
    return count;
}

// ---- bookmarks -----------------------------------------------------------

COleVariant CDaoRecordset::GetBookmark()
{
    RequireOpen();
    if (!m_current)
        Throw(AFX_DAO_ERROR_NO_CURRENT_RECORD);
    return COleVariant::FromBookmark(*m_current);
}

COleVariant CDaoRecordset::GetLastModifiedBookmark()
{
    RequireOpen();
    if (!m_lastModified)
        Throw(AFX_DAO_ERROR_NO_CURRENT_RECORD);
    return COleVariant::FromBookmark(*m_lastModified);
}

void CDaoRecordset::SetBookmark(COleVariant varBookmark)
{
    RequireOpen();
    if (!varBookmark.IsBookmark())
        Throw(AFX_DAO_ERROR_INVALID_BOOKMARK);
    if (m_nOpenType == dbOpenSnapshot)
        Throw(AFX_DAO_ERROR_NOT_SUPPORTED);
    Refresh();
    LeaveEditMode();
    const int64_t rowid = varBookmark.GetBookmarkRow();
    if (m_nOpenType == dbOpenTable) {
        if (!ReadRow(rowid))
            Throw(AFX_DAO_ERROR_RECORD_DELETED);
        return;
    }
    auto found = std::find(m_keyset.rbegin(), m_keyset.rend(), rowid);
    if (found == m_keyset.rend())
        Throw(AFX_DAO_ERROR_INVALID_BOOKMARK);
    if (!ReadRow(rowid))
        Throw(AFX_DAO_ERROR_RECORD_DELETED);
    m_pos = ptrdiff_t(m_keyset.rend() - found) - 1;
}

// ---- editing -------------------------------------------------------------

void CDaoRecordset::RestoreMembers()
{
    for (size_t i = 0; i < m_bindings.size() && i < m_saved.size(); ++i)
        RestoreMember(m_bindings[i], m_saved[i]);
}

void CDaoRecordset::LeaveEditMode()
{
    if (m_nEditMode != dbEditNone)
        RestoreMembers();
    m_nEditMode = dbEditNone;
}

void CDaoRecordset::AddNew()
{
    RequireOpen();
    Refresh();
    if (!CanAppend())
        Throw(AFX_DAO_ERROR_READ_ONLY);
    LeaveEditMode();
    m_saved.resize(m_bindings.size());
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        const FieldBinding& binding = m_bindings[i];
        SnapshotMember(binding, m_saved[i]);
        if (m_memberDefaultReady[i])
            RestoreMember(binding, m_memberDefaults[i]);
        else
            StoredToMember(binding, m_columnDefaults[size_t(binding.columnIndex)], kSource);
    }
    m_nEditMode = dbEditAdd;
}

void CDaoRecordset::Edit()
{
    RequireOpen();
    Refresh();
    if (!CanUpdate())
        Throw(AFX_DAO_ERROR_READ_ONLY);
    LeaveEditMode();
    if (!m_current)
        Throw(AFX_DAO_ERROR_NO_CURRENT_RECORD);
    // The members saved, and the stored form at Edit of the bindings that
    // convert; an exact binding compares its member with the saved one.
    // A member the column cannot hold: Update writes every field and reports it.
    m_saved.resize(m_bindings.size());
    m_editStored.resize(m_bindings.size());
    m_editWritesAll = false;
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        const FieldBinding& binding = m_bindings[i];
        SnapshotMember(binding, m_saved[i]);
        if (!m_editWritesAll &&
            (binding.exact ? !ExactlyStorable(binding) : !TryMemberToStored(binding, m_editStored[i])))
            m_editWritesAll = true;
    }
    m_nEditMode = dbEditInProgress;
}

void CDaoRecordset::CancelUpdate() { LeaveEditMode(); }

void CDaoRecordset::Update()
{
    RequireOpen();
    if (m_nEditMode == dbEditNone)
        Throw(AFX_DAO_ERROR_UPDATE_WITHOUT_EDIT);
    korvalin::dao::CountRowWrite(kSource);
    Refresh();
    if (m_nEditMode == dbEditInProgress)
        UpdateEditedRow();
    else
        InsertNewRow();
}

void CDaoRecordset::UpdateEditedRow()
{
    // Which fields changed since Edit, and the stored form of the bindings
    // that convert; a member its column cannot hold throws here, in binding
    // order, before anything is written.
    const size_t n = m_bindings.size();
    const bool writeAll = m_editWritesAll || m_editStored.size() != n;
    m_stored.resize(n);
    m_changed.assign(n, 0);
    m_changedList.clear();
    for (size_t i = 0; i < n; ++i) {
        const FieldBinding& binding = m_bindings[i];
        bool changed = writeAll;
        if (binding.exact) {
            changed = changed || !EqualsSnapshot(binding, m_saved[i]);
            if (changed && !ExactlyStorable(binding))
                MemberToStored(binding, kSource); // throws what it cannot store
        } else {
            m_stored[i] = MemberToStored(binding, kSource);
            changed = changed || !(m_stored[i] == m_editStored[i]);
        }
        if (changed) {
            m_changed[i] = 1;
            m_changedList.push_back(int(i));
        }
    }
    if (!m_current)
        Throw(AFX_DAO_ERROR_NO_CURRENT_RECORD);
    if (n > 0) {
        const size_t count = m_changedList.size();
        if (count == 0) {
            // Nothing to write; the row must still exist.
            if (!RowExists(*m_current))
                Throw(AFX_DAO_ERROR_RECORD_DELETED);
        } else {
            Statement& s = count == n ? Prepared(QueryUpdate) : PreparedUpdate(m_changed);
            int p = 1;
            for (int i : m_changedList) {
                if (m_bindings[size_t(i)].exact)
                    BindMember(s, p++, m_bindings[size_t(i)], kSource);
                else
                    s.Bind(p++, m_stored[size_t(i)]);
            }
            s.BindInt(p, *m_current);
            s.RunAndRewind();
            if (sqlite3_changes(Database()->Handle()) == 0)
                Throw(AFX_DAO_ERROR_RECORD_DELETED);
        }
    }
    // The members show what the row now holds (a Single rounded into an
    // Integer column, TRUE as stored), and the anchor follows edited keys.
    if (m_convertingBindings > 0)
        for (size_t i = 0; i < n; ++i)
            if (!m_bindings[i].exact)
                StoredToMember(m_bindings[i], m_stored[i], kSource);
    for (size_t k = 0; k < m_keyColumns.size() && k < m_anchorKeys.size(); ++k) {
        int binding = m_bindingOfColumn[size_t(m_keyColumns[k])];
        if (binding >= 0) {
            const FieldBinding& b = m_bindings[size_t(binding)];
            m_anchorKeys[k] = b.exact ? ExactStoredForm(b) : m_stored[size_t(binding)];
        }
    }
    m_lastModified = *m_current;
    m_nEditMode = dbEditNone;
}

Statement& CDaoRecordset::PreparedUpdate(const std::vector<char>& changed)
{
    // A loop edits the same fields row after row: the last set first.
    if (m_lastPartialUpdate && changed == m_lastChangedSet)
        return *m_lastPartialUpdate;
    Statement& statement = m_partialUpdates[changed];
    if (!statement.IsPrepared()) {
        const TableDef& table = Table();
        std::string assignments;
        for (size_t i = 0; i < m_bindings.size(); ++i)
            if (changed[i])
                assignments += (assignments.empty() ? "" : ", ") +
                               QuoteIdentifier(table.columns[size_t(m_bindings[i].columnIndex)].name) + " = ?";
        statement = Statement(Database()->Handle(),
                              "UPDATE " + QuoteIdentifier(table.name) + " SET " + assignments + " WHERE rowid = ?",
                              kSource);
    }
    m_lastChangedSet = changed;
    m_lastPartialUpdate = &statement;
    return statement;
}

void CDaoRecordset::InsertNewRow()
{
    // Each member bound as its column stores it, in binding order, so the
    // first member a column cannot hold throws before anything is written;
    // the columns without a member get their defaults.
    Statement& s = Prepared(QueryInsert);
    try {
        for (const FieldBinding& binding : m_bindings)
            BindMember(s, binding.columnIndex + 1, binding, kSource);
    } catch (CDaoException*) {
        s.Rewind();
        throw;
    }
    for (size_t c = 0; c < m_bindingOfColumn.size(); ++c)
        if (m_bindingOfColumn[c] < 0)
            s.Bind(int(c) + 1, m_columnDefaults[c]);
    s.RunAndRewind();
    const int64_t rowid = sqlite3_last_insert_rowid(Database()->Handle());
    m_lastModified = rowid;
    if (m_nOpenType == dbOpenDynaset) {
        const bool afterLast = m_pos == ptrdiff_t(m_keyset.size());
        m_keyset.push_back(rowid);
        if (afterLast)
            m_pos = ptrdiff_t(m_keyset.size());
    }
    RestoreMembers();
    m_nEditMode = dbEditNone;
}

void CDaoRecordset::Delete()
{
    RequireOpen();
    Refresh();
    if (!CanUpdate())
        Throw(AFX_DAO_ERROR_READ_ONLY);
    LeaveEditMode();
    if (!m_current)
        Throw(AFX_DAO_ERROR_NO_CURRENT_RECORD);
    korvalin::dao::CountRowWrite(kSource);
    Statement& s = Prepared(QueryDelete);
    {
        ResetOnExit reset(s);
        s.BindInt(1, *m_current);
        s.Run();
    }
    const bool deleted = sqlite3_changes(Database()->Handle()) > 0;
    m_current.reset();
    if (m_nOpenType == dbOpenDynaset && m_pos >= 0 && m_pos < ptrdiff_t(m_keyset.size()))
        m_keyset[size_t(m_pos)] = kErasedRow;
    if (!deleted)
        Throw(AFX_DAO_ERROR_RECORD_DELETED);
}
