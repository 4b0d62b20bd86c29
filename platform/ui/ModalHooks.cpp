/*
 * Keeps one hook per kind of dialog in a function-local static, built at first use, so setting one
 * works even during static initialisation. The getters return the live slot, which the next set
 * overwrites.
 */
#include "platform/ui/ModalHooks.h"

namespace {

DialogModalHook& DialogHook()
{
    static DialogModalHook hook;
    return hook;
}

FileDialogModalHook& FileDialogHook()
{
    static FileDialogModalHook hook;
    return hook;
}

} // namespace

void AfxSetDialogModalHook(DialogModalHook hook) { DialogHook() = std::move(hook); }
const DialogModalHook& AfxDialogModalHook() { return DialogHook(); }

void AfxSetFileDialogModalHook(FileDialogModalHook hook) { FileDialogHook() = std::move(hook); }
const FileDialogModalHook& AfxFileDialogModalHook() { return FileDialogHook(); }
