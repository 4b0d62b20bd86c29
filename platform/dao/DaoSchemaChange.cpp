/*
 * Changes tables, columns, indexes and relations in the SQLite file and keeps the catalogue in
 * step. A change looks up its names in the catalogue, throws a DAO error for what it cannot
 * accept, and writes inside a savepoint whose Commit comes last, so that an error on the way
 * undoes the writes to the file. A new column type or column order needs a rebuild, which copies
 * the rows into a new table that then takes over the old name.
 */
#include "platform/dao/DaoSchemaChange.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoConvert.h"
#include "platform/dao/DaoStatement.h"
#include "platform/dao/DaoTypes.h"

namespace korvalin::dao {

namespace {

// SQLite is told only three storage types; the finer DAO type stays in the ColumnDef. Whatever is
// neither real nor text becomes INTEGER, so an unknown type has to be refused before this is
// called.
const char* SqliteType(short type)
{
    switch (type) {
    case dbSingle:
    case dbDouble:
    case dbDate: return "REAL";
    case dbText: return "TEXT";
    default: return "INTEGER";
    }
}

// Asks the file itself, which may hold tables the catalogue does not list. NOCASE matches SQLite's
// own treatment of table names, and count(*) gives a row even when nothing matches, so the result
// of Step needs no test.
bool TableExistsInFile(sqlite3* db, std::string_view table)
{
    Statement query(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                    "DAO.Database");
    query.BindText(1, table);
    query.Step();
    return query.ColumnInt(0) > 0;
}

const TableDef& RequireTable(const Catalog& catalog, std::string_view table, const char* source)
{
    const TableDef* found = catalog.FindTable(table);
    if (!found)
        AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, source, std::string(table).c_str());
    return *found;
}

const ColumnDef& RequireColumn(const TableDef& table, std::string_view column, const char* source)
{
    const ColumnDef* found = table.FindColumn(column);
    if (!found)
        AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, source, std::string(column).c_str());
    return *found;
}

// Type, size and default of a column made consistent, or a DAO error.
void NormalizeColumn(ColumnDef& column, const char* source)
{
    if (column.name.empty())
        AfxThrowDaoException(AFX_DAO_ERROR_INVALID_ARGUMENT, source);
    if (!IsKnownColumnType(column.type))
        AfxThrowDaoException(AFX_DAO_ERROR_INVALID_FIELD_TYPE, source, column.name.c_str());
    if (column.type == dbText && (column.size < 0 || column.size > 255))
        AfxThrowDaoException(AFX_DAO_ERROR_INVALID_ARGUMENT, source, column.name.c_str());
    // For types other than text the size passed in is replaced by the type's own size in bytes.
    column.size = NaturalSize(column.type, column.size);
    // Called only for its checks, the result is dropped: a default that the column could not store
    // throws here, before anything is written.
    StoreDefaultText(column.type, column.size, column.defaultValue, source);
}

std::string ColumnList(const std::vector<std::string>& columns)
{
    std::string list;
    for (const std::string& c : columns) {
        if (!list.empty())
            list += ", ";
        list += QuoteIdentifier(c);
    }
    return list;
}

// Only names and storage types go into the SQL. Text sizes and defaults are kept in the ColumnDef,
// and a primary key becomes a unique index in CreateIndexes.
std::string CreateTableSql(std::string_view name, const std::vector<ColumnDef>& columns)
{
    std::string sql = "CREATE TABLE " + QuoteIdentifier(name) + " (";
    for (size_t i = 0; i < columns.size(); ++i) {
        if (i)
            sql += ", ";
        sql += QuoteIdentifier(columns[i].name) + " " + SqliteType(columns[i].type);
    }
    return sql + ")";
}

void CreateIndexes(sqlite3* db, const TableDef& table, const char* source)
{
    // The index is created under sqliteName, not under its DAO name, because SQLite index names
    // must be unique in the whole database and not just within a table.
    for (const IndexDef& index : table.indexes)
        ExecSql(db,
                std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                    QuoteIdentifier(index.sqliteName) + " ON " + QuoteIdentifier(table.name) + " (" +
                    ColumnList(index.columns) + ")",
                source);
}

