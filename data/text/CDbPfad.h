// The database-folder setting of the installation: the line "db-pfad:" of
// "cfg.dat" in the program folder, checked by writing a test file into the
// configured folder. GetProgramFolder is the folder of the running program.
#pragma once

#include "platform/core/CString.h"

// The folder of the program file with its trailing separator ('/' here);
// "" when the program's path cannot be read.
CString GetProgramFolder();

class CDbPfad {
public:
    CDbPfad();

    // Reads cfg.dat of the program folder; true when a folder is configured
    // and writable.
    bool Lese();
    // The same with cfg.dat read from programFolder (which ends with a separator).
    bool Lese(const CString& programFolder);

    // The configured folder without one trailing separator, also after a
    // failed write test.
    CString GetPfad() const { return m_strPfad; }
    // 1 when the configured folder failed the write test, else 0.
    int GetStatus() const { return m_nStatus; }

private:
    int m_nStatus = 0;
    CString m_strPfad;
};
