/*
 * Takes the unit price of each existing layer and the currency, and stores them in the deduction
 * record inside the evaluation. Set-up resets that record, reads the stored one into it and fills
 * the controls; leaving forward writes it back and opens page 2. The caller must set m_pAuswertung
 * before DoModal, since set-up works through it. After a price changes SetOkState has to run,
 * because Weiter goes by the state of the OK button.
 */
#include "evaluation/dialogs/CDialogAbzug.h"

#include "evaluation/CAuswertung.h"
#include "evaluation/dialogs/CDialogAbzug2.h"
#include "platform/ui/DialogHelpers.h"

#include "data/gateway/CDb.h"
#include "data/tables/CTable_Waehrung.h"
#include "data/gateway/DbAccess.h"
#include "data/text/NumberText.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

CDialogAbzug::CDialogAbzug(UINT nIDTemplate, CBauleistung* pBauleistung, BOOL bAutoWeiter, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_bAutoWeiter(bAutoWeiter ? 1 : 0), m_pBauleistung(pBauleistung)
{
}

BEGIN_MESSAGE_MAP(CDialogAbzug1, CDialog)
    ON_CBN_SELCHANGE(IDC_A1_WAEHRUNG, &CDialogAbzug1::OnSelchangeWaehrung)
    ON_EN_KILLFOCUS(IDC_A1_PREIS_TS1, &CDialogAbzug1::OnKillFocusPreis)
    ON_EN_KILLFOCUS(IDC_A1_PREIS_TS2, &CDialogAbzug1::OnKillFocusPreis)
    ON_EN_KILLFOCUS(IDC_A1_PREIS_BS, &CDialogAbzug1::OnKillFocusPreis)
    ON_EN_KILLFOCUS(IDC_A1_PREIS_DS, &CDialogAbzug1::OnKillFocusPreis)
END_MESSAGE_MAP()

CDialogAbzug1::CDialogAbzug1(CBauleistung* pBauleistung, BOOL bAutoWeiter, CWnd* pParent)
    : CDialogAbzug(IDD_ABZUG1, pBauleistung, bAutoWeiter, pParent)
{
}

void CDialogAbzug1::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_A1_PREIS_TS1, m_strPreisTS1);
    DDX_Text(pDX, IDC_A1_PREIS_TS2, m_strPreisTS2);
    DDX_Text(pDX, IDC_A1_PREIS_BS, m_strPreisBS);
    DDX_Text(pDX, IDC_A1_PREIS_DS, m_strPreisDS);
    DDX_CBString(pDX, IDC_A1_WAEHRUNG, m_strWaehrung);
    DDX_Text(pDX, IDC_A1_EINHEIT, m_strEinheit);
}

namespace {

// A price that rounds to 0.00 becomes an empty text, so 0.004 counts as missing and SetOkState
// keeps OK disabled for its layer.
CString Preistext(float aep)
{
    CString text;
    text.Format("%.2f", double(aep));
    if (text == "0.00")
        text.Empty();
    return text;
}

} // namespace

BOOL CDialogAbzug1::OnInitDialog()
{
    m_pDb = korvalin::GetDb();
    CDialog::OnInitDialog();
    // The evaluation gets its own copy of the work item. The record is reset before reading, so
    // nothing of an earlier run remains when the database has none; m_bNeu then makes Weiter add a
    // record instead of updating one.
    m_pAuswertung->m_Bauleistung = *m_pBauleistung;
    m_pAuswertung->Abzugsberechnung = CAbzugsberechnung();
    m_pAbzugsberechnung = &m_pAuswertung->Abzugsberechnung;
    m_bNeu = m_pDb->GetCurrentAbzugsberechnung(*m_pAbzugsberechnung) ? 0 : 1;

    // An existing record keeps its currency when the table has it; else the default.
    m_cbWaehrung.SubclassDlgItem(IDC_A1_WAEHRUNG, this);
    m_cbWaehrung.ResetContent();
    CTable_Waehrung table(&m_pDb->m_Database);
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        const int index = m_cbWaehrung.AddString(table.Waehrung);
        // The ID travels with the entry, so selecting and storing do not depend on the position in
        // the list.
        m_cbWaehrung.SetItemData(index, DWORD_PTR(table.Waehrungs_ID));
    }
    table.Close();
    auto select = [this](BYTE id) {
        for (int i = 0; i < m_cbWaehrung.GetCount(); ++i) {
            if (m_cbWaehrung.GetItemData(i) == DWORD_PTR(id)) {
                m_cbWaehrung.SetCurSel(i);
                return true;
            }
        }
        return false;
    };
    if (m_bNeu || !select(m_pAbzugsberechnung->Waehrungs_ID)) {
        // If the table lacks the default currency too, nothing is selected, and Weiter stores
        // WAEHRUNG_NONE unless the user picks one.
        if (!select(m_pDb->m_Standard.Waehrungs_ID))
            m_cbWaehrung.SetCurSel(-1);
    }
    m_strWaehrung.Empty();
    if (m_cbWaehrung.GetCurSel() >= 0)
        m_cbWaehrung.GetLBText(m_cbWaehrung.GetCurSel(), m_strWaehrung);

    // A layer exists here when its name is not empty. The four flags decide which edits accept
    // input, which stored prices appear and which prices OK requires.
    m_bTS1 = !m_pBauleistung->GetTragschicht1Name().IsEmpty();
    m_bTS2 = !m_pBauleistung->GetTragschicht2Name().IsEmpty();
    m_bBS = !m_pBauleistung->GetBinderschichtName().IsEmpty();
    m_bDS = !m_pBauleistung->GetDeckschichtName().IsEmpty();
    SetItemReadOnly(this, IDC_A1_PREIS_TS1, !m_bTS1);
    SetItemReadOnly(this, IDC_A1_PREIS_TS2, !m_bTS2);
    SetItemReadOnly(this, IDC_A1_PREIS_BS, !m_bBS);
    SetItemReadOnly(this, IDC_A1_PREIS_DS, !m_bDS);

    m_strEinheit = CString("Einheitspreis [") + m_strWaehrung + "/m²]";
    if (m_bTS1)
        m_strPreisTS1 = Preistext(m_pAbzugsberechnung->AEP_TS);
    if (m_bTS2)
        m_strPreisTS2 = Preistext(m_pAbzugsberechnung->AEP_TS2);
    if (m_bBS)
        m_strPreisBS = Preistext(m_pAbzugsberechnung->AEP_BS);
    if (m_bDS)
        m_strPreisDS = Preistext(m_pAbzugsberechnung->AEP_DS);
    UpdateData(FALSE);

    SetDlgItemText(IDC_A1_NAME_TS1, m_pBauleistung->GetTragschicht1Name());
    SetDlgItemText(IDC_A1_NAME_TS2, m_pBauleistung->GetTragschicht2Name());
    SetDlgItemText(IDC_A1_NAME_BS, m_pBauleistung->GetBinderschichtName());
    SetDlgItemText(IDC_A1_NAME_DS, m_pBauleistung->GetDeckschichtName());

    // Has to precede Weiter, which returns while OK is disabled: with a price missing, the
    // pass-through stops here and the page stays open.
    SetOkState();
    if (m_bAutoWeiter)
        Weiter();
    return TRUE;
}

