// CTreeCtrl: a tree view ("SysTreeView32") as far as the program needs it:
// a window of that kind that layout code can recognise.
#pragma once

#include "platform/ui/CWnd.h"

class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
};
