// One semicolon-separated line of an import or transfer file, with readers of
// its fields (counted from 0; a field beyond the last reads as empty). The
// readers never fail: missing or empty fields give "", 0, false, the default,
// or leave the out-parameter as it was.
#pragma once

#include "platform/core/CString.h"

class TokenLine {
public:
    TokenLine();

    void SetTokenLine(const char* text);

    // The field with the text tokens unescaped; blanks kept.
    CString GetFieldString(int i) const;
    // Leading blanks, sign, digits, wrapping modulo 2^32; no digits give 0.
    int GetFieldInt(int i) const;
    int GetFieldIntRaw(int i) const;
    bool GetFieldBool(int i) const;
    // Trimmed; an empty field leaves out unchanged.
    void ReadFieldInt(int i, int& out) const;
    void ReadFieldFloat(int i, float& out) const;
    // Untrimmed; only an empty field gives the default.
    float GetFieldFloatOr(int i, float defaultValue) const;

private:
    CString Field(int i) const;

    CString m_strLine;
};
