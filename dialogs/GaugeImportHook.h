// The gauge-file import as the work-item editor reaches it: the import lives
// in a library above the editor, so the program installs it here at start-up
// (as it installs the message-box service).
#pragma once

class CBauleistung;
class CDb;

// Runs the import into the saved work item; false when nothing was imported.
using GaugeImportFunction = bool (*)(CDb& db, CBauleistung& work);

void SetGaugeImport(GaugeImportFunction function);
// The installed import; false without one.
bool RunGaugeImport(CDb& db, CBauleistung& work);
