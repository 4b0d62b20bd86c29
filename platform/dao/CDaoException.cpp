/*
 * Turns a DAO error number into a heap-allocated exception that carries a German message. Code in
 * the layer calls AfxThrowDaoException; the constructor then takes the text from a fixed table
 * through AfxDaoErrorDescription and adds the caller's detail. GetErrorText later returns that
 * stored text, so the message is settled at the throw and needs no open database.
 */
#include "platform/dao/CDaoException.h"

IMPLEMENT_DYNAMIC(CDaoException, CException)

namespace {

// Pairs an error number with its literal text; the literals live as long as the program, so the
// table owns nothing.
struct DaoErrorText {
    LONG code;
    const char* text;
};

// Searched by code, so the order of entries is free, but a code listed twice would only ever show
// its first text. A new error number needs an entry here, or its message falls back to the general
// one.
const DaoErrorText kDaoErrorTexts[] = {
    {AFX_DAO_ERROR_ENGINE, "Fehler im Datenbankmodul."},
    {AFX_DAO_ERROR_UPDATE_WITHOUT_EDIT, "Aktualisierung ohne AddNew oder Edit."},
    {AFX_DAO_ERROR_NO_CURRENT_RECORD, "Kein aktueller Datensatz."},
    {AFX_DAO_ERROR_DUPLICATE_KEY,
     "Die Änderungen wurden nicht durchgeführt, weil sie doppelte Werte im Index oder Primärschlüssel erzeugen würden."},
    {AFX_DAO_ERROR_FILE_NOT_FOUND, "Die Datei wurde nicht gefunden."},
    {AFX_DAO_ERROR_WRONG_PASSWORD, "Ungültiges Kennwort oder keine gültige Datenbank."},
    {AFX_DAO_ERROR_FILE_IN_USE, "Die Datei wird bereits verwendet und kann nicht exklusiv geöffnet werden."},
    {AFX_DAO_ERROR_SYNTAX, "Syntaxfehler im Ausdruck."},
    {AFX_DAO_ERROR_TEXT_TOO_LONG, "Der Text ist zu lang für das Feld."},
    {AFX_DAO_ERROR_FIELD_EXISTS, "Das Feld ist bereits vorhanden."},
    {AFX_DAO_ERROR_NOT_SUPPORTED, "Der Vorgang wird für diesen Datensatzgruppentyp nicht unterstützt."},
    {AFX_DAO_ERROR_ITEM_NOT_FOUND, "Das Element wurde in der Auflistung nicht gefunden."},
    {AFX_DAO_ERROR_NUMERIC_OVERFLOW, "Numerischer Feldüberlauf."},
    {AFX_DAO_ERROR_CONSTRAINT_NOT_FOUND, "Die Einschränkung wurde nicht gefunden."},
    {AFX_DAO_ERROR_TYPE_MISMATCH, "Datentypen im Kriterienausdruck unverträglich."},
    {AFX_DAO_ERROR_INDEX_NOT_FOUND, "Der Index wurde nicht gefunden."},
    {AFX_DAO_ERROR_INVALID_ARGUMENT, "Ungültiges Argument."},
    {AFX_DAO_ERROR_TABLE_LOCKED, "Die Tabelle ist gesperrt."},
    {AFX_DAO_ERROR_TABLE_EXISTS, "Die Tabelle ist bereits vorhanden."},
    {AFX_DAO_ERROR_DISK_FULL, "Nicht genügend Speicherplatz auf dem Datenträger."},
    {AFX_DAO_ERROR_READ_ONLY, "Aktualisieren nicht möglich. Die Datenbank ist schreibgeschützt."},
    {AFX_DAO_ERROR_INVALID_BOOKMARK, "Keine gültige Textmarke."},
    {AFX_DAO_ERROR_RECORD_DELETED, "Der Datensatz ist gelöscht."},
    {AFX_DAO_ERROR_DATABASE_EXISTS, "Die Datenbank ist bereits vorhanden."},
    {AFX_DAO_ERROR_NOT_OPEN, "Das Objekt ist nicht geöffnet."},
    {AFX_DAO_ERROR_INVALID_SQL, "Ungültige SQL-Anweisung."},
    {AFX_DAO_ERROR_NO_TRANSACTION, "Commit oder Rollback ohne vorheriges BeginTrans."},
    {AFX_DAO_ERROR_INVALID_FIELD_TYPE, "Ungültiger Felddatentyp."},
    {AFX_DAO_ERROR_PRIMARY_KEY_EXISTS, "Es ist bereits ein Primärschlüssel vorhanden."},
    {AFX_DAO_ERROR_INDEX_EXISTS, "Der Index ist bereits vorhanden."},
};

// DAO's status codes: severity error, facility "control", the error number.
SCODE DaoStatusCode(LONG errorCode) { return SCODE(0x800A0000u | (uint32_t(errorCode) & 0xFFFFu)); }

} // namespace

// Scans linearly and returns the first match; an unlisted number gets the general text instead of
// failing.
CString AfxDaoErrorDescription(LONG errorCode)
{
    for (const DaoErrorText& entry : kDaoErrorTexts)
        if (entry.code == errorCode)
            return entry.text;
    return "Unbekannter Datenbankfehler.";
}

// The status code keeps the low 16 bits of the number: 3022 is 0x0BCE, which gives 0x800A0BCE.
CDaoException::CDaoException(LONG errorCode, const char* source, const char* detail)
    : m_pErrorInfo(new CDaoErrorInfo), m_scode(DaoStatusCode(errorCode))
{
    m_pErrorInfo->m_lErrorCode = errorCode;
    // A null source becomes an empty string.
    m_pErrorInfo->m_strSource = source ? source : "";
    m_pErrorInfo->m_strDescription = AfxDaoErrorDescription(errorCode);
    // Null and empty details are both skipped, so no empty brackets appear. With 3265 and the
    // detail "Kunde" the text ends in "nicht gefunden. (Kunde)".
    if (detail && *detail) {
        m_pErrorInfo->m_strDescription += " (";
        m_pErrorInfo->m_strDescription += detail;
        m_pErrorInfo->m_strDescription += ")";
    }
}

// The error info belongs to the exception, so a handler must take what it needs from it before
// calling Delete().
CDaoException::~CDaoException() { delete m_pErrorInfo; }

CString CDaoException::GetErrorText() const
{
    // A default-constructed exception has no error info; the message then shows just the status
    // code in hexadecimal.
    if (!m_pErrorInfo) {
        CString s;
        s.Format("Datenbankfehler %x.", m_scode);
        return s;
    }
    return m_pErrorInfo->m_strDescription;
}

void AfxThrowDaoException(LONG errorCode, const char* source, const char* detail)
{
    // Thrown as a pointer, so handlers must catch CDaoException* or a base pointer, not a
    // reference.
    throw new CDaoException(errorCode, source, detail);
}
