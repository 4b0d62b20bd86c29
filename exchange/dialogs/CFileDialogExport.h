// The save dialogs of the exports: CFileDialogExport asks where a project's
// transfer file goes ("Baumaßnahme exportieren", accept button
// "Exportieren"); CFileDialogExcel is the plain file dialog of the text
// export of the evaluation, with the arguments its caller passes.
#pragma once

#include "platform/ui/CFileDialog.h"

class CFileDialogExport : public CFileDialog {
public:
    CFileDialogExport(BOOL bOpenFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                      CWnd* parent);
};

class CFileDialogExcel : public CFileDialog {
public:
    CFileDialogExcel(BOOL bOpenFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                     CWnd* parent)
        : CFileDialog(bOpenFileDialog, defExt, fileName, flags, filter, parent, 0, TRUE)
    {
    }
};
