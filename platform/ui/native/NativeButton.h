// The button control in its kinds: push and default push button, check box
// (auto, manual, three-state), radio button (auto, manual) and group box.
// BN_CLICKED comes from the user only (click, Space, Enter through the
// dialog, BM_CLICK); BM_SETCHECK never sends it. An auto radio button checks
// itself and clears the other radio buttons of its WS_GROUP group.
#pragma once

#include "platform/ui/native/NativeWindow.h"

#include <vector>

class QAbstractButton;

class NativeButton : public NativeWindow {
public:
    NativeButton(DWORD style, DWORD exStyle, int id, QWidget* parent);

    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void SetText(const CString& text) override;
    bool TakesFocus() const override { return Type() != BS_GROUPBOX; }

    DWORD Type() const { return Style() & BS_TYPEMASK; }
    bool IsPushButton() const { return Type() == BS_PUSHBUTTON || Type() == BS_DEFPUSHBUTTON; }
    bool IsRadio() const { return Type() == BS_RADIOBUTTON || Type() == BS_AUTORADIOBUTTON; }
    // The user's click: the auto kinds change their state, then BN_CLICKED.
    void Click();
    // BS_ICON buttons show the icon in place of their caption.
    void SetIcon(const QPixmap& icon);

    // Called by the widgets.
    void NextCheckState();
    void Clicked();

private:
    void SetCheck(int state);
    int Check() const;

    QAbstractButton* m_button = nullptr;
};

// The radio buttons from first up to the next WS_GROUP control.
std::vector<NativeWindow*> AfxRadioGroupFrom(NativeWindow* first);
// The radio buttons of member's group: from the WS_GROUP control at or before it.
std::vector<NativeWindow*> AfxRadioGroupOf(NativeWindow* member);
