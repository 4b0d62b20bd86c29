// Schema changes on an open connection, each one atomic (a savepoint) and
// each keeping file and catalogue in step: creating a table with its
// indexes, appending a column with its default back-filled, changing a
// column's type by rebuilding the table (data, rowids, column order, index
// names and catalogue kept) or its column order, dropping a named relation or
// index, and the whole-column UPDATE of the upgrade.
#pragma once

#include "platform/dao/DaoCatalog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace korvalin::dao {

// Validates and creates the table; the indexes' SQLite names are assigned here.
void CreateTable(sqlite3* db, Catalog& catalog, TableDef table, const char* source);
void AddColumn(sqlite3* db, Catalog& catalog, std::string_view table, ColumnDef column, const char* source);
void AlterColumnType(sqlite3* db, Catalog& catalog, std::string_view table, std::string_view column, short type,
                     LONG size, const char* source);
void DropConstraint(sqlite3* db, Catalog& catalog, std::string_view table, std::string_view name,
                    const char* source);
// Rebuilds the table with its columns in the given order, which names every
// column once; data, rowids, indexes and catalogue kept.
void ReorderColumns(sqlite3* db, Catalog& catalog, std::string_view table, const std::vector<std::string>& order,
                    const char* source);
// UPDATE table SET column = value, or = sourceColumn when value is empty.
void UpdateColumn(sqlite3* db, Catalog& catalog, std::string_view table, std::string_view column,
                  std::optional<int64_t> value, std::string_view sourceColumn, const char* source);
void AddRelation(sqlite3* db, Catalog& catalog, const RelationDef& relation, const char* source);

} // namespace korvalin::dao
