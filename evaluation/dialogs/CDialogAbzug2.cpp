/*
 * Chooses the packages deducted by mean value and gives each an area; kPakete links controls,
 * members and record fields, so most steps are one loop over it. Set-up reads the record from the
 * database, the box and edit handlers keep the texts and the OK button in step, and Speichern
 * writes the record back whether the page is left forward or backward. m_pAuswertung must be set
 * before DoModal. The handlers fetch the controls with UpdateData(TRUE) before changing a member
 * and show the result with UpdateData(FALSE).
 */
#include "evaluation/dialogs/CDialogAbzug2.h"

#include "evaluation/CAuswertung.h"
#include "evaluation/dialogs/CDialogAbzug.h"
#include "evaluation/dialogs/CDialogAbzug3.h"
#include "platform/ui/DialogHelpers.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"
#include "data/text/NumberText.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

namespace {

// The five packages of the page: box, area edit, billing index, area field.
struct Paket {
    int box;
    int flaeche;
    // Position in the record's Mittel and the gateway's m_AbzugMittel; it is not the position in
    // kPakete.
    int index;
    // Pointers to members, applied with this->* or r.*, let one loop reach a different field for
    // each package.
    BOOL CDialogAbzug2::*checked;
    CString CDialogAbzug2::*text;
    float CAbzugsberechnung::*area;
};

// OnInitDialog pairs these entries by position with its available array, so both must keep the
// same order.
const Paket kPakete[5] = {
    {IDC_A2_MITTEL_TS1, IDC_A2_FLAECHE_TS1, ABR_TS, &CDialogAbzug2::m_bMittelTS1, &CDialogAbzug2::m_strFlaecheTS1,
     &CAbzugsberechnung::Flaeche_TS},
    {IDC_A2_MITTEL_TS2, IDC_A2_FLAECHE_TS2, ABR_TS2, &CDialogAbzug2::m_bMittelTS2, &CDialogAbzug2::m_strFlaecheTS2,
     &CAbzugsberechnung::Flaeche_TS2},
    {IDC_A2_MITTEL_BS, IDC_A2_FLAECHE_BS, ABR_BS, &CDialogAbzug2::m_bMittelBS, &CDialogAbzug2::m_strFlaecheBS,
     &CAbzugsberechnung::Flaeche_BS},
    {IDC_A2_MITTEL_DS, IDC_A2_FLAECHE_DS, ABR_DS, &CDialogAbzug2::m_bMittelDS, &CDialogAbzug2::m_strFlaecheDS,
     &CAbzugsberechnung::Flaeche_DS},
    {IDC_A2_MITTEL_DECKE, IDC_A2_FLAECHE_DECKE, ABR_DECKE, &CDialogAbzug2::m_bMittelDecke,
     &CDialogAbzug2::m_strFlaecheDecke, &CAbzugsberechnung::Flaeche_Decke},
};

} // namespace

BEGIN_MESSAGE_MAP(CDialogAbzug2, CDialog)
    ON_BN_CLICKED(IDC_ZURUECK, &CDialogAbzug2::OnZurueck)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_A2_MITTEL_TS1, IDC_A2_MITTEL_DECKE, &CDialogAbzug2::OnBox)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_A2_MITTEL_TS2, IDC_A2_MITTEL_TS2, &CDialogAbzug2::OnBox)
    ON_EN_KILLFOCUS(IDC_A2_GESAMTFLAECHE, &CDialogAbzug2::OnKillFocusGesamtflaeche)
    ON_EN_KILLFOCUS(IDC_A2_FLAECHE_TS1, &CDialogAbzug2::OnKillFocusFlaeche)
    ON_EN_KILLFOCUS(IDC_A2_FLAECHE_TS2, &CDialogAbzug2::OnKillFocusFlaeche)
    ON_EN_KILLFOCUS(IDC_A2_FLAECHE_BS, &CDialogAbzug2::OnKillFocusFlaeche)
    ON_EN_KILLFOCUS(IDC_A2_FLAECHE_DS, &CDialogAbzug2::OnKillFocusFlaeche)
    ON_EN_KILLFOCUS(IDC_A2_FLAECHE_DECKE, &CDialogAbzug2::OnKillFocusFlaeche)
