/*
 * Moves a character cursor through a resource text, each Next cutting out the part up to the
 * following delimiter, until SetText starts over.
 */
#include "data/text/FieldTokenizer.h"

FieldTokenizer::FieldTokenizer(UINT resourceId, char delimiter) { SetText(resourceId, delimiter); }

void FieldTokenizer::SetText(UINT resourceId, char delimiter)
{
    m_strText.LoadString(resourceId);
    m_cDelimiter = delimiter;
    m_nPos = 0;
    m_nPrevPos = 0;
}

CString FieldTokenizer::Next()
{
    int length = m_strText.GetLength();
    if (m_nPos > length)
        return CString();
    int end = -1;
    if (m_cDelimiter != '\0')
        end = m_strText.Find(CString(char32_t(static_cast<unsigned char>(m_cDelimiter))), m_nPos);
    if (end < 0)
        end = length;
    CString field = m_strText.Mid(m_nPos, end - m_nPos);
    m_nPrevPos = m_nPos;
    // After a trailing delimiter this equals the length, so one last empty field still follows;
    // after the final field it is length + 1.
    m_nPos = end + 1;
    return field;
}
