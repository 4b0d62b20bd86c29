// CFileDialogImportMIT: the open dialog of the gauge-file import, with panel
// 172 below the file list: the preview of the chosen file or of one place's
// readings, and the place filter. The caller reads m_Punkte (with the
// selected flags) and m_bCheckOK after DoModal; at close the final path is
// checked and, when it is not the file parsed last, parsed for every place.
#pragma once

#include "exchange/MitFile.h"

#include "platform/core/CString.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/controls/CComboBox.h"

#include <vector>

class CFileDialogImportMIT : public CFileDialog {
public:
    CFileDialogImportMIT();

    BOOL OnInitDialog() override;
    // The current path is a gauge file; its first data line into line.
    bool CheckFile(CString& line);

    CArrayMITPkt m_Punkte;
    std::vector<CString> m_Orte;
    CString m_strVorschau;
    CString m_strOrt;
    bool m_bCheckOK = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFileNameChange() override;
    void OnVorschau();
    void OnOrtChanged();
    void OnDestroy();
    void FillOrtCombo();
    void FilterByOrt();

    DECLARE_MESSAGE_MAP()

private:
    // The file read; false when it cannot be opened.
    bool Read(korvalin::mit::MitReadResult& result);

    CComboBox m_ComboOrt;
    // The path whose points m_Punkte holds.
    CString m_strParsedPath;
};
