// The forward scan's statement and the shared WHERE / ORDER BY text.
#include "platform/dao/DaoForwardScan.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoCollation.h"
#include "platform/dao/DaoConvert.h"

#include <algorithm>
#include <vector>

namespace korvalin::dao {

std::string OrderExpression(const ColumnDef& column)
{
    std::string expression = QuoteIdentifier(column.name);
    // CREATE TABLE declares no collation for the columns, so the term has to name it; otherwise
    // SQLite would compare the texts by their bytes.
    if (IsTextType(column.type))
        expression += std::string(" COLLATE ") + kGermanCollation;
    return expression;
}

// Filter values stay out of the text, one placeholder per term in filter order, so a filter with
// other values gives the same text and ForwardScan::Start can keep its statement. Filter A, B with
// sort C descending and primary key C, A gives WHERE A = ? OR B = ? ORDER BY C DESC, A, rowid.
std::string FilterAndOrderSql(const TableDef& table, const Filter& filter, const Sort& sort, const char* source)
{
    std::string sql;
    for (size_t i = 0; i < filter.size(); ++i) {
        const ColumnDef* column = table.FindColumn(filter[i].column);
        if (!column)
            AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, source, filter[i].column.c_str());
        sql += (i ? " OR " : " WHERE ") + QuoteIdentifier(column->name) + " = ?";
    }
    // A column named again adds nothing to the order, but it keeps SQLite
    // from walking the index in that order and makes it sort the rows.
    std::vector<const ColumnDef*> ordered;
    std::string order;
    auto orderBy = [&](const ColumnDef& column, bool descending) {
        // Comparing addresses works because both loops look the columns up in the same table. The
        // first mention decides the direction.
        if (std::find(ordered.begin(), ordered.end(), &column) != ordered.end())
            return;
        ordered.push_back(&column);
        order += OrderExpression(column) + (descending ? " DESC, " : ", ");
    };
    for (const SortKey& key : sort) {
        const ColumnDef* column = table.FindColumn(key.column);
        if (!column)
            AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, source, key.column.c_str());
        orderBy(*column, key.descending);
    }
    if (const IndexDef* primary = table.PrimaryIndex())
        for (const std::string& column : primary->columns)
            orderBy(*table.FindColumn(column), false);
    // Each term ends in a comma, so rowid closes the list, even an empty one, and settles any
    // remaining tie.
    return sql + " ORDER BY " + order + "rowid";
}

void ForwardScan::Start(sqlite3* db, const std::string& sql, const Filter& filter, const char* source)
{
    // SQLite refuses new bindings on a statement that is still running, so it is reset first.
    Stop();
    if (sql != m_sql || !m_statement.IsPrepared()) {
        m_statement = Statement();
        // Cleared before preparing: if that throws, no text is left that could pass for a prepared
        // one.
        m_sql.clear();
        m_statement = Statement(db, sql, source);
        m_sql = sql;
    }
    for (size_t i = 0; i < filter.size(); ++i)
        m_statement.BindInt(int(i) + 1, filter[i].value);
    m_onRow = m_statement.Step();
    if (!m_onRow)
        m_statement.Reset();
}

bool ForwardScan::Next()
{
    // Without this test a call after the end would start the query over.
    if (!m_onRow)
        return false;
    m_onRow = false; // a failed step has reset the statement: the scan is over
    m_onRow = m_statement.Step();
    if (!m_onRow)
        m_statement.Reset();
    return m_onRow;
}

void ForwardScan::Stop()
{
    if (m_statement.IsPrepared())
        m_statement.Reset();
    m_onRow = false;
}

void ForwardScan::Clear()
{
    // Start compares only the text, not the database handle, so the statement must be dropped here
    // before a scan moves to another database.
    m_statement = Statement();
    m_sql.clear();
    m_onRow = false;
}

} // namespace korvalin::dao
