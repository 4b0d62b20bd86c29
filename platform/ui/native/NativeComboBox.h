// The combo box: a QComboBox, editable unless CBS_DROPDOWNLIST. Items carry
// DWORD_PTR item data (0 until set). With CBS_SORT, CB_ADDSTRING inserts at
// the sorted place and returns that index: case-insensitive, accents count
// after the letters (DIN 5007), hyphens and apostrophes ignored; equal keys
// keep insertion order. CBN_SELCHANGE comes only from the user's pick in the
// list or by keyboard, never from CB_SETCURSEL or CB_SELECTSTRING.
#pragma once

#include "platform/ui/native/NativeWindow.h"

class QComboBox;
class QFocusEvent;

class NativeComboBox : public NativeWindow {
public:
    NativeComboBox(DWORD style, DWORD exStyle, int id, QWidget* parent);

    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override;
    CString Text() const override;
    void SetText(const CString& text) override;
    bool TakesFocus() const override { return true; }
    void SelectAllText() override;

    QComboBox* Combo() const { return m_combo; }
    int AddString(const CString& text);
    // Items from start + 1 on, wrapping; prefix or whole text, case-insensitive.
    int Find(int start, const CString& text, bool exact) const;

    // Called by the widget.
    void UserSelected();
    void FocusIn(QFocusEvent* event);
    void FocusOut(QFocusEvent* event);
    void DroppedDown(bool open);

private:
    void InsertItem(int index, const QString& text);

    QComboBox* m_combo = nullptr;
};

// The order of CBS_SORT and LBS_SORT lists: whether a sorts before b.
bool AfxListSortLess(const QString& a, const QString& b);
