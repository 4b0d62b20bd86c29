// Scripted file dialogs, a seam for tests: while started, a CFileDialog's
// DoModal runs the next queued script in place of showing the dialog. The
// script acts through the paths the dialog's own widgets take: a selected
// file reaches OnFileNameChange, accepting asks the overwrite question.
// A file dialog without a script, or left open, is a failure and cancels.
#pragma once

#include "platform/core/CString.h"

#include <functional>

class CFileDialog;

class FileDialogScript {
public:
    explicit FileDialogScript(CFileDialog* dialog) : m_dialog(dialog) {}

    CFileDialog* Dialog() const { return m_dialog; }
    CString Title() const;
    CString AcceptText() const;
    // The current file (a click in the list, or a typed name).
    void Select(const char* path);
    // OK with the current file, or with these paths (multi-selection).
    void Accept();
    void Accept(const std::vector<CString>& paths);
    void Cancel();
    bool IsOpen() const;

private:
    CFileDialog* m_dialog;
    CString m_current;
};

class FileDialogDriver {
public:
    using Script = std::function<void(FileDialogScript&)>;
    static void Start(std::function<void(const CString&)> onFailure);
    static void Stop();
    static bool Active();
    static void Expect(Script script);
    static void Run(CFileDialog* dialog);
};
