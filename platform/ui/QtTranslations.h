// Qt's own dialogs (print, print setup, file) speak German: the qtbase
// translations that Debian ships in qt6-translations-l10n.
#pragma once

// Installs the German Qt texts into the running application once; FALSE when
// the translation file cannot be read (Qt's dialogs then stay English).
bool AfxInstallQtGermanTranslations();
