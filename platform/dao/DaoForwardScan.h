// The one ordered statement behind a forward-only snapshot, and the WHERE and
// ORDER BY text that dynasets and snapshots share: the filter's terms joined
// by OR, the sort keys, then the primary key, then rowid, texts in German
// order. A scan steps its statement once per row and keeps it prepared
// across restarts with the same text (a Requery with another filter value
// only binds anew).
#pragma once

#include "platform/dao/DaoCatalog.h"
#include "platform/dao/DaoSqlParser.h"
#include "platform/dao/DaoStatement.h"

#include <string>

struct sqlite3;

namespace korvalin::dao {

// The column as an ORDER BY term: its quoted name, with the German collation for texts.
std::string OrderExpression(const ColumnDef& column);
// " WHERE ... ORDER BY ..., rowid" of the parsed filter and sort; an unknown column throws 3265.
std::string FilterAndOrderSql(const TableDef& table, const Filter& filter, const Sort& sort, const char* source);

class ForwardScan {
public:
    // Runs sql with the filter's values bound in order and steps to the
    // first row; prepares only when sql differs from the last run's.
    void Start(sqlite3* db, const std::string& sql, const Filter& filter, const char* source);
    // The next row; false at the end, where the statement is reset.
    bool Next();
    // Resets the statement (it stays prepared).
    void Stop();
    // Finalizes the statement (before its database closes).
    void Clear();

    bool IsOnRow() const { return m_onRow; }
    const Statement& Row() const { return m_statement; }

private:
    std::string m_sql;
    Statement m_statement;
    bool m_onRow = false;
};

} // namespace korvalin::dao
