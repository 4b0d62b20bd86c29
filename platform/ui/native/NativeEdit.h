// The edit control: a QLineEdit, or with ES_MULTILINE a QPlainTextEdit whose
// text reads and writes with "\r\n" line breaks. EN_CHANGE comes from user
// edits and from SetWindowText of a single-line edit; EN_KILLFOCUS whenever
// the edit loses the focus, except to a popup (menu, combo list) and after
// its dialog ended. The text limit (EM_LIMITTEXT) holds typing and pasting
// only, and ES_NUMBER refuses typed non-digits.
#pragma once

#include "platform/ui/native/NativeWindow.h"

class QLineEdit;
class QPlainTextEdit;
class QFocusEvent;

class NativeEdit : public NativeWindow {
public:
    NativeEdit(DWORD style, DWORD exStyle, int id, QWidget* parent);

    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override;
    CString Text() const override;
    void SetText(const CString& text) override;
    bool TakesFocus() const override { return true; }
    void SelectAllText() override;

    bool IsMultiLine() const { return m_box != nullptr; }
    bool WantsReturn() const { return m_box && (Style() & ES_WANTRETURN); }
    // Characters; 0 = no limit.
    int Limit() const { return m_limit; }

    // Called by the widgets.
    void UserChanged();
    void FocusIn(QFocusEvent* event);
    void FocusOut(QFocusEvent* event);
    // Whether typed or pasted text may replace the current text.
    bool Accepts(const QString& before, const QString& after) const;

private:
    void SetReadOnly(bool readOnly);

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_box = nullptr;
    int m_limit = 0;
    bool m_settingText = false;
};
