/*
 * Holds the run-time class records, the German user texts and the throw helpers of the exception
 * family. Each helper throws a new heap object by pointer, so the handler that catches it must end
 * it with Delete(). CUserException has no text of its own and falls back to the base text.
 */
#include "platform/core/CException.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

CString CException::GetErrorText() const { return "Unbekannter Fehler."; }

CString CMemoryException::GetErrorText() const { return "Nicht genügend Arbeitsspeicher."; }

CString CInvalidArgException::GetErrorText() const { return "Ungültiges Argument."; }

CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName ? fileName : "")
{
}

CString CFileException::GetErrorText() const
{
    // Indexed by m_cause, so the order must match the CFileException enum from none to endOfFile;
    // a cause added there needs its text at the same place here.
    static const char* const texts[] = {
        "Kein Fehler.",
        "Unbekannter Dateifehler.",
        "Datei nicht gefunden.",
        "Ungültiger Pfad.",
        "Zu viele offene Dateien.",
        "Zugriff verweigert.",
        "Ungültige Datei.",
        "Das aktuelle Verzeichnis kann nicht entfernt werden.",
        "Verzeichnis voll.",
        "Positionierfehler.",
        "Ein-/Ausgabefehler.",
        "Freigabeverletzung.",
        "Sperrverletzung.",
        "Datenträger voll.",
        "Dateiende erreicht.",
    };
    // A cause outside 0..14 must not index the table; -1 or 15 gives the text of genericException.
    const char* text = (m_cause >= 0 && m_cause <= endOfFile) ? texts[m_cause] : texts[genericException];
    if (m_strFileName.IsEmpty())
        return text;
    CString s;
    s.Format("%s\n%s", m_strFileName, text);
    return s;
}

void AfxThrowInvalidArgException() { throw new CInvalidArgException; }
void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowFileException(int cause, LONG osError, const char* fileName)
{
    throw new CFileException(cause, osError, fileName);
}
