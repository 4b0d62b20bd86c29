// The gauge-file open dialog with its preview and place filter.
#include "exchange/dialogs/CFileDialogImportMIT.h"

#include "exchange/dialogs/CFileDialogImport.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "res/resource.h"

#include <string>

// Keeps the points, places and preview of one gauge file in step with the path chosen in the
// dialog. A new file name or the preview button parses the file and refills the place list;
// choosing a place then filters m_Punkte without reading the file again. At closing the file is
// read once more for m_bCheckOK, but its points replace the held ones only when the path differs
// from m_strParsedPath, so a place chosen for the same file keeps its selection.
BEGIN_MESSAGE_MAP(CFileDialogImportMIT, CFileDialog)
    ON_BN_CLICKED(IDC_MIT_VORSCHAU_BTN, &CFileDialogImportMIT::OnVorschau)
    ON_CBN_SELCHANGE(IDC_MIT_ORT, &CFileDialogImportMIT::OnOrtChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CFileDialogImportMIT::CFileDialogImportMIT()
    : CFileDialog(TRUE, "mit", "*.mit", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_ENABLETEMPLATE,
                  "Messwerte (*.mit)|*mit|Alle Dateien (*.*)|*.*||", nullptr, 0, FALSE)
{
    m_ofn.lpstrTitle = "MIT Daten importieren";
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_IMPORT_MIT);
}

void CFileDialogImportMIT::DoDataExchange(CDataExchange* pDX)
{
    CFileDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MIT_ORT, m_ComboOrt);
    DDX_Text(pDX, IDC_MIT_VORSCHAU, m_strVorschau);
    DDX_CBString(pDX, IDC_MIT_ORT, m_strOrt);
}

BOOL CFileDialogImportMIT::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    SetControlText(IDOK, "Importieren");
    FillOrtCombo();
    return TRUE;
}

bool CFileDialogImportMIT::Read(korvalin::mit::MitReadResult& result)
{
    std::string bytes;
    if (!korvalin::transfer::ReadFileBytes(GetPathName(), bytes))
        return false;
    result = korvalin::mit::ReadMitFile(bytes);
    return true;
}

bool CFileDialogImportMIT::CheckFile(CString& line)
{
    korvalin::mit::MitReadResult result;
    if (!Read(result))
        return false;
    // line is filled even when the file is not valid, so only the return value tells whether it
    // may be used.
    line = result.firstDataLine;
    return result.valid;
}

void CFileDialogImportMIT::OnFileNameChange()
{
    OnVorschau();
}

void CFileDialogImportMIT::OnVorschau()
{
    korvalin::mit::MitReadResult result;
    // A file that fails changes only the preview. m_Punkte, m_Orte and m_strParsedPath go on
    // describing the last file that parsed.
    if (!Read(result) || !result.valid) {
        m_strVorschau = korvalin::mit::kWrongFormatPreview;
        UpdateData(FALSE);
        return;
    }
    m_Punkte = result.points;
    m_Orte = result.places;
    m_strVorschau = result.preview;
    m_strParsedPath = GetPathName();
    FillOrtCombo();
    UpdateData(FALSE);
}

void CFileDialogImportMIT::FillOrtCombo()
{
    // The combo has no window until DDX_Control has bound it, and there is nothing to fill before
    // that.
    if (!m_ComboOrt.GetSafeHwnd())
        return;
    m_ComboOrt.ResetContent();
    m_strOrt = "alle Orte";
    // This entry has to stay first, because OnOrtChanged takes index 0 to mean every place.
    m_ComboOrt.AddString("alle Orte");
    for (const CString& place : m_Orte)
        m_ComboOrt.AddString(place);
    m_ComboOrt.EnableWindow(!m_Orte.empty());
}

void CFileDialogImportMIT::OnOrtChanged()
{
    const int selection = m_ComboOrt.GetCurSel();
    UpdateData(TRUE);
    // The filter takes an empty place for all of them, so the label is cleared for the call and
    // put back before UpdateData(FALSE) writes m_strOrt to the combo.
    if (selection == 0)
        m_strOrt.Empty();
    FilterByOrt();
    if (selection == 0)
        m_strOrt = "alle Orte";
    UpdateData(FALSE);
}

void CFileDialogImportMIT::FilterByOrt()
{
    m_strVorschau = korvalin::mit::FilterByOrt(m_Punkte, m_strOrt);
}

void CFileDialogImportMIT::OnDestroy()
{
    korvalin::mit::MitReadResult result;
    m_bCheckOK = Read(result) && result.valid;
    // A path typed or changed after the last parse: its own points, every place.
    if (m_bCheckOK && GetPathName() != m_strParsedPath) {
        m_Punkte = result.points;
        m_Orte = result.places;
        m_strParsedPath = GetPathName();
        // The returned preview is dropped, as the panel is closing; the call is made for the
        // selected flags in m_Punkte.
        korvalin::mit::FilterByOrt(m_Punkte, "");
    }
}
