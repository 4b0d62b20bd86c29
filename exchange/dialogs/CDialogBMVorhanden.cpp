// The name-conflict and rename dialogs of the import.
#include "exchange/dialogs/CDialogBMVorhanden.h"

#include "exchange/TransferImport.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "res/resource.h"

namespace {

// Two modal dialogs settle a name conflict. Each button of the first stores its choice in
// m_nResult before EndDialog, because DoModal returns IDOK for both renaming and replacing.
// Renaming opens the second dialog on top and takes its name over only after IDOK. Backing out of
// it, or answering No to the replace question, leaves the conflict dialog open for another choice.
constexpr const char kReplaceQuestion[] =
    "V O R S I C H T   ! ! !\n\nVor dem Import der neuen Baumaßnahme wird die vorhandene\nBaumaßnahme komplett aus "
    "der Datenbank gelöscht!\nAlle Daten der vorhandenen Baumaßnahme gehen dabei verloren!\n\nSind sie damit "
    "einverstanden?\n";
constexpr const char kSameNameMessage[] =
    "Der Name der zu importierenden Baumaßnahme muss sich\nvom Namen der vorhandenen Baumaßnahme unterscheiden!";

} // namespace

BEGIN_MESSAGE_MAP(CDialogBMVorhanden, CDialog)
    ON_BN_CLICKED(IDC_KONFLIKT_UMBENENNEN, &CDialogBMVorhanden::OnUmbenennen)
    ON_BN_CLICKED(IDC_KONFLIKT_ERSETZEN, &CDialogBMVorhanden::OnErsetzen)
    ON_BN_CLICKED(IDC_KONFLIKT_ABBRECHEN, &CDialogBMVorhanden::OnAbbrechen)
END_MESSAGE_MAP()

CDialogBMVorhanden::CDialogBMVorhanden(CWnd* pParent) : CDialog(IDD_BM_VORHANDEN, pParent) {}

void CDialogBMVorhanden::OnUmbenennen()
{
    CDialogBMUmbenennen rename(this);
    // Both fields start with the conflicting name, so OK without an edit fails the comparison in
    // CDialogBMUmbenennen::OnOK and the user has to change the text.
    rename.m_strNeu = m_strName;
    rename.m_strVorhanden = m_strName;
    if (rename.DoModal() != IDOK)
        return;
    m_strName = rename.m_strNeu;
    m_nResult = korvalin::transfer::CONFLICT_RENAME;
    EndDialog(IDOK);
}

void CDialogBMVorhanden::OnErsetzen()
{
    if (AfxMessageBox(kReplaceQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_nResult = korvalin::transfer::CONFLICT_REPLACE;
    EndDialog(IDOK);
}

void CDialogBMVorhanden::OnAbbrechen()
{
    m_nResult = korvalin::transfer::CONFLICT_CANCEL;
    EndDialog(IDCANCEL);
}

void CDialogBMVorhanden::OnCancel()
{
    // Without this line, closing by Escape would leave m_nResult at its initial -1, which is none
    // of the three results.
    m_nResult = korvalin::transfer::CONFLICT_CANCEL;
    CDialog::OnCancel();
}

CDialogBMUmbenennen::CDialogBMUmbenennen(CWnd* pParent) : CDialog(IDD_BM_UMBENENNEN, pParent) {}

void CDialogBMUmbenennen::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_UMBENENNEN_VORHANDEN, m_strVorhanden);
    DDX_Text(pDX, IDC_UMBENENNEN_NEU, m_strNeu);
}

void CDialogBMUmbenennen::OnOK()
{
    // The typed text has to reach m_strNeu before the comparison, which would otherwise see the
    // name set before DoModal.
    if (!UpdateData(TRUE))
        return;
    if (m_strNeu == m_strVorhanden) {
        AfxMessageBox(kSameNameMessage, MB_OK);
        return;
    }
    EndDialog(IDOK);
}
