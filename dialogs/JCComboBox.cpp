/*
 * Switches the lock flag, enabled state and tab stop in one call.
 */
#include "dialogs/JCComboBox.h"

void JCComboBox::SetLocked(bool locked)
{
    m_bLocked = locked;
    EnableWindow(locked ? FALSE : TRUE);
    if (locked)
        ModifyStyle(WS_TABSTOP, 0);
    else
        ModifyStyle(0, WS_TABSTOP);
}
