/*
 * Applies and records column widths by position, so RestoreColumns must run after the columns
 * exist, and a stored text fits only the same column order.
 */
#include "app/CPersListCtrl.h"

#include "data/text/NumberText.h"
#include "platform/ui/CWinApp.h"

IMPLEMENT_DYNAMIC(CPersListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CPersListCtrl, CListCtrl)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CPersListCtrl::RestoreColumns(const char* section, const char* key, const char* defaultText)
{
    m_strSection = section;
    m_strKey = key;
    CString stored = AfxGetApp()->GetProfileString(section, key, defaultText);
    int columns = GetHeaderCtrl()->GetItemCount();
    for (int i = 0; i < columns; ++i) {
        CString field;
        // "80;120;" sets columns 0 and 1; the field after the last semicolon is empty and stops
        // the loop.
        if (!AfxExtractSubString(field, stored, i, ';') || field.IsEmpty())
            break;
        SetColumnWidth(i, StrToInt(field));
    }
}

void CPersListCtrl::SaveColumns()
{
    if (m_strSection.IsEmpty() || m_strKey.IsEmpty())
        return;
    CString text;
    int columns = GetHeaderCtrl()->GetItemCount();
    for (int i = 0; i < columns; ++i) {
        CString width;
        width.Format("%d;", GetColumnWidth(i));
        text += width;
    }
    AfxGetApp()->WriteProfileString(m_strSection, m_strKey, text);
}

void CPersListCtrl::OnDestroy()
{
    // The header can be asked for its widths only while the window still exists, hence before the
    // base call.
    SaveColumns();
    CListCtrl::OnDestroy();
}