END_MESSAGE_MAP()

CDialogAbzug2::CDialogAbzug2(CBauleistung* pBauleistung, BOOL bAutoWeiter, CWnd* pParent)
    : CDialog(IDD_ABZUG2, pParent), m_bAutoWeiter(bAutoWeiter ? 1 : 0), m_pBauleistung(pBauleistung)
{
}

void CDialogAbzug2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_A2_GESAMTFLAECHE, m_strGesamtflaeche);
    for (const Paket& p : kPakete) {
        DDX_Check(pDX, p.box, this->*p.checked);
        DDX_Text(pDX, p.flaeche, this->*p.text);
    }
}

BOOL CDialogAbzug2::OnInitDialog()
{
    m_pDb = korvalin::GetDb();
    CDialog::OnInitDialog();
    m_pAbzugsberechnung = &m_pAuswertung->Abzugsberechnung;
    // Reads the stored record again, so the page starts from what the previous page saved.
    m_pDb->GetCurrentAbzugsberechnung(*m_pAbzugsberechnung);

    const CBauleistung& b = *m_pBauleistung;
    const bool available[5] = {
        b.Tragschicht_ID != 0,
        b.Tragschicht2_ID != 0,
        b.Binderschicht_ID != 0 && !b.RuleVariantIs2(),
        b.Deckschicht_ID != 0,
        b.Binderschicht_ID != 0 && !b.UseBaustufenFaktor(),
    };
    for (int i = 0; i < 5; ++i) {
        const Paket& p = kPakete[i];
        EnableDlgItem(this, p.box, available[i]);
        // A selection in the record counts only while the work item has the layer and its rules
        // allow the package.
        this->*p.checked = available[i] && m_pAbzugsberechnung->Mittel[p.index] ? 1 : 0;
        BOOL readOnly = !(this->*p.checked);
        // For ZTV Asphalt without flag bit 0 the set-up leaves the BS area read-only even when its
        // box is checked.
        if (p.index == ABR_BS && b.IsZTVAsphalt() && !b.GetZtvaFlagBit0())
            readOnly = TRUE;
        SetItemReadOnly(this, p.flaeche, readOnly);
    }

    float total = m_pAbzugsberechnung->Flaeche_GesamtesLos;
    // For a lot of the by-area type its own area replaces the stored total: 5000 in the record and
    // 5200 in the lot give 5200. SetOkState locks the edit for this type.
    if (b.Baulos.IsTypNachFlaeche() && b.Baulos.BaulosM2 > 0.0f)
        total = b.Baulos.BaulosM2;
    if (total > 0.0f)
        m_strGesamtflaeche = FormatFixedText(total, 2);
    for (const Paket& p : kPakete)
        if (this->*p.checked && m_pAbzugsberechnung->*p.area > 0.0f)
            this->*p.text = FormatFixedText(m_pAbzugsberechnung->*p.area, 2);
    UpdateData(FALSE);
    SetOkState();
    if (m_bAutoWeiter)
        OnWeiter();
    return TRUE;
}

void CDialogAbzug2::SetOkState()
{
    bool any = false;
    bool complete = true;
    for (const Paket& p : kPakete) {
        if (!(this->*p.checked))
            continue;
        any = true;
        if ((this->*p.text).IsEmpty())
            complete = false;
    }
    EnableDlgItem(this, IDOK, any && complete);
    if (m_pBauleistung->Baulos.IsTypNachFlaeche())
        EnableDlgItem(this, IDC_A2_GESAMTFLAECHE, FALSE);
    // Set-up enables this box by the layer rules alone; with flag bit 0 it is disabled again here.
    if (m_pBauleistung->GetZtvaFlagBit0())
        EnableDlgItem(this, IDC_A2_MITTEL_DECKE, FALSE);
}

