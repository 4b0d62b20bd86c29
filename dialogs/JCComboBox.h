// A combo box that can be locked (disabled and out of the tab order
// together), and the item-data functions the dialogs use on any combo box.
#pragma once

#include "platform/ui/controls/CComboBox.h"

class JCComboBox : public CComboBox {
public:
    // Locked: disabled and without WS_TABSTOP; unlocked: enabled with it.
    void SetLocked(bool locked);
    bool IsLocked() const { return m_bLocked; }

private:
    bool m_bLocked = false;
};

// Index of the first entry whose item data is value, else -1.
int ComboFindItemData(const CComboBox& combo, int value);
// Selects that entry and gives its index; -1 and the selection unchanged when none.
int ComboSelectItemData(CComboBox& combo, int value);
// Item data of the selected entry, -1 when nothing is selected.
int ComboGetSelectedItemData(const CComboBox& combo);
// Adds text (at the end, or at its sorted place) with value; its index.
int ComboAddStringWithData(CComboBox& combo, const char* text, int value);
