// Reading the password line of cfg.dat.
#include "data/text/DbPasswort.h"

#include "data/text/CDatei.h"

CString ReadDbPasswort(const CString& programFolder)
{
    CDatei config;
    if (!config.Load(programFolder + "cfg.dat"))
        return CString();
    CString password = config.GetValue("db-passwort:");
    // GetValue keeps what follows the colon unchanged, so "db-passwort: x" arrives here as " x".
    password.Trim();
    return password;
}
