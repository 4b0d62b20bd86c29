/*
 * Defines the run-time class information of CStatic, derived from CWnd.
 */
#include "platform/ui/CStatic.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
