// The current schema of the database file (version "4.3"): the 25 tables
// with their columns (DAO type, size, required flag, default text) and their
// indexes. Names, order and types of the columns come from the recordset
// classes' column lists; only what the bindings cannot say (text sizes,
// defaults, the stored type where it differs from the bound one, the
// indexes) is listed in Schema.cpp.
#pragma once

#include "platform/core/COleDateTime.h"
#include "platform/dao/CDaoFieldInfo.h"

#include <vector>

namespace korvalin {

inline constexpr const char* kSchemaVersion = "4.3";

// The date of schema version 4.3, 18.11.2026.
COleDateTime SchemaVersionDate();

// Every table in creation order, as CDaoDatabase::CreateTable takes it.
const std::vector<DaoTableDecl>& CurrentSchema();
// The table of that name (case-insensitive, as in Jet); nullptr when none.
const DaoTableDecl* FindTableDecl(const char* name);

} // namespace korvalin
