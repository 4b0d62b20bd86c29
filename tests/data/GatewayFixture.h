// A gateway open on a fresh database of its own for each test, with helpers
// that empty, count and list the rows of a table behind the gateway's back,
// and the text of the DAO error box that a failed row write shows.
#pragma once

#include "data/gateway/CDb.h"
#include "tests/data/FreshDatabase.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/DaoWriteFault.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin::test {

// Every row of the table, removed through a short-lived dynaset.
template <typename Table>
void EmptyTable(CDb& db)
{
    Table table(&db.m_Database);
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext())
        table.Delete();
    table.Close();
}

// Rows of the table, all or those with column = value.
template <typename Table>
int CountRows(CDb& db, const char* column = nullptr, LONG value = 0)
{
    Table table(&db.m_Database);
    if (column)
        table.m_strFilter.Format("%s = %d", column, value);
    table.Open(dbOpenDynaset);
    int count = 0;
    for (; !table.IsEOF(); table.MoveNext())
        ++count;
    table.Close();
    return count;
}

class GatewayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_db.Open(m_fresh.Path().c_str(), ""));
        m_db.m_bModified = false;
    }
    void TearDown() override { korvalin::dao::FailNthRowWrite(0); }

    FreshDatabase m_fresh;
    CDb m_db;
};

// "DAO error <code>, SOURCE = <source>, DESCR = <description>"; a row write
// fails from DAO.Recordset, a DELETE statement from DAO.Database.
inline std::string DaoErrorBox(LONG code, const char* source = "DAO.Recordset")
{
    CString text;
    text.Format("DAO error %d, SOURCE = %s, DESCR = %s", code, source, AfxDaoErrorDescription(code));
    return text.Str();
}

} // namespace korvalin::test
