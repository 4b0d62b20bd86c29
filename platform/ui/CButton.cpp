/*
 * Supplies the runtime class data that places CButton under CWnd.
 */
#include "platform/ui/CButton.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
