/*
 * Keeps one process-wide commit callback for an open editor and takes it out of its slot before
 * running it.
 */
#include "platform/ui/PendingEdit.h"

#include "platform/ui/native/NativeWindow.h"

namespace {

struct Pending {
    const void* owner = nullptr;
    std::function<void()> commit;
};

Pending& Current()
{
    static Pending pending;
    return pending;
}

} // namespace

void AfxSetPendingEdit(const void* owner, std::function<void()> commit)
{
    Current() = Pending{owner, std::move(commit)};
}

void AfxClearPendingEdit(const void* owner)
{
    // An editor that closes late, after another one has registered, must not drop its successor's
    // callback.
    if (Current().owner == owner)
        Current() = Pending{};
}

void AfxCommitPendingEdit()
{
    // The slot is emptied before the callback runs, so a commit that leads back here does not run
    // twice, and a registration made during the commit survives.
    Pending pending = std::move(Current());
    Current() = Pending{};
    if (pending.commit)
        pending.commit();
}

void AfxCommitPendingEditBeforeCommand(WPARAM wParam, LPARAM lParam)
{
    if (!Current().commit)
        return;
    if (lParam != 0) {
        NativeWindow* control = NativeWindow::FromHandle(reinterpret_cast<HWND>(lParam));
        if (!control || control->Class() != ControlClass::Button || HIWORD(wParam) != BN_CLICKED)
            return;
    }
    AfxCommitPendingEdit();
}
