// Small helpers of the dialogs: showing and enabling a control by id (a
// disabled control also leaves the tab order, as a read-only edit does),
// committing the focused edit before a button acts, exchanging a combo
// box's selection as the item data of the selected entry instead of its
// index, and finding, selecting and adding entries by their item data.
#pragma once

#include "platform/core/Types.h"

class CComboBox;
class CDataExchange;
class CWnd;

// Shows or hides the child with the id; nothing when there is none.
void ShowDlgItem(CWnd* window, int id, int showCommand);
// Enables or disables the child with the id (only the low byte of enable
// counts) and sets or clears its WS_TABSTOP with it; nothing when there is none.
void EnableDlgItem(CWnd* dialog, int id, BOOL enable);
// Makes the edit read-only (out of the tab order) or writable (back in it).
void SetItemReadOnly(CWnd* dialog, int id, BOOL readOnly);
// Sends the focused edit's EN_KILLFOCUS to the dialog, as leaving the edit
// would: Enter reaches the default button without it. False when that
// leave handling showed a message box (it refused): the button then does
// nothing more, as the box swallows a click on the mouse path.
bool CommitFocusedEdit(CWnd* dialog);

// Saving: the item data of the selected entry, value unchanged without a
// selection. Loading: selects the first entry whose item data is value; no
// such entry leaves the selection as it is.
void DDX_CBItemData(CDataExchange* pDX, int id, int& value);
void DDX_CBItemDataShort(CDataExchange* pDX, int id, short& value);
// The result is kept as its low 16 bits read as a signed number.
void DDX_CBItemDataUnsigned(CDataExchange* pDX, int id, unsigned& value);
// The combo box's index exchange on an int copy of value.
void DDX_CBIndexUnsigned(CDataExchange* pDX, int id, unsigned& value);

// Index of the first entry whose item data is value, else -1.
int ComboFindItemData(const CComboBox& combo, int value);
// Selects that entry and gives its index; -1 and the selection unchanged when none.
int ComboSelectItemData(CComboBox& combo, int value);
// Item data of the selected entry, -1 when nothing is selected.
int ComboGetSelectedItemData(const CComboBox& combo);
// Adds text (at the end, or at its sorted place) with value; its index.
int ComboAddStringWithData(CComboBox& combo, const char* text, int value);
