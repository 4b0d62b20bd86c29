// Walks the text of a string resource field by field, split at one delimiter
// character (the tab-separated column headers of the lists).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// Invariants: 0 <= m_nPrevPos <= m_nPos; m_nPos is a character position and
// runs one past the text's length once the last field was returned. A '\0'
// delimiter never matches: the whole text is one field.
class FieldTokenizer {
public:
    FieldTokenizer(UINT resourceId, char delimiter);

    // Loads the resource text (empty when missing) and starts from the beginning.
    void SetText(UINT resourceId, char delimiter);
    // The next field ("" for an empty field); "" on every call after the last.
    CString Next();

private:
    int m_nPos = 0;
    int m_nPrevPos = 0;
    CString m_strText;
    char m_cDelimiter = '\t';
};
