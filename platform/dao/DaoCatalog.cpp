/*
 * Keeps the description of tables, columns, indexes and relations in four MSysDao tables and
 * mirrors it in two vectors. Load reads the rows into local vectors and moves them in at the end;
 * the Find methods search that copy with SameName. The writers store their rows, then update the
 * vectors and raise the generation. Pointers handed out by the Find methods point into the vectors
 * and can go stale once a load or a writer changes them.
 */
#include "platform/dao/DaoCatalog.h"

#include "platform/dao/DaoStatement.h"

#include <algorithm>

namespace korvalin::dao {

namespace {

const char* const kSource = "DAO.Database";

// IF NOT EXISTS lets AddTable and AddRelation run this script before their inserts. The tables
// carry no key or unique constraint, so SQLite does not reject a duplicate name here.
const char* const kCreateCatalog =
    "CREATE TABLE IF NOT EXISTS MSysDaoTables (Name TEXT NOT NULL, Ordinal INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS MSysDaoColumns (TableName TEXT NOT NULL, Ordinal INTEGER NOT NULL,"
    " Name TEXT NOT NULL, Type INTEGER NOT NULL, Size INTEGER NOT NULL, Attributes INTEGER NOT NULL,"
    " Required INTEGER NOT NULL, AllowZeroLength INTEGER NOT NULL, DefaultValue TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS MSysDaoIndexes (TableName TEXT NOT NULL, IndexName TEXT NOT NULL,"
    " SqliteName TEXT NOT NULL, Position INTEGER NOT NULL, ColumnName TEXT NOT NULL,"
    " IsPrimary INTEGER NOT NULL, IsUnique INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS MSysDaoRelations (Name TEXT NOT NULL, TableName TEXT NOT NULL,"
    " ForeignTableName TEXT NOT NULL, Attributes INTEGER NOT NULL, FieldName TEXT NOT NULL,"
    " ForeignFieldName TEXT NOT NULL);";

// Folds A to Z only, as NOCASE does in SQLite, so lookups in memory and deletes in the file match
// the same names; Ä and ä stay different.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool HasCatalog(sqlite3* db)
{
    // One table serves as the sign of a catalogue, since one script creates the four. count(*)
    // yields a row even when nothing matches, so the result of Step needs no test.
    Statement query(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'MSysDaoTables'", kSource);
    query.Step();
    return query.ColumnInt(0) > 0;
}

// std::get throws std::bad_variant_access on NULL or a number; the columns read through it are
// declared TEXT NOT NULL.
std::string TextColumn(const Statement& s, int i) { return std::get<std::string>(s.Column(i)); }

TableDef* FindMutable(std::vector<TableDef>& tables, std::string_view name)
{
    for (TableDef& t : tables)
        if (SameName(t.name, name))
            return &t;
    return nullptr;
}

} // namespace

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldAscii(x) == FoldAscii(y); });
}

const ColumnDef* TableDef::FindColumn(std::string_view column) const
{
    int i = ColumnIndex(column);
    return i < 0 ? nullptr : &columns[size_t(i)];
}

int TableDef::ColumnIndex(std::string_view column) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (SameName(columns[i].name, column))
            return int(i);
    return -1;
}

const IndexDef* TableDef::FindIndex(std::string_view index) const
{
    for (const IndexDef& i : indexes)
        if (SameName(i.name, index))
            return &i;
    return nullptr;
}

const IndexDef* TableDef::PrimaryIndex() const
{
    for (const IndexDef& i : indexes)
        if (i.primary)
            return &i;
    return nullptr;
}

// Load calls this too, so a reload counts as a schema change even if the file is the same as
// before.
void Catalog::Clear()
{
    m_tables.clear();
    m_relations.clear();
    ++m_generation;
}

