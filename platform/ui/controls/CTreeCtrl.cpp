/*
 * Defines the run-time class data by which a CTreeCtrl is recognised.
 */
#include "platform/ui/controls/CTreeCtrl.h"

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
