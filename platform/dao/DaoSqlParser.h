// Parser of the only SQL the layer accepts: the filters and sorts the
// program writes into m_strFilter/m_strSort, and the few schema statements
// its upgrade executes. Anything else is refused with CDaoException* (3075
// for a malformed text, 3129 for a statement of another kind); nothing is
// ever passed on as SQL text. Names are compared case-insensitively later.
#pragma once

#include "platform/core/Types.h"

#include <cstdint>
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

using SqlStatement =
    std::variant<CreateTableStatement, AlterColumnStatement, DropConstraintStatement, UpdateStatement>;

Filter ParseFilter(std::string_view text, const char* source);
Sort ParseSort(std::string_view text, const char* source);
SqlStatement ParseStatement(std::string_view text, const char* source);
// "[Table]" or "Table" (the default SQL of a recordset class).
std::string ParseTableReference(std::string_view text, const char* source);

} // namespace korvalin::dao