void Catalog::Load(sqlite3* db)
{
    // The old contents go first: if a query below throws, the catalogue is left empty rather than
    // outdated.
    Clear();
    if (!HasCatalog(db))
        return;
    std::vector<TableDef> tables;
    Statement tableQuery(db, "SELECT Name FROM MSysDaoTables ORDER BY Ordinal", kSource);
    while (tableQuery.Step()) {
        TableDef t;
        t.name = TextColumn(tableQuery, 0);
        tables.push_back(std::move(t));
    }
    // Ordinal starts at 0 for each table, so rows of different tables come mixed; the lookup by
    // name sorts them out and keeps the column order within a table.
    Statement columnQuery(db,
                          "SELECT TableName, Name, Type, Size, Attributes, Required, AllowZeroLength, DefaultValue"
                          " FROM MSysDaoColumns ORDER BY Ordinal",
                          kSource);
    while (columnQuery.Step()) {
        TableDef* t = FindMutable(tables, TextColumn(columnQuery, 0));
        // Rows whose table is not listed are passed over.
        if (!t)
            continue;
        ColumnDef c;
        c.name = TextColumn(columnQuery, 1);
        c.type = short(columnQuery.ColumnInt(2));
        c.size = LONG(columnQuery.ColumnInt(3));
        c.attributes = LONG(columnQuery.ColumnInt(4));
        c.required = columnQuery.ColumnInt(5) != 0;
        c.allowZeroLength = columnQuery.ColumnInt(6) != 0;
        c.defaultValue = TextColumn(columnQuery, 7);
        t->columns.push_back(std::move(c));
    }
    // WriteTableRows inserts the columns of an index by position, so reading in rowid order
    // restores the key order without fetching Position.
    Statement indexQuery(db,
                         "SELECT TableName, IndexName, SqliteName, ColumnName, IsPrimary, IsUnique"
                         " FROM MSysDaoIndexes ORDER BY rowid",
                         kSource);
    while (indexQuery.Step()) {
        TableDef* t = FindMutable(tables, TextColumn(indexQuery, 0));
        if (!t)
            continue;
        std::string indexName = TextColumn(indexQuery, 1);
        IndexDef* index = nullptr;
        // Searches this table alone, since two tables may have indexes of the same name. The first
        // row of an index creates the entry with its flags; later rows just add a column.
        for (IndexDef& i : t->indexes)
            if (SameName(i.name, indexName))
                index = &i;
        if (!index) {
            t->indexes.emplace_back();
            index = &t->indexes.back();
            index->name = indexName;
            index->sqliteName = TextColumn(indexQuery, 2);
            index->primary = indexQuery.ColumnInt(4) != 0;
            index->unique = indexQuery.ColumnInt(5) != 0;
        }
        index->columns.push_back(TextColumn(indexQuery, 3));
    }
    Statement relationQuery(db,
                            "SELECT Name, TableName, ForeignTableName, Attributes, FieldName, ForeignFieldName"
                            " FROM MSysDaoRelations ORDER BY rowid",
                            kSource);
    std::vector<RelationDef> relations;
    while (relationQuery.Step()) {
        RelationDef r;
        r.name = TextColumn(relationQuery, 0);
        r.table = TextColumn(relationQuery, 1);
        r.foreignTable = TextColumn(relationQuery, 2);
        r.attributes = LONG(relationQuery.ColumnInt(3));
        r.field = TextColumn(relationQuery, 4);
        r.foreignField = TextColumn(relationQuery, 5);
        relations.push_back(std::move(r));
    }
    // Reached once the four queries have succeeded, so a half-read catalogue is not kept.
    m_tables = std::move(tables);
    m_relations = std::move(relations);
}

const TableDef* Catalog::FindTable(std::string_view table) const
{
    for (const TableDef& t : m_tables)
        if (SameName(t.name, table))
            return &t;
    return nullptr;
}

// The argument foreignTable may name either end of the relation; the first match wins.
const RelationDef* Catalog::FindRelation(std::string_view foreignTable, std::string_view name) const
{
    for (const RelationDef& r : m_relations)
        if (SameName(r.name, name) && (SameName(r.foreignTable, foreignTable) || SameName(r.table, foreignTable)))
            return &r;
    return nullptr;
}

void Catalog::EnsureTables(sqlite3* db) { ExecSql(db, kCreateCatalog, kSource); }

