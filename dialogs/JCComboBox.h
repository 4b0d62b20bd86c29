// A combo box that can be locked (disabled and out of the tab order
// together); the item-data functions for any combo box are in DialogHelpers.
#pragma once

#include "platform/ui/DialogHelpers.h"
#include "platform/ui/controls/CComboBox.h"

class JCComboBox : public CComboBox {
public:
    // Locked: disabled and without WS_TABSTOP; unlocked: enabled with it.
    void SetLocked(bool locked);
    bool IsLocked() const { return m_bLocked; }

private:
    bool m_bLocked = false;
};