// Replaces the table by one with rebuilt's columns, filled from the old rows
// (rowids kept) through one value expression per column, with its indexes
// and catalogue entry.
void RebuildTable(sqlite3* db, Catalog& catalog, const TableDef& rebuilt, const std::vector<std::string>& values,
                  const char* source)
{
    std::string temporary = rebuilt.name + "$rebuild";
    // Naming rowid on both sides of the INSERT keeps the rows' numbers; otherwise SQLite would
    // hand out new ones.
    std::string targets = "rowid";
    std::string selected = "rowid";
    // values runs parallel to rebuilt.columns, and its expressions are evaluated against the old
    // table. For the new order B, A both lists read rowid, B, A.
    for (size_t i = 0; i < rebuilt.columns.size(); ++i) {
        targets += ", " + QuoteIdentifier(rebuilt.columns[i].name);
        selected += ", " + values[i];
    }
    Savepoint savepoint(db, source);
    ExecSql(db, CreateTableSql(temporary, rebuilt.columns), source);
    ExecSql(db,
            "INSERT INTO " + QuoteIdentifier(temporary) + " (" + targets + ") SELECT " + selected + " FROM " +
                QuoteIdentifier(rebuilt.name),
            source);
    // The old table goes only after its rows are copied and before the rename, which needs the
    // name free. Dropping it also removes its indexes, so CreateIndexes can use the same index
    // names again.
    ExecSql(db, "DROP TABLE " + QuoteIdentifier(rebuilt.name), source);
    ExecSql(db, "ALTER TABLE " + QuoteIdentifier(temporary) + " RENAME TO " + QuoteIdentifier(rebuilt.name), source);
    CreateIndexes(db, rebuilt, source);
    catalog.ReplaceTable(db, rebuilt);
    savepoint.Commit();
}

} // namespace

// Takes the definition by value because it completes it on the way: sizes, column spelling, unique
// flags and SQLite index names are filled in before the catalogue receives it.
void CreateTable(sqlite3* db, Catalog& catalog, TableDef table, const char* source)
{
    if (table.name.empty() || table.columns.empty())
        AfxThrowDaoException(AFX_DAO_ERROR_INVALID_ARGUMENT, source);
    // The first seven characters are compared with each reserved prefix, so a name such as
    // sqlite_x is refused; SQLite keeps that prefix for itself.
    if (catalog.FindTable(table.name) || TableExistsInFile(db, table.name) || SameName(table.name.substr(0, 7), "MSysDao") ||
        SameName(table.name.substr(0, 7), "sqlite_"))
        AfxThrowDaoException(AFX_DAO_ERROR_TABLE_EXISTS, source, table.name.c_str());
    for (size_t i = 0; i < table.columns.size(); ++i) {
        NormalizeColumn(table.columns[i], source);
        // Comparing with the earlier columns only is enough to test each pair once.
        for (size_t j = 0; j < i; ++j)
            if (SameName(table.columns[i].name, table.columns[j].name))
                AfxThrowDaoException(AFX_DAO_ERROR_FIELD_EXISTS, source, table.columns[i].name.c_str());
    }
    Savepoint savepoint(db, source);
    bool primarySeen = false;
    for (size_t i = 0; i < table.indexes.size(); ++i) {
        IndexDef& index = table.indexes[i];
        if (index.name.empty() || index.columns.empty())
            AfxThrowDaoException(AFX_DAO_ERROR_INVALID_ARGUMENT, source);
        for (size_t j = 0; j < i; ++j)
            if (SameName(index.name, table.indexes[j].name))
                AfxThrowDaoException(AFX_DAO_ERROR_INDEX_EXISTS, source, index.name.c_str());
        for (std::string& column : index.columns)
            column = RequireColumn(table, column, source).name;
        if (index.primary) {
            if (primarySeen)
                AfxThrowDaoException(AFX_DAO_ERROR_PRIMARY_KEY_EXISTS, source, index.name.c_str());
            primarySeen = true;
            // The primary key exists in SQLite only as an index, so uniqueness has to come from
            // that index.
            index.unique = true;
        }
        index.sqliteName = catalog.NewSqliteIndexName(db, table.name, index.name);
        // The indexes of this call are not yet created, so two of them could be given the same
        // name. A clash is settled by the position: the third index, i = 2, gets "$2" appended.
        for (size_t j = 0; j < i; ++j)
            if (SameName(index.sqliteName, table.indexes[j].sqliteName))
                index.sqliteName += "$" + std::to_string(i);
    }
    // The table must exist before its indexes can be created on it.
    ExecSql(db, CreateTableSql(table.name, table.columns), source);
    CreateIndexes(db, table, source);
    catalog.AddTable(db, table);
    savepoint.Commit();
}

