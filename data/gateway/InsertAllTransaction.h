// The transaction around a container's InsertAll: the records go in together
// or not at all.
#pragma once

#include <functional>

class CDb;

namespace korvalin {

// Runs insertAll inside one transaction of the gateway's database and
// commits when it returns true. When it returns false or a DAO error occurs
// (shown with ShowDaoError), every row it wrote is rolled back, the
// modified flag is as before and the result is false. Without a gateway, or
// with the gateway closed, nothing runs and the result is false.
bool InsertAllInTransaction(CDb* db, const std::function<bool()>& insertAll);

} // namespace korvalin
