// The version check; the decision and the upgrade are RunSchemaUpdate's.
#include "data/SchemaCheck.h"

#include "data/CTable_Version.h"
#include "data/Schema.h"
#include "data/UpdateDialogService.h"

namespace korvalin {

bool ReadSchemaVersion(CDaoDatabase& database, CString& version)
{
    CTable_Version table(&database);
    table.Open();
    bool found = !table.IsEOF();
    if (found)
        version = table.VersNr;
    table.Close();
    return found;
}

SchemaCheck CheckSchemaVersion(CDb& db, bool, const CString&) { return RunSchemaUpdate(db); }

} // namespace korvalin