void AddColumn(sqlite3* db, Catalog& catalog, std::string_view tableName, ColumnDef column, const char* source)
{
    // Works on a copy, so the catalogue's entry stays as it is until ReplaceTable puts the
    // extended one in its place.
    TableDef table = RequireTable(catalog, tableName, source);
    NormalizeColumn(column, source);
    if (table.FindColumn(column.name))
        AfxThrowDaoException(AFX_DAO_ERROR_FIELD_EXISTS, source, column.name.c_str());
    DaoValue fill = StoreDefaultText(column.type, column.size, column.defaultValue, source);
    Savepoint savepoint(db, source);
    ExecSql(db,
            "ALTER TABLE " + QuoteIdentifier(table.name) + " ADD COLUMN " + QuoteIdentifier(column.name) + " " +
                SqliteType(column.type),
            source);
    // ADD COLUMN without a DEFAULT clause leaves NULL in the existing rows, so each of them is
    // given the default, or the zero value if there is none.
    Statement backFill(db, "UPDATE " + QuoteIdentifier(table.name) + " SET " + QuoteIdentifier(column.name) + " = ?",
                       source);
    backFill.Bind(1, fill);
    backFill.Run();
    // The column is moved from here, so its name and type must not be used after this line.
    table.columns.push_back(std::move(column));
    catalog.ReplaceTable(db, table);
    savepoint.Commit();
}

void AlterColumnType(sqlite3* db, Catalog& catalog, std::string_view tableName, std::string_view columnName,
                     short type, LONG size, const char* source)
{
    TableDef table = RequireTable(catalog, tableName, source);
    int changed = table.ColumnIndex(columnName);
    if (changed < 0)
        AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, source, std::string(columnName).c_str());
    // A reference into the local copy: the edits below reach the catalogue only through
    // RebuildTable.
    ColumnDef& column = table.columns[size_t(changed)];
    column.type = type;
    column.size = size;
    try {
        NormalizeColumn(column, source);
    } catch (CDaoException* e) {
        // A default of the old type that the new one cannot hold is dropped.
        if (!e->m_pErrorInfo || e->m_pErrorInfo->m_lErrorCode != AFX_DAO_ERROR_TYPE_MISMATCH)
            throw;
        e->Delete();
        column.defaultValue.clear();
        // An empty default stands for the zero value of the new type. Other errors, such as an
        // unknown type, were passed on above.
        NormalizeColumn(column, source);
    }

    std::vector<std::string> values;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnDef& c = table.columns[i];
        // Only the changed column is converted, row by row, through the SQL function
        // korvalin_store with the new type and size; the others are copied as they are. The
        // function must be registered on the connection, and if it fails for one value the INSERT
        // fails and the rebuild is undone.
        if (int(i) == changed)
            values.push_back("korvalin_store(" + QuoteIdentifier(c.name) + ", " + std::to_string(c.type) + ", " +
                             std::to_string(c.size) + ")");
        else
            values.push_back(QuoteIdentifier(c.name));
    }
    RebuildTable(db, catalog, table, values, source);
}

