// The collation and the SQL function the layer adds to each connection:
// KORVALIN_DE (German text order) and korvalin_store(value, type, size), the
// conversion of a value into a column of a DAO type, used by UPDATE copies
// and table rebuilds.
#pragma once

struct sqlite3;

namespace korvalin::dao {

void RegisterLayerFunctions(sqlite3* db);

} // namespace korvalin::dao
