// The database password of the installation: the optional line
// "db-passwort:" of "cfg.dat", with blanks around the value ignored. Without
// it the database files are plain SQLite. The value is never shown or logged.
#pragma once

#include "platform/core/CString.h"

// From the cfg.dat of programFolder (which ends with a separator); "" when
// there is no such file or line.
CString ReadDbPasswort(const CString& programFolder);
