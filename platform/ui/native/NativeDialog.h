// The dialog window: a top-level widget built from a template, with the
// dialog manager's keyboard (IsDialogMessage): Enter clicks the focused push
// button, else the default button when it is enabled (an Enter in an edit
// moves no focus); Escape is IDCANCEL even without a cancel button; Tab and
// Shift+Tab walk the visible, enabled WS_TABSTOP controls in template order;
// arrow keys move within a radio group; Alt and a caption's "&" letter
// clicks that button or focuses the control after that label. The close
// box is IDCANCEL too.
#pragma once

#include "platform/ui/native/NativeWindow.h"

class QEventLoop;

class NativeDialog : public NativeWindow {
public:
    NativeDialog(const DialogTemplate& dialog, QWidget* owner);
    // A form: the template's controls on a canvas inside a child window of
    // parentWidget with control id id. The canvas fills the window but is
    // never smaller than the template: a smaller window scrolls it.
    NativeDialog(const DialogTemplate& dialog, QWidget* parentWidget, int id);
    ~NativeDialog() override;

    QWidget* ClientWidget() const override { return m_client ? m_client : Widget(); }

    LRESULT Message(UINT msg, WPARAM wParam, LPARAM lParam) override;
    CString Text() const override;
    void SetText(const CString& text) override;

    int DefaultId() const { return m_defaultId; }
    // The keyboard of the dialog manager; TRUE when the key was handled.
    BOOL IsDialogMessage(const MSG& msg);
    // Focus to control as Tab gives it: an edit's text gets selected.
    void GotoControl(NativeWindow* control);
    NativeWindow* NextTabItem(NativeWindow* from, bool previous) const;

    // Shows the dialog and makes it the active window.
    void ShowModal();
    // Runs the event loop until EndModal.
    void RunModalLoop();
    void EndModal();
    // The user closed the window (close box, Alt+F4).
    void CloseRequested();

private:
    void Command(int id);
    BOOL Mnemonic(QChar key);
    BOOL ArrowInGroup(NativeWindow* focus, bool forward);

    void FindDefaultButton(const DialogTemplate& dialog);

    int m_defaultId = IDOK;
    QEventLoop* m_loop = nullptr;
    QWidget* m_client = nullptr;
};

// Routes key presses in the layer's windows to PreTranslateMessage of the
// focused control's CWnd and its parents, then to the control's
// ON_WM_KEYDOWN handler; installed once on the application.
void AfxInstallDialogKeyFilter();
