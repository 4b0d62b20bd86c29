// Writing a fresh database file with the current schema: every table with
// its indexes, the Version row ("4.3" of 18.11.2026), the one row of program
// defaults in Standard and the built-in rule sets.
#pragma once

#include "platform/core/CString.h"

namespace korvalin {

// Creates the file at path, keyed with password (SQLCipher) when it is not
// empty, else plain SQLite. An existing file is refused (DAO error 3204) and
// left alone; on any other failure the new file is removed. DAO errors throw
// CDaoException*.
void CreateFreshDatabase(const char* path, const CString& password);

} // namespace korvalin
