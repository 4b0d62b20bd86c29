// CPersListCtrl: a report list whose column widths live in the profile, as
// one text of "%d;" per column under a section and a key. The widths are
// written when the window is destroyed; while section or key is empty
// nothing is written.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/controls/CListCtrl.h"

class CPersListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CPersListCtrl)
public:
    // Stores section and key and applies the stored widths up to the first
    // empty field.
    void RestoreColumns(const char* section, const char* key, const char* defaultText = "");
    void SaveColumns();
    // The widths are not written any more.
    void ForgetProfileKey() { m_strSection.Empty(); }

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strSection;
    CString m_strKey;
};
