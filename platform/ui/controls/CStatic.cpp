/*
 * Defines the run-time class data that lets a CStatic be recognised by type.
 */
#include "platform/ui/controls/CStatic.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
