// The user's locale as the program asks for it: only the decimal separator
// for display. The process numeric locale itself stays "C" (Qt sets LC_ALL
// from the environment at start; AfxResetNumericLocale undoes that for
// LC_NUMERIC), so no formatting or parsing depends on it.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

constexpr DWORD LOCALE_USER_DEFAULT = 0x0400;
constexpr DWORD LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr DWORD LOCALE_SDECIMAL = 0x000E;
constexpr DWORD LOCALE_NOUSEROVERRIDE = 0x80000000u;

// Text of the requested item with its terminating NUL: returns the bytes
// written including the NUL; with n = 0 the bytes needed (buf untouched);
// 0 when buf is too small, or for an unknown locale or item.
int GetLocaleInfoA(DWORD locale, DWORD type, char* buf, int n);

// The user's decimal separator: the override when one is set, else the one of
// QLocale::system(), read once.
CString AfxGetUserDecimalSeparator();
// Pins the separator (tests pin ","); nullptr goes back to the user's locale.
void AfxOverrideUserDecimalSeparator(const char* sep);

// Sets LC_NUMERIC back to "C".
void AfxResetNumericLocale();
