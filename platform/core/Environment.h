// The process environment and the immediate exit, as the Win32 calls give them.
#pragma once

#include "platform/core/Types.h"

// The length copied (without the NUL); the size needed, NUL included, when
// buf is too small; 0 when the variable is unset or empty. "USERNAME", which
// Linux logins rarely set, falls back to $USER and then to the login name.
DWORD GetEnvironmentVariableA(const char* name, char* buf, DWORD n);

// Ends the process at once: no destructors, no atexit handlers, no profile
// writes.
[[noreturn]] void ExitProcess(UINT code);
