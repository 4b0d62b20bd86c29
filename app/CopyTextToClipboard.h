// Puts a text on the clipboard as CF_TEXT for the owner window.
#pragma once

class CWnd;

// Nothing happens when the clipboard cannot be opened; an empty text gives
// an empty CF_TEXT block (one zero byte).
void CopyTextToClipboard(CWnd* owner, const char* text);
