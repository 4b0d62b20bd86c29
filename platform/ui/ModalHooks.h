// Hooks through which a test acts in modal dialogs instead of a person.
// While the dialog hook is set, CDialog::DoModal runs it once the dialog is
// shown (after OnInitDialog) in place of the modal loop; while the file
// dialog hook is set, CFileDialog::DoModal runs it in place of showing the
// dialog. The scripted drivers of the tests install them.
#pragma once

#include <functional>

class CDialog;
class CFileDialog;

using DialogModalHook = std::function<void(CDialog* dialog, int templateId)>;
using FileDialogModalHook = std::function<void(CFileDialog* dialog)>;

// An empty function removes the hook.
void AfxSetDialogModalHook(DialogModalHook hook);
const DialogModalHook& AfxDialogModalHook();

void AfxSetFileDialogModalHook(FileDialogModalHook hook);
const FileDialogModalHook& AfxFileDialogModalHook();
