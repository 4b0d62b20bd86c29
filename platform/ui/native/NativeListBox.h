// The list box: a QListWidget with item data and LBS_SORT insertion.
// LBN_SELCHANGE (with LBS_NOTIFY) comes from the user's selection only.
#pragma once

#include "platform/ui/native/NativeWindow.h"

class QListWidget;

class NativeListBox : public NativeWindow {
public:
    NativeListBox(DWORD style, DWORD exStyle, int id, QWidget* parent);

    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool TakesFocus() const override { return true; }

private:
    int Find(int start, const CString& text, bool exact) const;
    void SetCurrent(int index);

    QListWidget* m_list = nullptr;
    bool m_programmatic = false;
};
