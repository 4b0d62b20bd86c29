// Control helpers over the platform's window calls and combo-box messages.
#include "platform/ui/DialogHelpers.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/controls/CComboBox.h"
#include "platform/ui/native/NativeWindow.h"

#include "platform/core/MessageBox.h"

#include <cstdint>

// A null window and an id without a control both end as a null control, so callers may pass ids
// that a given template lacks.
void ShowDlgItem(CWnd* window, int id, int showCommand)
{
    CWnd* control = window ? window->GetDlgItem(id) : nullptr;
    if (control)
        control->ShowWindow(showCommand);
}

void EnableDlgItem(CWnd* dialog, int id, BOOL enable)
{
    CWnd* control = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!control)
        return;
    // Callers can pass a BOOL whose upper bytes are not meaningful: 0x100 has a zero low byte and
    // disables, 0x101 enables.
    const bool on = (enable & 0xFF) != 0;
    control->EnableWindow(on ? TRUE : FALSE);
    if (on)
        control->ModifyStyle(0, WS_TABSTOP);
    else
        control->ModifyStyle(WS_TABSTOP, 0);
}

void SetItemReadOnly(CWnd* dialog, int id, BOOL readOnly)
{
    CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!item)
        return;
    // Here the whole value counts, unlike in EnableDlgItem: a readOnly of 0x100 makes the edit
    // read-only.
    item->SendMessage(EM_SETREADONLY, WPARAM(readOnly));
    if (readOnly)
        item->ModifyStyle(WS_TABSTOP, 0);
    else
        item->ModifyStyle(0, WS_TABSTOP);
}

bool CommitFocusedEdit(CWnd* dialog)
{
    CWnd* focus = CWnd::GetFocus();
    // With no edit directly under the dialog focused there is nothing to commit, and the button
    // may go on.
    if (!focus || focus->GetParent() != dialog || !focus->Native() ||
        focus->Native()->Class() != ControlClass::Edit)
        return true;
    // SendMessage returns only after the dialog's handler has run, so a box shown by that handler
    // lies between the two readings of the serial.
    const UINT boxes = AfxMessageBoxSerial();
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(UINT(focus->GetDlgCtrlID()), EN_KILLFOCUS), LPARAM(focus->GetSafeHwnd()));
    return AfxMessageBoxSerial() == boxes;
}

void DDX_CBItemData(CDataExchange* pDX, int id, int& value)
{
    HWND combo = pDX->PrepareCtrl(id);
    if (pDX->m_bSaveAndValidate) {
        const int selected = int(SendMessageA(combo, CB_GETCURSEL));
        if (selected != CB_ERR)
            value = int(SendMessageA(combo, CB_GETITEMDATA, WPARAM(selected)));
        return;
    }
    const int count = int(SendMessageA(combo, CB_GETCOUNT));
    // With duplicate item data the lowest index wins, and the search stops there.
    for (int i = 0; i < count; ++i)
        if (int(SendMessageA(combo, CB_GETITEMDATA, WPARAM(i))) == value) {
            SendMessageA(combo, CB_SETCURSEL, WPARAM(i));
            return;
        }
}

void DDX_CBItemDataShort(CDataExchange* pDX, int id, short& value)
{
    // The copy starts from value, so a save without a selection writes the old number back. Item
    // data beyond 16 bits is cut: 70000 becomes 4464.
    int wide = value;
    DDX_CBItemData(pDX, id, wide);
    value = short(wide);
}

void DDX_CBItemDataUnsigned(CDataExchange* pDX, int id, unsigned& value)
{
    int wide = int(value);
    DDX_CBItemData(pDX, id, wide);
    // Item data 40000 is 0x9C40, read as -25536 and stored as 4294941760. This runs in both
    // directions, so loading normalises value too.
    value = unsigned(int(int16_t(uint16_t(unsigned(wide) & 0xFFFFu))));
}

void DDX_CBIndexUnsigned(CDataExchange* pDX, int id, unsigned& value)
{
    // An index of -1 survives the round trip as 4294967295, so callers compare with unsigned(-1).
    int index = int(value);
    DDX_CBIndex(pDX, id, index);
    value = unsigned(index);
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
    // An entry whose item data is itself -1 gives the same result as no selection.
    return selected < 0 ? -1 : int(combo.GetItemData(selected));
}

int ComboAddStringWithData(CComboBox& combo, const char* text, int value)
{
    const int index = combo.AddString(text);
    // The data must go to the index AddString returned, as a sorted box may insert anywhere; a
    // negative index means nothing was added. Going through intptr_t keeps the sign, so -1 reads
    // back as -1.
    if (index >= 0)
        combo.SetItemData(index, DWORD_PTR(intptr_t(value)));
    return index;
}
