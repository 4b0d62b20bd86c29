// The clipboard in the Win32 manner, over QClipboard, for CF_TEXT only, and
// the movable global memory that carries its text. The program's text is
// its own (UTF-8, or Windows-1252 when not valid UTF-8) up to the
// terminating zero; read back, characters outside Windows-1252 become "?".
// Line ends pass as they are.
#pragma once

#include "platform/core/Types.h"
#include "platform/ui/WinMessages.h"

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
constexpr UINT CF_TEXT = 1;

HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
void* GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
size_t GlobalSize(HGLOBAL memory);
// NULL on success, as Windows answers.
HGLOBAL GlobalFree(HGLOBAL memory);

// FALSE when the clipboard is open already (for anyone in this process).
BOOL OpenClipboard(HWND owner);
BOOL EmptyClipboard();
// The clipboard takes the memory; its text up to the first zero becomes the clipboard's text.
HGLOBAL SetClipboardData(UINT format, HGLOBAL memory);
// NULL when there is no text; the memory stays the clipboard's.
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
BOOL CloseClipboard();