void ReorderColumns(sqlite3* db, Catalog& catalog, std::string_view tableName, const std::vector<std::string>& order,
                    const char* source)
{
    const TableDef& table = RequireTable(catalog, tableName, source);
    // Equal length, together with the test below that each name exists and is not taken, makes the
    // order a permutation. For columns A, B, C the order C, A, A has the right length but fails at
    // the second A.
    if (order.size() != table.columns.size())
        AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, source, std::string(tableName).c_str());
    TableDef rebuilt = table;
    // Only the columns are cleared. The indexes stay in the copy, since they refer to columns by
    // name and not by position.
    rebuilt.columns.clear();
    std::vector<std::string> values;
    std::vector<bool> taken(table.columns.size(), false);
    for (const std::string& name : order) {
        const int index = table.ColumnIndex(name);
        if (index < 0 || taken[size_t(index)])
            AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, source, name.c_str());
        taken[size_t(index)] = true;
        rebuilt.columns.push_back(table.columns[size_t(index)]);
        values.push_back(QuoteIdentifier(rebuilt.columns.back().name));
    }
    RebuildTable(db, catalog, rebuilt, values, source);
}

void DropConstraint(sqlite3* db, Catalog& catalog, std::string_view tableName, std::string_view name,
                    const char* source)
{
    TableDef table = RequireTable(catalog, tableName, source);
    Savepoint savepoint(db, source);
    // Relations are looked up first: if a relation and an index share the name, this call removes
    // the relation and leaves the index.
    if (catalog.FindRelation(table.name, name)) {
        catalog.RemoveRelation(db, table.name, name);
    } else if (const IndexDef* index = table.FindIndex(name)) {
        ExecSql(db, "DROP INDEX " + QuoteIdentifier(index->sqliteName), source);
        // The pointer lies within table.indexes, so the difference gives its position. Erasing
        // makes it invalid, which is why the DROP INDEX text is built before.
        table.indexes.erase(table.indexes.begin() + (index - table.indexes.data()));
        catalog.ReplaceTable(db, table);
    } else {
        AfxThrowDaoException(AFX_DAO_ERROR_CONSTRAINT_NOT_FOUND, source, std::string(name).c_str());
    }
    savepoint.Commit();
}

// With a value, all rows get that one number, converted once beforehand. Without one, each row
// gets its own sourceColumn value, converted inside the UPDATE; sourceColumn is not looked at in
// the first case.
void UpdateColumn(sqlite3* db, Catalog& catalog, std::string_view tableName, std::string_view columnName,
                  std::optional<int64_t> value, std::string_view sourceColumn, const char* source)
{
    const TableDef& table = RequireTable(catalog, tableName, source);
    const ColumnDef& column = RequireColumn(table, columnName, source);
    std::string sql = "UPDATE " + QuoteIdentifier(table.name) + " SET " + QuoteIdentifier(column.name) + " = ";
    Savepoint savepoint(db, source);
    if (value) {
        DaoValue stored = StoreInteger(column.type, column.size, *value, source);
        Statement update(db, sql + "?", source);
        update.Bind(1, stored);
        update.Run();
    } else {
        const ColumnDef& from = RequireColumn(table, sourceColumn, source);
        Statement update(db, sql + "korvalin_store(" + QuoteIdentifier(from.name) + ", ?, ?)", source);
        // Type and size are those of the column being written, because the copied value has to
        // meet the target's limits and not those of its source.
        update.BindInt(1, column.type);
        update.BindInt(2, column.size);
        update.Run();
    }
    savepoint.Commit();
}

void AddRelation(sqlite3* db, Catalog& catalog, const RelationDef& relation, const char* source)
{
    const TableDef& table = RequireTable(catalog, relation.table, source);
    const TableDef& foreign = RequireTable(catalog, relation.foreignTable, source);
    // Both ends must exist before the relation is recorded.
    RequireColumn(table, relation.field, source);
    RequireColumn(foreign, relation.foreignField, source);
    if (relation.name.empty())
        AfxThrowDaoException(AFX_DAO_ERROR_INVALID_ARGUMENT, source);
    // The name has to be free only among the relations of the foreign table, the same pair by
    // which DropConstraint finds a relation again.
    if (catalog.FindRelation(relation.foreignTable, relation.name))
        AfxThrowDaoException(AFX_DAO_ERROR_INDEX_EXISTS, source, relation.name.c_str());
    Savepoint savepoint(db, source);
    catalog.AddRelation(db, relation);
    savepoint.Commit();
}

} // namespace korvalin::dao
