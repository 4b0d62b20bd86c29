// Fixed-width names of the Windows API types the program is written against.
// LONG and BOOL are 32-bit; C++ long is 64-bit on Linux and must never stand in.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int32_t;
using LONG = int32_t;
using INT = int32_t;
using UINT = uint32_t;
using DWORD = uint32_t;
using SHORT = int16_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using LONGLONG = int64_t;
using ULONGLONG = uint64_t;
using DWORD_PTR = uintptr_t;
using UINT_PTR = uintptr_t;
using INT_PTR = intptr_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;
using TCHAR = char;
using LPCTSTR = const char*;
using LPCSTR = const char*;
using LPTSTR = char*;
using LPSTR = char*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(uint8_t(r)) | (COLORREF(uint8_t(g)) << 8) | (COLORREF(uint8_t(b)) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return BYTE(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return BYTE((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return BYTE((c >> 16) & 0xFF); }
constexpr COLORREF CLR_DEFAULT = 0xFF000000u;

// Opaque list position, as MFC's lists hand it out.
struct __POSITION;
using POSITION = __POSITION*;
