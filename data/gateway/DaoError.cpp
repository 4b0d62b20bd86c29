// DAO error texts. An exception without error info (or no exception at all)
// is shown with code -1 and empty texts, never dereferenced.
#include "data/gateway/DaoError.h"

#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoException.h"

void ShowDaoError(CDaoException* e)
{
    LONG code = -1;
    CString source;
    CString description;
    if (e && e->m_pErrorInfo) {
        code = e->m_pErrorInfo->m_lErrorCode;
        source = e->m_pErrorInfo->m_strSource;
        description = e->m_pErrorInfo->m_strDescription;
    }
    CString text;
    text.Format("DAO error %d, SOURCE = %s, DESCR = %s", code, source, description);
    AfxMessageBox(text, MB_OK);
}

CString FormatDaoException(CDaoException* e, const char* context)
{
    CString text;
    const char* what = context ? context : "";
    if (e && e->m_pErrorInfo)
        text.Format("%s: Error DAO %x: %s\nSrc: %s", what, e->m_pErrorInfo->m_lErrorCode,
                    e->m_pErrorInfo->m_strDescription, e->m_pErrorInfo->m_strSource);
    else
        text.Format("%s: Error DAO %x", what, e ? e->m_scode : SCODE(0));
    return text;
}
