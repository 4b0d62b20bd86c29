// The in-use tests of the reference-data editors: one filtered query per
// referencing table, in the order of the table below; the first that finds a
// row decides. A used entry may not be deleted (some editors also lock its
// fields), since a later new entry would take the freed id and silently
// re-point the rows that still name it. DAO errors pass to the caller.
#pragma once

#include "platform/core/CString.h"

class CDb;

namespace korvalin {

// What a usage test found: where (0 = nowhere, else 1 + the index of the
// query that found a row) and the names of the rows found.
struct Usage {
    int where = 0;
    CString project;  // the project of the work item found, or the project found
    CString workItem; // the work item found
    int sheetNr = 0;  // LfdNr of the sheet found
    explicit operator bool() const { return where != 0; }
};

// Clients and contractors: work items, projects, billing areas; column is
// "Auftraggeber_ID" or "Auftragnehmer_ID".
Usage FindAddressUsage(CDb* db, const char* column, int id);
// Counter-poles: work items, then the five counter-pole columns of sheets.
Usage FindGegenpolUsage(CDb* db, int id);
// Gauge types: sheets, then work items.
Usage FindGeraetetypUsage(CDb* db, int id);
// ZTVT rule sets: work items, then the ZTV Asphalt rule sets that link them.
Usage FindZtvtUsage(CDb* db, int id);
// A row of [Bauleistung] with column = id (schemes, methods, QS numbers, TPD, ZTV Asphalt).
bool IsUsedByWorkItem(CDb* db, const char* column, int id);
// The defaults row names the place as the place of evaluation.
bool IsDefaultPlace(CDb* db, int id);

} // namespace korvalin
