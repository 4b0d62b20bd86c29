// The outcome of the schema version check that CDb::Open runs on the freshly
// opened database before any table object exists.
#pragma once

namespace korvalin {

enum class SchemaCheck {
    Current,  // current, or upgraded in place: opening goes on
    Declined, // the user declined the upgrade: opening ends without a message
    Failed,   // unreadable, unknown or failed: opening ends with "Fehler bei Update!"
};

} // namespace korvalin
