/*
 * Copies a text into a movable global block and passes it to the clipboard, which owns the block
 * once SetClipboardData has taken it.
 */
#include "app/CopyTextToClipboard.h"

#include "platform/ui/CWnd.h"
#include "platform/ui/Clipboard.h"

#include <cstring>

void CopyTextToClipboard(CWnd* owner, const char* text)
{
    if (!OpenClipboard(owner ? owner->GetSafeHwnd() : nullptr))
        return;
    EmptyClipboard();
    size_t length = text ? std::strlen(text) : 0;
    // One byte more than the text, for the closing zero; a null text allocates 1.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, length + 1);
    if (memory) {
        if (auto* bytes = static_cast<char*>(GlobalLock(memory))) {
            std::memcpy(bytes, text ? text : "", length);
            bytes[length] = '\0';
            GlobalUnlock(memory);
            SetClipboardData(CF_TEXT, memory);
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
}
