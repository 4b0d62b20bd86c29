// The schema version check that CDb::Open runs on the freshly opened
// database before any table object exists, and the reading of the stored
// version it starts from.
#pragma once

#include "platform/core/CString.h"

class CDaoDatabase;
class CDb;

namespace korvalin {

enum class SchemaCheck {
    Current,  // current, or upgraded in place: opening goes on
    Declined, // the user declined the upgrade: opening ends without a message
    Failed,   // unreadable, unknown or failed: opening ends with "Fehler bei Update!"
};

// VersNr of the first row of table Version; false when the table has no
// row. DAO errors (no table Version) pass to the caller.
bool ReadSchemaVersion(CDaoDatabase& database, CString& version);

// Decides on the stored version of db's open database and upgrades it when
// the user agrees; an upgrade, successful or not, sets db.m_bModified.
SchemaCheck CheckSchemaVersion(CDb& db, bool versionRead, const CString& version);

} // namespace korvalin