void CDialogAbzug2::OnBox(UINT id)
{
    UpdateData(TRUE);
    for (const Paket& p : kPakete) {
        if (p.box != int(id))
            continue;
        const bool checked = this->*p.checked;
        SetItemReadOnly(this, p.flaeche, !checked);
        // Checking takes over the total as a starting value; unchecking drops the area, even one
        // typed by hand.
        this->*p.text = checked ? m_strGesamtflaeche : CString();
    }
    SetOkState();
    UpdateData(FALSE);
}

void CDialogAbzug2::OnKillFocusGesamtflaeche()
{
    // Kept before UpdateData overwrites it: it restores the edit after a value that is not
    // positive and marks the packages that still follow the total.
    const CString old = m_strGesamtflaeche;
    UpdateData(TRUE);
    if (m_strGesamtflaeche.IsEmpty())
        return;
    m_strGesamtflaeche.Replace(",", ".");
    const double value = StrToDouble(m_strGesamtflaeche);
    m_strGesamtflaeche = FormatFixedText(value, 2);
    if (value <= 0.0) {
        m_strGesamtflaeche = old;
        UpdateData(FALSE);
        return;
    }
    // When the total changes from 1000.00 to 1200.00, a checked package showing 1000.00 moves
    // along, while one set to 800.00 keeps its own area.
    for (const Paket& p : kPakete)
        if (this->*p.checked && this->*p.text == old)
            this->*p.text = m_strGesamtflaeche;
    // The empty-package rule holds here too.
    SetOkState();
    UpdateData(FALSE);
}

void CDialogAbzug2::OnKillFocusFlaeche()
{
    UpdateData(TRUE);
    for (const Paket& p : kPakete)
        ParseZahlMin(this->*p.text, 2, this->*p.checked, 0.0);
    SetOkState();
    UpdateData(FALSE);
}

// Does not check for completeness, because OnZurueck also stores a half-filled page.
void CDialogAbzug2::Speichern()
{
    UpdateData(TRUE);
    CAbzugsberechnung& r = *m_pAbzugsberechnung;
    for (const Paket& p : kPakete) {
        r.*p.area = float(StrToDouble(this->*p.text));
        r.Mittel[p.index] = this->*p.checked ? 1 : 0;
    }
    r.Flaeche_GesamtesLos = float(StrToDouble(m_strGesamtflaeche));
    m_pDb->UpdateAbzugsberechnung(r);
    bool any = false;
    for (const Paket& p : kPakete)
        any = any || this->*p.checked;
    // The defaults for new records change only when something is checked, and only for enabled
    // boxes; a box the work item rules out says nothing about the usual choice.
    if (any) {
        for (const Paket& p : kPakete)
            if (GetDlgItem(p.box)->IsWindowEnabled())
                m_pDb->m_AbzugMittel[p.index] = this->*p.checked;
        m_pDb->UpdateStandard();
    }
}

void CDialogAbzug2::OnWeiter()
{
    CommitFocusedEdit(this);
    if (!GetDlgItem(IDOK)->IsWindowEnabled())
        return;
    CDialogAbzug3 page3(m_pBauleistung, m_bAutoWeiter);
    Speichern();
    CDialog::OnOK();
    page3.m_pAuswertung = m_pAuswertung;
    page3.DoModal();
}

void CDialogAbzug2::OnZurueck()
{
    // Pass-through is off on the way back; otherwise page 1 could move forward again at once.
    CDialogAbzug1 page1(m_pBauleistung, FALSE);
    Speichern();
    CDialog::OnOK();
    page1.m_pAuswertung = m_pAuswertung;
    page1.DoModal();
}