void CDialogAbzug1::OnSelchangeWaehrung()
{
    // Fetches the typed prices first, as the UpdateData(FALSE) below writes the members back to
    // the controls.
    UpdateData(TRUE);
    CString text;
    if (m_cbWaehrung.GetCurSel() >= 0)
        m_cbWaehrung.GetLBText(m_cbWaehrung.GetCurSel(), text);
    m_strEinheit = CString("Einheitspreis [") + text + "/m²]";
    UpdateData(FALSE);
}

void CDialogAbzug1::OnKillFocusPreis()
{
    UpdateData(TRUE);
    for (CString* text : {&m_strPreisTS1, &m_strPreisTS2, &m_strPreisBS, &m_strPreisDS})
        ParseZahl(*text, 2);
    SetOkState();
    UpdateData(FALSE);
}

void CDialogAbzug1::SetOkState()
{
    // Only existing layers need a price: with just TS1 and DS in the work item, the texts of TS2
    // and BS may stay empty.
    const bool ok = (!m_bTS1 || !m_strPreisTS1.IsEmpty()) && (!m_bTS2 || !m_strPreisTS2.IsEmpty()) &&
                    (!m_bBS || !m_strPreisBS.IsEmpty()) && (!m_bDS || !m_strPreisDS.IsEmpty());
    EnableDlgItem(this, IDOK, ok);
}

void CDialogAbzug1::Weiter()
{
    // Committing the edit can change the state of OK through OnKillFocusPreis, so the button is
    // tested afterwards.
    CommitFocusedEdit(this);
    if (!GetDlgItem(IDOK)->IsWindowEnabled())
        return;
    CDialogAbzug2 page2(m_pBauleistung, m_bAutoWeiter);
    UpdateData(TRUE);
    CAbzugsberechnung& r = *m_pAbzugsberechnung;
    r.AEP_TS = float(StrToDouble(m_strPreisTS1));
    r.AEP_TS2 = float(StrToDouble(m_strPreisTS2));
    r.AEP_BS = float(StrToDouble(m_strPreisBS));
    r.AEP_DS = float(StrToDouble(m_strPreisDS));
    const int sel = m_cbWaehrung.GetCurSel();
    r.Waehrungs_ID = sel >= 0 ? BYTE(m_cbWaehrung.GetItemData(sel)) : WAEHRUNG_NONE;
    // A new record starts with the default selections held by the gateway and the current counts
    // of measured values; an existing one keeps its own.
    if (m_bNeu) {
        for (int i = 0; i < ABR_COUNT; ++i) {
            r.Mittel[i] = m_pDb->m_AbzugMittel[i];
            r.Einzel[i] = m_pDb->m_AbzugEinzel[i];
            r.Anz[i] = SHORT(m_pAuswertung->CountMesswerte(i));
        }
        r.Teilflaeche_berechnen = m_pDb->m_Standard.Teilflaeche_berechnen;
        r.EP_berechnen = m_pDb->m_Standard.EP_berechnen;
        m_pDb->AddAbzugsberechnung(r);
    } else {
        m_pDb->UpdateAbzugsberechnung(r);
    }
    page2.m_pAuswertung = m_pAuswertung;
    // The record must be stored by now, because page 2 reads it again from the database.
    CDialog::OnOK();
    page2.DoModal();
}
