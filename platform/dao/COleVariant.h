// The variant of the DAO interface: a tagged value used for Seek keys and for
// bookmarks. Only the kinds the program passes exist.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <cstdint>

using VARTYPE = unsigned short;

enum : VARTYPE {
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_UI1 = 17,
    VT_ARRAY = 0x2000,
};

// A bookmark: VT_ARRAY | VT_UI1, as DAO hands bookmarks out.
constexpr VARTYPE VT_BOOKMARK = VT_ARRAY | VT_UI1;

class COleVariant {
public:
    COleVariant() = default;
    COleVariant(short v) : vt(VT_I2), iVal(v) {}
    COleVariant(int32_t v) : vt(VT_I4), lVal(v) {}
    COleVariant(BYTE v) : vt(VT_UI1), bVal(v) {}
    COleVariant(float v) : vt(VT_R4), fltVal(v) {}
    COleVariant(double v) : vt(VT_R8), dblVal(v) {}
    COleVariant(const char* text) : vt(VT_BSTR), m_strText(text) {}
    COleVariant(const CString& text) : vt(VT_BSTR), m_strText(text) {}
    // MFC's (value, VT_I4) and (value, VT_I2) forms.
    COleVariant(long v, VARTYPE type = VT_I4);

    static COleVariant FromBookmark(int64_t row);
    bool IsBookmark() const { return vt == VT_BOOKMARK; }
    int64_t GetBookmarkRow() const { return m_bookmark; }

    void Clear() { *this = COleVariant(); }
    const CString& GetText() const { return m_strText; }

    friend bool operator==(const COleVariant& a, const COleVariant& b);
    friend bool operator!=(const COleVariant& a, const COleVariant& b) { return !(a == b); }

    VARTYPE vt = VT_EMPTY;
    union {
        short iVal;
        int32_t lVal;
        BYTE bVal;
        float fltVal;
        double dblVal = 0.0;
        short boolVal;
    };

private:
    CString m_strText;
    int64_t m_bookmark = 0;
};
