#include "app/SingleInstanceGuard.h"

SingleInstanceGuard::~SingleInstanceGuard() = default;

BOOL SingleInstanceGuard::Create(UINT stringId)
{
    CString title;
    if (title.LoadString(stringId)) {
        int end = title.Find('\n');
        if (end >= 0)
            title = title.Left(end);
    } else {
        title.Empty();
    }
    m_strClassName = title + " Class";
    return TRUE;
}
