// The DELETE statement of CDaoDatabase::Execute: the rows of one table that
// pass every test, where a test compares a column with an integer or looks
// it up in the column of rows selected the same way. Atomic; for the
// write-fault seam one row write however many rows it removes, none when it
// removes none.
#pragma once

#include "platform/dao/DaoCatalog.h"
#include "platform/dao/DaoSqlParser.h"

struct sqlite3;

namespace korvalin::dao {

// Unknown tables or columns throw 3265 and delete nothing.
void DeleteRows(sqlite3* db, const Catalog& catalog, const DeleteStatement& statement, const char* source);

} // namespace korvalin::dao
