/*
 * Keeps the line whole and cuts the wanted field out at each call, so every reader works on the
 * line last set. Only the string reader turns tokens back, and it does so after the split, so a
 * restored semicolon cannot be taken for a separator.
 */
#include "data/text/TokenLine.h"

#include "data/text/FieldText.h"
#include "data/text/NumberText.h"
#include "data/text/TextTokens.h"
#include "platform/core/CrtNumbers.h"

TokenLine::TokenLine() = default;

void TokenLine::SetTokenLine(const char* text) { m_strLine = text; }

CString TokenLine::Field(int i) const { return StrGetField(m_strLine, ";", i); }

CString TokenLine::GetFieldString(int i) const
{
    CString field = Field(i);
    UnescapeTokens(field);
    return field;
}

int TokenLine::GetFieldInt(int i) const { return AfxAtoi(Field(i)); }

int TokenLine::GetFieldIntRaw(int i) const { return StrToInt(Field(i)); }

bool TokenLine::GetFieldBool(int i) const { return StrToInt(Field(i)) != 0; }

void TokenLine::ReadFieldInt(int i, int& out) const
{
    CString field = Field(i);
    field.Trim();
    if (!field.IsEmpty())
        out = StrToInt(field);
}

void TokenLine::ReadFieldFloat(int i, float& out) const
{
    CString field = Field(i);
    field.Trim();
    if (!field.IsEmpty())
        out = float(StrToDouble(field));
}

float TokenLine::GetFieldFloatOr(int i, float defaultValue) const
{
    CString field = Field(i);
    // A field of one blank is not empty, so it reads as 0 and not as the default.
    return field.IsEmpty() ? defaultValue : float(StrToDouble(field));
}
