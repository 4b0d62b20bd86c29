/*
 * Turns a parsed DELETE into one SQL statement and runs it inside a savepoint. A builder looks up
 * each table and column in the catalogue, writes the text and collects the integers to compare
 * with. DeleteRows then binds that list to the placeholders by position, so the text must be
 * complete before the list is read.
 */
#include "platform/dao/DaoDeleteRows.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoStatement.h"
#include "platform/dao/DaoWriteFault.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace korvalin::dao {

namespace {

// SQL text from catalogue names and placeholders; the integers go to values.
class WhereBuilder {
public:
    WhereBuilder(const Catalog& catalog, const char* source) : m_catalog(catalog), m_source(source) {}

    const TableDef& Table(const std::string& name) const
    {
        const TableDef* table = m_catalog.FindTable(name);
        if (!table)
            AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, m_source, name.c_str());
        return *table;
    }

    std::string Column(const TableDef& table, const std::string& name) const
    {
        const ColumnDef* column = table.FindColumn(name);
        if (!column)
            AfxThrowDaoException(AFX_DAO_ERROR_ITEM_NOT_FOUND, m_source, name.c_str());
        return QuoteIdentifier(column->name);
    }

    // Values are appended in the order their placeholders appear in the text. For A = 5, B IN
    // (SELECT C FROM T WHERE D <> 7), E = 9 the list is 5, 7, 9. Without tests the text is empty
    // and the statement takes every row.
    std::string Where(const TableDef& table, const std::vector<RowTest>& tests)
    {
        std::string sql;
        for (const RowTest& test : tests) {
            sql += sql.empty() ? " WHERE " : " AND ";
            sql += Column(table, test.column);
            switch (test.kind) {
            case RowTest::Kind::Equal:
            case RowTest::Kind::NotEqual:
                sql += test.kind == RowTest::Kind::Equal ? " = ?" : " <> ?";
                m_values.push_back(test.value);
                break;
            case RowTest::Kind::In:
            case RowTest::Kind::NotIn: {
                const TableDef& inner = Table(test.select->table);
                sql += test.kind == RowTest::Kind::In ? " IN (SELECT " : " NOT IN (SELECT ";
                sql += Column(inner, test.select->column) + " FROM " + QuoteIdentifier(inner.name);
                // The nested call adds to the same m_values, between the numbers of the outer
                // tests before and after it. Its own text starts empty, so it opens with WHERE
                // again.
                sql += Where(inner, test.select->where) + ")";
                break;
            }
            }
        }
        return sql;
    }

    const std::vector<int64_t>& Values() const { return m_values; }

private:
    const Catalog& m_catalog;
    const char* m_source;
    std::vector<int64_t> m_values;
};

} // namespace

void DeleteRows(sqlite3* db, const Catalog& catalog, const DeleteStatement& statement, const char* source)
{
    WhereBuilder builder(catalog, source);
    const TableDef& table = builder.Table(statement.rows.table);
    const std::string sql = "DELETE FROM " + QuoteIdentifier(table.name) + builder.Where(table, statement.rows.where);
    Statement remove(db, sql, source);
    for (size_t i = 0; i < builder.Values().size(); ++i)
        remove.BindInt(int(i) + 1, builder.Values()[i]);
    // A statement that removed rows is one write of the seam; when that write
    // is the one to fail, the savepoint takes its rows back.
    Savepoint savepoint(db, source);
    remove.Run();
    // sqlite3_changes reports the connection's latest INSERT, UPDATE or DELETE, so read it before
    // another one runs.
    if (sqlite3_changes(db) > 0)
        CountRowWrite(source);
    savepoint.Commit();
}

} // namespace korvalin::dao
