// The export's save dialog.
#include "exchange/dialogs/CFileDialogExport.h"

// Passes its arguments on to the common file dialog, then sets the window title and the text of
// the accept button.
CFileDialogExport::CFileDialogExport(BOOL bOpenFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags,
                                     LPCTSTR filter, CWnd* parent)
    : CFileDialog(bOpenFileDialog, defExt, fileName, flags, filter, parent, 0, TRUE)
{
    m_ofn.lpstrTitle = "Baumaßnahme exportieren";
    SetControlText(IDOK, "Exportieren");
}
