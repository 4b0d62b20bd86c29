// The upgrade dialog: the version check at initialisation, the question, and
// the upgrade under the status line.
#include "data/dialogs/CDialogUpdate.h"

#include "data/gateway/CDb.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "res/resource.h"

// Initialisation creates the session and checks the version; the Ja button later runs the upgrade
// on that same session. While it runs, the session reports back through ShowStatus. Declining and
// failing both end with IDCANCEL, so the caller needs m_bFailed as well to tell them apart.
BEGIN_MESSAGE_MAP(CDialogUpdate, CDialog)
    ON_BN_CLICKED(IDC_UPDATE_JA, &CDialogUpdate::OnButtonJa)
    ON_BN_CLICKED(IDC_UPDATE_NEIN, &CDialogUpdate::OnButtonNein)
END_MESSAGE_MAP()

CDialogUpdate::CDialogUpdate(CWnd* pParent) : CDialog(IDD_UPDATE, pParent) {}

CDialogUpdate::~CDialogUpdate() = default;

void CDialogUpdate::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_UPDATE_TEXT1, m_strText1);
    DDX_Text(pDX, IDC_UPDATE_STATUS, m_strStatus);
    DDX_Text(pDX, IDC_UPDATE_TEXT2, m_strText2);
}

BOOL CDialogUpdate::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bFailed = false;
    m_session = std::make_unique<korvalin::UpdateSession>(*m_pDb);
    const korvalin::VersionCheck check = m_session->CheckVersion();
    m_nVersion = m_session->VersionCode();
    if (check == korvalin::VersionCheck::Failed) {
        // Set before the dialog ends, because IDCANCEL alone would read as the user declining.
        m_bFailed = true;
        EndDialog(IDCANCEL);
    } else if (check == korvalin::VersionCheck::Current) {
        EndDialog(IDOK);
    }
    return TRUE;
}

void CDialogUpdate::ShowStatus(const CString& text)
{
    m_strStatus = text;
    UpdateData(FALSE);
    // Paints at once instead of waiting for the message loop, which the button handler holds up
    // while Run works.
    UpdateWindow();
}

void CDialogUpdate::OnButtonJa()
{
    for (int id : {IDC_UPDATE_JA, IDC_UPDATE_NEIN, IDC_UPDATE_TEXT1})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_UPDATE_STATUS)->ShowWindow(SW_SHOW);
    m_strText2 = "Update läuft. Bitte etwas Geduld...";
    UpdateData(FALSE);
    UpdateWindow();
    // A failed upgrade is rolled back and ends the opening.
    m_bFailed = !m_session->Run(*this);
    EndDialog(m_bFailed ? IDCANCEL : IDOK);
}

// m_bFailed is still false from the initialisation, so the caller takes this IDCANCEL as declined.
void CDialogUpdate::OnButtonNein() { EndDialog(IDCANCEL); }
