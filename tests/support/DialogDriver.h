// The modal-dialog driver, a seam for tests: a test queues, per dialog id, a
// script that runs when that dialog's DoModal has shown it (after
// OnInitDialog). The script acts as the user does, through the paths a click
// or a key takes: a click moves the focus first (EN_KILLFOCUS), then the
// button is clicked; keys go to the focused control through the dialog's
// PreTranslateMessage. While the driver is started, every DoModal needs a
// queued script; a dialog without one, or one its script leaves open, is a
// failure (reported to the handler) and ends with IDCANCEL.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/WinMessages.h"

#include <QString>

#include <functional>

class CDialog;
class NativeWindow;

class DialogScript {
public:
    explicit DialogScript(CDialog* dialog);

    CDialog* Dialog() const { return m_dialog; }
    // Whether the dialog is still open (EndDialog not called).
    bool IsOpen() const;

    // A mouse click on control id: focus to it (if it takes the focus), then
    // the click; nothing for a disabled or hidden control.
    void Click(int id);
    // A click into control id without pressing anything (edits, combos).
    void ClickInto(int id);
    enum Modifier : UINT { None = 0, Shift = 1, Control = 2, Alt = 4 };
    // A key press to the focused control (VK_RETURN, VK_ESCAPE, VK_TAB, ...).
    void Key(int virtualKey, UINT modifiers = None);
    // Typed characters to the focused control; "\n" is the Enter key.
    void Type(const char* text);
    // Click into the edit, select its text, delete it and type text.
    void Enter(int id, const char* text);
    // The user's pick of item index in the list of combo id.
    void Choose(int id, int index);
    // A click on row index of list view id: it becomes the only selected row.
    void ClickRow(int id, int index);
    // A click on the heading of column of list view id.
    void ClickColumn(int id, int column);

    CString Text(int id) const;
    // Id of the control with the focus, 0 when none.
    int FocusId() const;

private:
    NativeWindow* Find(int id) const;
    void SendKey(int qtKey, UINT modifiers, const QString& text);

    CDialog* m_dialog;
};

class DialogDriver {
public:
    using Script = std::function<void(DialogScript&)>;
    using FailureHandler = std::function<void(const CString&)>;

    // Starts scripted dialogs; failures go to onFailure.
    static void Start(FailureHandler onFailure);
    // Reports scripts that never ran and stops.
    static void Stop();
    static bool Active();
    // Queues a script for the next DoModal of dialogId.
    static void Expect(int dialogId, Script script);

    // Runs the queued script of the dialog; installed as the modal hook while started.
    static void Run(CDialog* dialog, int dialogId);
};
