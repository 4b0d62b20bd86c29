// Installs the update dialog CDialogUpdate as the window through which the
// opening of an outdated database asks and upgrades. The program calls it at
// start-up, before the first database is opened.
#pragma once

namespace korvalin {

void InstallUpdateDialog();

} // namespace korvalin
