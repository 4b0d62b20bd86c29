// CFileDialogImport: the open dialog of the project import, with panel 157
// below the file list: "Datei-Info" shows what the chosen file holds. For a
// transfer file the check is the transfer-file reader: only a file it reads
// without a problem counts as valid.
// The caller reads m_bValid after DoModal; it is set when the panel closes,
// after OK and after Cancel. With the default extension "d66" the dialog is
// in levelling mode: every file is accepted and "Datei-Info" shows the first
// ten lines of the first selected file.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CFileDialog.h"

#include <string>

class CFileDialogImport : public CFileDialog {
public:
    CFileDialogImport(LPCTSTR defExt, LPCTSTR fileName, LPCTSTR filter, LPCTSTR title, CWnd* parent);

    BOOL OnInitDialog() override;
    // The chosen file is a transfer file without problems; its project line into line.
    bool CheckFile(CString& line);

    CString m_strVorschau;
    bool m_bValid = false;
    bool m_bNivellement = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDateiInfo();
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    CString m_title;
};

namespace korvalin::transfer {
// The preview of a valid transfer file's project line.
CString FormatImportPreview(const CString& projectLine);
// "Dateiinhalt:" and at most the first ten lines of the file, each with CR LF.
CString FormatLevellingPreview(const char* path);
inline constexpr const char kWrongFilePreview[] =
    "F A L S C H E    D A T E I  ! ! !\r\n\r\nDer ausgewählte Dateiname gehört zu\r\nkeiner Korvalin-Datei!";
// The whole file's bytes; false when it cannot be read.
bool ReadFileBytes(const char* path, std::string& bytes);
} // namespace korvalin::transfer
