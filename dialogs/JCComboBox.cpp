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

int ComboFindItemData(const CComboBox& combo, int value)
{
    const int count = combo.GetCount();
    for (int i = 0; i < count; ++i)
        if (int(combo.GetItemData(i)) == value)
            return i;
    return -1;
}

int ComboSelectItemData(CComboBox& combo, int value)
{
    const int index = ComboFindItemData(combo, value);
    if (index >= 0)
        combo.SetCurSel(index);
    return index;
}

int ComboGetSelectedItemData(const CComboBox& combo)
{
    const int selected = combo.GetCurSel();
    return selected < 0 ? -1 : int(combo.GetItemData(selected));
}

int ComboAddStringWithData(CComboBox& combo, const char* text, int value)
{
    const int index = combo.AddString(text);
    if (index >= 0)
        combo.SetItemData(index, DWORD_PTR(intptr_t(value)));
    return index;
}
