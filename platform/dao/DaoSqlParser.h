// Parser of the only SQL the layer accepts: the filters and sorts the
// program writes into m_strFilter/m_strSort, the few schema statements
// its upgrade executes, and the DELETE of the cascades. Anything else is refused with CDaoException* (3075
// for a malformed text, 3129 for a statement of another kind); nothing is
// ever passed on as SQL text. Names are compared case-insensitively later.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace korvalin::dao {

// Filter: Column = <integer> [OR Column = <integer> ...].
struct FilterTerm {
    std::string column;
    int64_t value = 0;
};
using Filter = std::vector<FilterTerm>;

// Sort: Column [ASC|DESC] [, ...].
struct SortKey {
    std::string column;
    bool descending = false;
};
using Sort = std::vector<SortKey>;

struct ColumnSpec {
    std::string name;
    short type = 0;
    LONG size = 0;
    bool notNull = false;
    bool primaryKey = false;
    std::string constraintName;
};

// CREATE TABLE t (col type [(n)] [NOT NULL] [CONSTRAINT name] [PRIMARY KEY | UNIQUE], ...)
struct CreateTableStatement {
    std::string table;
    std::vector<ColumnSpec> columns;
};

// ALTER TABLE t ALTER COLUMN col type [(n)]
struct AlterColumnStatement {
    std::string table;
    ColumnSpec column;
};

// ALTER TABLE t DROP CONSTRAINT name
struct DropConstraintStatement {
    std::string table;
    std::string constraint;
};

// UPDATE t SET col = <integer> | <column>
struct UpdateStatement {
    std::string table;
    std::string column;
    std::optional<int64_t> value;
    std::string sourceColumn;
};

struct RowSelection;

// One test of a row: Column = n, Column <> n, Column [NOT] IN (SELECT ...).
struct RowTest {
    enum class Kind { Equal, NotEqual, In, NotIn };
    std::string column;
    Kind kind = Kind::Equal;
    int64_t value = 0;
    std::shared_ptr<const RowSelection> select; // In and NotIn only
};

// [SELECT column] FROM table WHERE test [AND test ...]
struct RowSelection {
    std::string table;
    std::string column; // empty in the DELETE itself
    std::vector<RowTest> where;
};

// DELETE FROM table WHERE test [AND test ...]
struct DeleteStatement {
    RowSelection rows;
};

using SqlStatement = std::variant<CreateTableStatement, AlterColumnStatement, DropConstraintStatement,
                                  UpdateStatement, DeleteStatement>;

Filter ParseFilter(std::string_view text, const char* source);
Sort ParseSort(std::string_view text, const char* source);
SqlStatement ParseStatement(std::string_view text, const char* source);
// "[Table]" or "Table" (the default SQL of a recordset class).
std::string ParseTableReference(std::string_view text, const char* source);

} // namespace korvalin::dao
