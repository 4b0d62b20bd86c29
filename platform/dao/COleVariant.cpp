/*
 * Builds variants from a long or a bookmark row and compares them by tag and value.
 */
#include "platform/dao/COleVariant.h"

COleVariant::COleVariant(long v, VARTYPE type) : vt(type)
{
    // The casts keep the low bits: 70000 as VT_I2 becomes 4464.
    if (type == VT_I2)
        iVal = short(v);
    else if (type == VT_UI1)
        bVal = BYTE(v);
    else {
        // A type other than VT_I2 and VT_UI1 is replaced by VT_I4.
        vt = VT_I4;
        lVal = int32_t(v);
    }
}

COleVariant COleVariant::FromBookmark(int64_t row)
{
    COleVariant v;
    v.vt = VT_BOOKMARK;
    v.m_bookmark = row;
    return v;
}

bool operator==(const COleVariant& a, const COleVariant& b)
{
    // Nothing is converted: a VT_I2 of 5 differs from a VT_I4 of 5.
    if (a.vt != b.vt)
        return false;
    switch (a.vt) {
    case VT_EMPTY: return true;
    case VT_I2: return a.iVal == b.iVal;
    case VT_I4: return a.lVal == b.lVal;
    case VT_UI1: return a.bVal == b.bVal;
    case VT_R4: return a.fltVal == b.fltVal;
    case VT_R8: return a.dblVal == b.dblVal;
    case VT_BOOL: return a.boolVal == b.boolVal;
    case VT_BSTR: return a.m_strText == b.m_strText;
    case VT_BOOKMARK: return a.m_bookmark == b.m_bookmark;
    default: return false;
    }
}
