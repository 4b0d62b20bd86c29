// The version check. Until the upgrade steps exist only the current schema
// opens; any other stored version counts as a failed update.
#include "data/SchemaCheck.h"

#include "data/CTable_Version.h"
#include "data/Schema.h"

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

SchemaCheck CheckSchemaVersion(CDb&, bool versionRead, const CString& version)
{
    return versionRead && version == kSchemaVersion ? SchemaCheck::Current : SchemaCheck::Failed;
}

} // namespace korvalin
