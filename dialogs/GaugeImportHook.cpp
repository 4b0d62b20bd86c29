// The installed gauge import.
#include "dialogs/GaugeImportHook.h"

namespace {
GaugeImportFunction g_import = nullptr;
}

void SetGaugeImport(GaugeImportFunction function)
{
    // A second call replaces the earlier import, and passing null leaves none installed again.
    g_import = function;
}

bool RunGaugeImport(CDb& db, CBauleistung& work)
{
    return g_import && g_import(db, work);
}
