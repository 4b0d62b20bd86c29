// The catalogue each database file carries beside its tables, because
// SQLite's own typing is too loose for DAO semantics: per table its columns
// in order with DAO type, size, attributes, required and allow-zero-length
// flags and default text; its indexes with their per-table Jet names, the
// unique SQLite names they map to, and their columns; and the named
// relations that DROP CONSTRAINT removes. It lives in the tables
// MSysDaoTables, MSysDaoColumns, MSysDaoIndexes and MSysDaoRelations and is
// held in memory while the database is open.
//
// Invariants:
// 1. The memory copy equals the file's catalogue after every completed
//    operation; a change is written to the file first (inside the caller's
//    savepoint) and put into memory only when the write succeeded.
// 2. Every catalogued table exists in the file with the same columns in the
//    same order, and every catalogued index exists under its SQLite name.
// 3. Names compare case-insensitively (ASCII), as in Jet; index names are
//    unique per table, SQLite names per file.
// 4. Generation() grows with every schema change, so that open recordsets
//    know to reread their column descriptions.
#pragma once

#include "platform/core/Types.h"

#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace korvalin::dao {

bool SameName(std::string_view a, std::string_view b);

struct ColumnDef {
    std::string name;
    short type = 0;
    LONG size = 0;
    LONG attributes = 0;
    bool required = false;
    bool allowZeroLength = false;
    std::string defaultValue;
};

struct IndexDef {
    std::string name;
    std::string sqliteName;
    std::vector<std::string> columns;
    bool primary = false;
    bool unique = false;
};

struct RelationDef {
    std::string name;
    std::string table;
    std::string foreignTable;
    LONG attributes = 0;
    std::string field;
    std::string foreignField;
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns;
    std::vector<IndexDef> indexes;

    const ColumnDef* FindColumn(std::string_view column) const;
    int ColumnIndex(std::string_view column) const;
    const IndexDef* FindIndex(std::string_view index) const;
    const IndexDef* PrimaryIndex() const;
};

class Catalog {
public:
    // Reads the catalogue of an open connection; a file without one has no tables.
    void Load(sqlite3* db);
    // Creates the empty catalogue tables of a new file.
    static void Initialize(sqlite3* db) { EnsureTables(db); }
    void Clear();

    const TableDef* FindTable(std::string_view table) const;
    const std::vector<TableDef>& Tables() const { return m_tables; }
    const RelationDef* FindRelation(std::string_view foreignTable, std::string_view name) const;
    const std::vector<RelationDef>& Relations() const { return m_relations; }
    unsigned Generation() const { return m_generation; }

    // Writers: the file first, then memory (invariant 1). The caller holds a savepoint.
    void AddTable(sqlite3* db, const TableDef& table);
    void ReplaceTable(sqlite3* db, const TableDef& table);
    void AddRelation(sqlite3* db, const RelationDef& relation);
    void RemoveRelation(sqlite3* db, std::string_view foreignTable, std::string_view name);

    // An SQLite index name for a Jet index of a table, unused in the file.
    std::string NewSqliteIndexName(sqlite3* db, std::string_view table, std::string_view index) const;

private:
    static void EnsureTables(sqlite3* db);
    static void WriteTableRows(sqlite3* db, const TableDef& table, int ordinal);
    static void DeleteTableRows(sqlite3* db, std::string_view table);

    std::vector<TableDef> m_tables;
    std::vector<RelationDef> m_relations;
    unsigned m_generation = 0;
};

} // namespace korvalin::dao
