// The gauge-file import after the work-item editor has saved its work item:
// the file dialog with preview and place filter, the check, and the import
// of the chosen places. InstallGaugeImport makes it the editor's import.
#pragma once

class CBauleistung;
class CDb;

// False when nothing was imported (cancelled, refused or no place chosen).
bool ImportMitDatei(CDb& db, CBauleistung& work);
void InstallGaugeImport();
