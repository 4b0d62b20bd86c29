// CEditEx: an edit control whose left and right arrow keys, at the start
// resp. the end of its text, move the focus to the previous resp. next
// tab-stop control of the parent and select all of that control's text.
#pragma once

#include "platform/ui/controls/CEdit.h"

class CEditEx : public CEdit {
    DECLARE_DYNAMIC(CEditEx)
protected:
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()
};