// Writes one row for the table, one per column and one per index column. A throw partway leaves
// rows behind until the caller's savepoint is rolled back. An index without columns writes no row
// and would be gone after the next Load.
void Catalog::WriteTableRows(sqlite3* db, const TableDef& table, int ordinal)
{
    Statement tableRow(db, "INSERT INTO MSysDaoTables (Name, Ordinal) VALUES (?, ?)", kSource);
    tableRow.BindText(1, table.name);
    tableRow.BindInt(2, ordinal);
    tableRow.Run();
    Statement columnRow(db,
                        "INSERT INTO MSysDaoColumns (TableName, Ordinal, Name, Type, Size, Attributes, Required,"
                        " AllowZeroLength, DefaultValue) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        kSource);
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnDef& c = table.columns[i];
        columnRow.BindText(1, table.name);
        columnRow.BindInt(2, int64_t(i));
        columnRow.BindText(3, c.name);
        columnRow.BindInt(4, c.type);
        columnRow.BindInt(5, c.size);
        columnRow.BindInt(6, c.attributes);
        columnRow.BindInt(7, c.required ? 1 : 0);
        columnRow.BindInt(8, c.allowZeroLength ? 1 : 0);
        columnRow.BindText(9, c.defaultValue);
        columnRow.Run();
    }
    Statement indexRow(db,
                       "INSERT INTO MSysDaoIndexes (TableName, IndexName, SqliteName, Position, ColumnName,"
                       " IsPrimary, IsUnique) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       kSource);
    for (const IndexDef& index : table.indexes)
        for (size_t i = 0; i < index.columns.size(); ++i) {
            indexRow.BindText(1, table.name);
            indexRow.BindText(2, index.name);
            indexRow.BindText(3, index.sqliteName);
            indexRow.BindInt(4, int64_t(i));
            indexRow.BindText(5, index.columns[i]);
            indexRow.BindInt(6, index.primary ? 1 : 0);
            indexRow.BindInt(7, index.unique ? 1 : 0);
            indexRow.Run();
        }
}

// Leaves MSysDaoRelations alone, so relations outlive the replacement of a table's rows.
void Catalog::DeleteTableRows(sqlite3* db, std::string_view table)
{
    for (const char* sql : {"DELETE FROM MSysDaoTables WHERE Name = ? COLLATE NOCASE",
                            "DELETE FROM MSysDaoColumns WHERE TableName = ? COLLATE NOCASE",
                            "DELETE FROM MSysDaoIndexes WHERE TableName = ? COLLATE NOCASE"}) {
        Statement remove(db, sql, kSource);
        remove.BindText(1, table);
        remove.Run();
    }
}

void Catalog::AddTable(sqlite3* db, const TableDef& table)
{
    EnsureTables(db);
    int ordinal = 0;
    {
        // One past the highest: with 0, 1 and 4 stored the new table gets 5, and an empty
        // catalogue gives 0 through coalesce.
        Statement next(db, "SELECT coalesce(max(Ordinal) + 1, 0) FROM MSysDaoTables", kSource);
        next.Step();
        ordinal = int(next.ColumnInt(0));
    }
    WriteTableRows(db, table, ordinal);
    m_tables.push_back(table);
    ++m_generation;
}

void Catalog::ReplaceTable(sqlite3* db, const TableDef& table)
{
    int ordinal = 0;
    {
        // Read before the delete below removes the row, so the table keeps its place in the order
        // of Load.
        Statement current(db, "SELECT Ordinal FROM MSysDaoTables WHERE Name = ? COLLATE NOCASE", kSource);
        current.BindText(1, table.name);
        if (current.Step())
            ordinal = int(current.ColumnInt(0));
    }
    DeleteTableRows(db, table.name);
    WriteTableRows(db, table, ordinal);
    // The definition must carry the name already stored, because the ordinal lookup, the delete
    // and this assignment all go by it.
    if (TableDef* t = FindMutable(m_tables, table.name))
        *t = table;
    ++m_generation;
}

void Catalog::AddRelation(sqlite3* db, const RelationDef& relation)
{
    EnsureTables(db);
    Statement row(db,
                  "INSERT INTO MSysDaoRelations (Name, TableName, ForeignTableName, Attributes, FieldName,"
                  " ForeignFieldName) VALUES (?, ?, ?, ?, ?, ?)",
                  kSource);
    row.BindText(1, relation.name);
    row.BindText(2, relation.table);
    row.BindText(3, relation.foreignTable);
    row.BindInt(4, relation.attributes);
    row.BindText(5, relation.field);
    row.BindText(6, relation.foreignField);
    row.Run();
    m_relations.push_back(relation);
    ++m_generation;
}

void Catalog::RemoveRelation(sqlite3* db, std::string_view foreignTable, std::string_view name)
{
    const RelationDef* found = FindRelation(foreignTable, name);
    // An unknown relation changes nothing and leaves the generation alone.
    if (!found)
        return;
    Statement remove(db,
                     "DELETE FROM MSysDaoRelations WHERE Name = ? COLLATE NOCASE"
                     " AND TableName = ? COLLATE NOCASE AND ForeignTableName = ? COLLATE NOCASE",
                     kSource);
    // The stored names are bound instead of the arguments, because foreignTable may have matched
    // the other end.
    remove.BindText(1, found->name);
    remove.BindText(2, found->table);
    remove.BindText(3, found->foreignTable);
    remove.Run();
    // found points into m_relations, so its names are used before the erase; the pointer
    // difference gives its index.
    m_relations.erase(m_relations.begin() + (found - m_relations.data()));
    ++m_generation;
}

// Tries Orders$ByDate, then Orders$ByDate$2, Orders$ByDate$3 and so on until one is free. The name
// is not reserved, so the index has to be created before the next call for the same pair.
std::string Catalog::NewSqliteIndexName(sqlite3* db, std::string_view table, std::string_view index) const
{
    std::string base = std::string(table) + "$" + std::string(index);
    // No filter on type, since tables and indexes share one namespace in SQLite.
    Statement exists(db, "SELECT count(*) FROM sqlite_master WHERE name = ? COLLATE NOCASE", kSource);
    for (int n = 1;; ++n) {
        std::string candidate = n == 1 ? base : base + "$" + std::to_string(n);
        exists.BindText(1, candidate);
        exists.Step();
        bool used = exists.ColumnInt(0) > 0;
        // SQLite refuses new bindings on a statement that has been stepped and not reset, so the
        // reset comes before the next round.
        exists.Reset();
        if (!used)
            return candidate;
    }
}

} // namespace korvalin::dao
