// CBaumassnahmeExport: the command that writes the selected project into a
// transfer file. It asks for the file, collects the records from the
// database, formats them (TransferWriter) and saves the file in one go, so
// that a failed save leaves no partial file and an existing one unchanged.
#pragma once

#include "exchange/TransferCollect.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <memory>

class CDatei;
class CDb;

class CBaumassnahmeExport {
public:
    CBaumassnahmeExport();
    ~CBaumassnahmeExport();

    // False when no file was chosen; true otherwise, also after a failed save.
    bool Export(LONG projectId);
    // The chosen path, or empty when nothing is to be written.
    CString AskFileName();
    static void SanitizeFileName(CString& name);
    // Saves the file at its path; "Fehler beim Speichern der DB" when that fails.
    bool SaveFile(CDatei& file);

    void WriteBaumassnahme(CDatei& file);
    void WriteBauleistungen(CDatei& file);
    void WriteObjekte(CDatei& file);
    void WriteAbrBereiche(CDatei& file);
    void WriteMesspunkte(CDatei& file);
    void WriteAufmassblaetter(CDatei& file);
    void WriteMessungen(CDatei& file);

    CDb* m_pDb = nullptr;
    LONG m_nBaumassnahmeId = 0;

private:
    CString m_strPath;
    std::unique_ptr<korvalin::transfer::TransferCollector> m_collector;
};
