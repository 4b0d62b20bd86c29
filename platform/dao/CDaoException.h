// The database layer's exception: a DAO-style error number with a source
// ("DAO.Database", "DAO.Recordset", "DAO.TableDef") and a German description,
// thrown as a heap pointer and freed by the catcher with Delete().
#pragma once

#include "platform/core/CException.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

using SCODE = LONG;

struct CDaoErrorInfo {
    LONG m_lErrorCode = 0;
    CString m_strSource;
    CString m_strDescription;
    CString m_strHelpFile;
    LONG m_lHelpContext = 0;
};

// Error numbers of the legacy engine, so that messages look alike.
enum : LONG {
    AFX_DAO_ERROR_UPDATE_WITHOUT_EDIT = 3020,
    AFX_DAO_ERROR_NO_CURRENT_RECORD = 3021,
    AFX_DAO_ERROR_DUPLICATE_KEY = 3022,
    AFX_DAO_ERROR_FILE_NOT_FOUND = 3024,
    AFX_DAO_ERROR_WRONG_PASSWORD = 3031,
    AFX_DAO_ERROR_FILE_IN_USE = 3045,
    AFX_DAO_ERROR_SYNTAX = 3075,
    AFX_DAO_ERROR_TEXT_TOO_LONG = 3163,
    AFX_DAO_ERROR_FIELD_EXISTS = 3191,
    AFX_DAO_ERROR_NOT_SUPPORTED = 3251,
    AFX_DAO_ERROR_ITEM_NOT_FOUND = 3265,
    AFX_DAO_ERROR_CONSTRAINT_NOT_FOUND = 3371,
    AFX_DAO_ERROR_TYPE_MISMATCH = 3464,
    AFX_DAO_ERROR_INDEX_NOT_FOUND = 3800,
    AFX_DAO_ERROR_NUMERIC_OVERFLOW = 3349,
    AFX_DAO_ERROR_ENGINE = 3000,
    AFX_DAO_ERROR_TABLE_LOCKED = 3008,
    AFX_DAO_ERROR_TABLE_EXISTS = 3010,
    AFX_DAO_ERROR_DISK_FULL = 3026,
    AFX_DAO_ERROR_READ_ONLY = 3027,
    AFX_DAO_ERROR_INVALID_BOOKMARK = 3159,
    AFX_DAO_ERROR_RECORD_DELETED = 3167,
    AFX_DAO_ERROR_DATABASE_EXISTS = 3204,
    AFX_DAO_ERROR_INVALID_ARGUMENT = 3001,
    AFX_DAO_ERROR_NOT_OPEN = 3420,
    AFX_DAO_ERROR_INVALID_SQL = 3129,
    AFX_DAO_ERROR_NO_TRANSACTION = 3034,
    AFX_DAO_ERROR_INVALID_FIELD_TYPE = 3259,
    AFX_DAO_ERROR_PRIMARY_KEY_EXISTS = 3283,
    AFX_DAO_ERROR_INDEX_EXISTS = 3284,
};

class CDaoException : public CException {
    DECLARE_DYNAMIC(CDaoException)
public:
    CDaoException() = default;
    // Owns a fresh error info with the code's German description.
    CDaoException(LONG errorCode, const char* source, const char* detail = nullptr);
    ~CDaoException() override;
    CDaoException(const CDaoException&) = delete;
    CDaoException& operator=(const CDaoException&) = delete;

    CString GetErrorText() const override;

    CDaoErrorInfo* m_pErrorInfo = nullptr;
    SCODE m_scode = 0;
    int m_nAfxDaoError = 0;
};

// German description of a DAO error number ("Unbekannter Datenbankfehler." for others).
CString AfxDaoErrorDescription(LONG errorCode);

// Throws new CDaoException(errorCode, source, detail); detail, when given,
// is appended to the description (a table, column or index name).
[[noreturn]] void AfxThrowDaoException(LONG errorCode, const char* source, const char* detail = nullptr);
