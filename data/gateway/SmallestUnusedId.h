// The smallest id not in use in a table: a dynaset sorted by the id column,
// walked with a candidate that starts at 0 and rises whenever a row holds
// it. Negative ids never match. DAO errors throw CDaoException*.
#pragma once

#include "platform/dao/CDaoRecordset.h"

namespace korvalin {

template <typename Table, typename GetId>
int SmallestUnusedId(CDaoDatabase* database, const char* idColumn, GetId getId)
{
    Table table(database);
    table.m_strSort = idColumn;
    table.Open(dbOpenDynaset);
    int candidate = 0;
    for (; !table.IsEOF(); table.MoveNext())
        if (int(getId(table)) == candidate)
            ++candidate;
    table.Close();
    return candidate;
}

} // namespace korvalin
