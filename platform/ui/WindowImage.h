// Renders a window (a dialog, a view, the main frame) with its children to a
// PNG file, for a person to look at a layout; works under the offscreen
// platform too.
#pragma once

#include "platform/core/Types.h"

class CWnd;

// FALSE when the window has no widget or the file cannot be written.
BOOL AfxSaveWindowImage(const CWnd* window, const char* path);
