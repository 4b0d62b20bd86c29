/*
 * Defines the run-time class information of CTreeCtrl, derived from CWnd.
 */
#include "platform/ui/CTreeCtrl.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
