// The import's open dialog with its preview panel.
#include "exchange/dialogs/CFileDialogImport.h"

#include "exchange/TransferReader.h"

#include "data/text/TextTokens.h"

#include "platform/core/CFile.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "res/resource.h"

#include <string>
#include <vector>

namespace korvalin::transfer {

// Turns the file chosen in the open dialog into preview text and decides at closing whether it is
// acceptable. For a transfer file, CheckFile passes the bytes from ReadFileBytes to the reader,
// and FormatImportPreview lays out the resulting project line. Levelling mode skips the check and
// shows decoded lines instead. The preview button and OnDestroy each read a transfer file anew, so
// m_bValid belongs to the path at closing and not to the last preview.
CString FormatImportPreview(const CString& projectLine)
{
    std::vector<CString> fields;
    std::string_view rest = projectLine.Str();
    // Empty fields keep their place, so the indexes below stay fixed: "A;;B" gives "A", "" and
    // "B". The last field has no semicolon after it, and substr with npos takes all that is left.
    for (;;) {
        const size_t semicolon = rest.find(';');
        fields.emplace_back(rest.substr(0, semicolon));
        if (semicolon == std::string_view::npos)
            break;
        rest.remove_prefix(semicolon + 1);
    }
    // An index past the end gives an empty text, so a short line still gets a preview. Unescaping
    // comes after the split, so a character it restores cannot act as a separator.
    auto field = [&](size_t i) {
        CString text = i < fields.size() ? fields[i] : CString();
        UnescapeTokens(text);
        return text;
    };
    CString preview = "Name: " + field(0) + "\r\n" + "AG: " + field(1) + "\r\n";
    // Fields 2 and 4 are indented second lines under AG and AN and are left out when empty, so no
    // blank line appears.
    if (!field(2).IsEmpty())
        preview += "    " + field(2) + "\r\n";
    preview += "AN: " + field(3) + "\r\n";
    if (!field(4).IsEmpty())
        preview += "    " + field(4) + "\r\n";
    if (!field(9).IsEmpty())
        preview += CString("\r\n") + "Bemerkungen:\r\n" + field(9);
    return preview;
}

bool ReadFileBytes(const char* path, std::string& bytes)
{
    bytes.clear();
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return false;
    try {
        char chunk[64 * 1024];
        for (UINT n; (n = file.Read(chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, n);
        file.Close();
    } catch (CException* e) {
        // The exception is caught by pointer and has to be freed with Delete. bytes may already
        // hold the part read before the failure, so callers must go by the return value.
        e->Delete();
        return false;
    }
    return true;
}

CString FormatLevellingPreview(const char* path)
{
    CString preview = "Dateiinhalt:\r\n";
    std::string bytes;
    // An unreadable file gives the heading alone, with no error message.
    if (!ReadFileBytes(path, bytes))
        return preview;
    const std::vector<CString> lines = DecodeTransferLines(bytes);
    for (size_t i = 0; i < lines.size() && i < 10; ++i)
        preview += lines[i] + "\r\n";
    return preview;
}

} // namespace korvalin::transfer

BEGIN_MESSAGE_MAP(CFileDialogImport, CFileDialog)
    ON_BN_CLICKED(IDC_IMP_DATEI_INFO, &CFileDialogImport::OnDateiInfo)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFileDialogImport::CFileDialogImport(LPCTSTR defExt, LPCTSTR fileName, LPCTSTR filter, LPCTSTR title, CWnd* parent)
    : CFileDialog(TRUE, defExt, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLETEMPLATE, filter, parent,
                  0, FALSE),
      m_bNivellement(CString(defExt) == "d66"), m_title(title)
{
    // m_ofn keeps only a pointer, so the text lives in m_title, which lasts as long as the dialog.
    m_ofn.lpstrTitle = m_title.GetString();
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_IMPORT_VORSCHAU);
}

void CFileDialogImport::DoDataExchange(CDataExchange* pDX)
{
    CFileDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_IMP_VORSCHAU, m_strVorschau);
}

BOOL CFileDialogImport::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    SetControlText(IDOK, "Importieren");
    return TRUE;
}

bool CFileDialogImport::CheckFile(CString& line)
{
    // In levelling mode the file is not opened and line stays as the caller passed it.
    if (m_bNivellement)
        return true;
    std::string bytes;
    if (!korvalin::transfer::ReadFileBytes(GetPathName(), bytes))
        return false;
    korvalin::transfer::TransferReadResult result = korvalin::transfer::ReadTransferFile(bytes);
    line = result.projectLine;
    return result.IsValid();
}

void CFileDialogImport::OnDateiInfo()
{
    if (m_bNivellement) {
        // The first selected file by its whole path, blanks included.
        POSITION pos = GetStartPosition();
        const CString first = pos ? GetNextPathName(pos) : GetPathName();
        m_strVorschau = korvalin::transfer::FormatLevellingPreview(first);
        UpdateData(FALSE);
        return;
    }
    CString line;
    // CheckFile is false for an unreadable file as well as for one with problems, so both show the
    // same wrong-file text.
    m_strVorschau = CheckFile(line) ? korvalin::transfer::FormatImportPreview(line)
                                    : CString(korvalin::transfer::kWrongFilePreview);
    UpdateData(FALSE);
}

void CFileDialogImport::OnDestroy()
{
    CString line;
    m_bValid = CheckFile(line);
}
