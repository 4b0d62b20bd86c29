/*
 * Works directly on the deduction record inside the evaluation: the page loads it from the
 * gateway, computes prices and results from it and writes it back in OnOK. BerechneErgebnis
 * computes and displays the figures, and needs the two base-class pointers that OnInitDialog sets.
 * A change of price mode goes into the record first and then runs the same calculation again.
 * Because the record is altered while the page is open, OnInitDialog keeps copies of what OnCancel
 * has to put back.
 */
#include "evaluation/dialogs/CDialogAbzug4.h"

#include "evaluation/CAuswertung.h"
#include "evaluation/dialogs/CDialogAbzug3.h"
#include "platform/ui/DialogHelpers.h"

#include "data/gateway/CDb.h"
#include "data/records/CWaehrung.h"
#include "data/gateway/DbAccess.h"

#include "platform/ui/CDataExchange.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

namespace {

// Controls of the result columns TS1, TS2, BS, DS, "Decke", "Decke + TS".
const int kEinzel[6] = {IDC_A4_EINZEL_TS1, IDC_A4_EINZEL_TS2,   IDC_A4_EINZEL_BS,
                        IDC_A4_EINZEL_DS,  IDC_A4_EINZEL_DECKE, IDC_A4_EINZEL_GESAMT};
const int kMittel[6] = {IDC_A4_MITTEL_TS1, IDC_A4_MITTEL_TS2,   IDC_A4_MITTEL_BS,
                        IDC_A4_MITTEL_DS,  IDC_A4_MITTEL_DECKE, IDC_A4_MITTEL_GESAMT};
const int kMaximum[6] = {IDC_A4_MAX_TS1, IDC_A4_MAX_TS2,   IDC_A4_MAX_BS,
                         IDC_A4_MAX_DS,  IDC_A4_MAX_DECKE, IDC_A4_MAX_GESAMT};

} // namespace

BEGIN_MESSAGE_MAP(CDialogAbzug4, CDialog)
    ON_BN_CLICKED(IDC_A4_DRUCKVORSCHAU, &CDialogAbzug4::OnDruckvorschau)
    ON_BN_CLICKED(IDC_ZURUECK, &CDialogAbzug4::OnZurueck)
    ON_BN_CLICKED(IDC_A4_EP_AEP_MODUS, &CDialogAbzug4::OnEPModus)
    ON_BN_CLICKED(IDC_A4_EP_SUMME_MODUS, &CDialogAbzug4::OnEPModus)
END_MESSAGE_MAP()

CDialogAbzug4::CDialogAbzug4(CBauleistung* pBauleistung, CWnd* pParent)
    : CDialog(IDD_ABZUG4, pParent), m_bLSA(pBauleistung->RuleVariantIs2() ? 1 : 0), m_pBauleistung(pBauleistung)
{
}

void CDialogAbzug4::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_A4_WAEHRUNG1, m_strWaehrung1);
    DDX_Text(pDX, IDC_A4_WAEHRUNG2, m_strWaehrung2);
    DDX_Text(pDX, IDC_A4_WAEHRUNG3, m_strWaehrung3);
    DDX_Text(pDX, IDC_A4_WAEHRUNG4, m_strWaehrung4);
    DDX_Text(pDX, IDC_A4_WAEHRUNG_AEP, m_strWaehrungAEP);
    DDX_Text(pDX, IDC_A4_WAEHRUNG_EP, m_strWaehrungEP);
    for (int c = 0; c < 6; ++c) {
        DDX_Text(pDX, kEinzel[c], m_Ergebnis.Einzel[c]);
        DDX_Text(pDX, kMittel[c], m_Ergebnis.Mittel[c]);
        DDX_Text(pDX, kMaximum[c], m_Ergebnis.Maximum[c]);
    }
    DDX_Text(pDX, IDC_A4_SUMME, m_Ergebnis.Summe);
    DDX_Text(pDX, IDC_A4_AEP_TS1, AEP_TS);
    DDX_Text(pDX, IDC_A4_AEP_TS2, AEP_TS2);
    DDX_Text(pDX, IDC_A4_AEP_BS, AEP_BS);
    DDX_Text(pDX, IDC_A4_AEP_DS, AEP_DS);
    DDX_Text(pDX, IDC_A4_AEP_DECKE, AEP_Decke);
    DDX_Text(pDX, IDC_A4_AEP_GESAMT, AEP_DeckeTS);
    DDX_Text(pDX, IDC_A4_EP_BS, EP_BS);
    DDX_Text(pDX, IDC_A4_EP_DECKE, EP_Decke);
    DDX_Text(pDX, IDC_A4_EP_DS, EP_DS);
    DDX_Text(pDX, IDC_A4_EP_GESAMT, EP_DeckeTS);
    DDX_Text(pDX, IDC_A4_EP_TS1, EP_TS);
    DDX_Text(pDX, IDC_A4_EP_TS2, EP_TS2);
    DDX_Radio(pDX, IDC_A4_EP_AEP_MODUS, m_nEPModus);
}

BOOL CDialogAbzug4::OnInitDialog()
{
    m_pDb = korvalin::GetDb();
    CDialog::OnInitDialog();
    m_pDb->m_bAbzugVorschau = false;
    Auswertung = m_pAuswertung;
    Abzugsberechnung = &m_pAuswertung->Abzugsberechnung;
    m_pDb->GetCurrentAbzugsberechnung(*Abzugsberechnung);
    for (int c = 0; c < 6; ++c)
        m_EinzelSummenBeimOeffnen[c] = Abzugsberechnung->EinzelSummen[c];
    // Saved before the branch below can set the mode to 0; saved later, OnCancel would restore the
    // forced 0 instead of the loaded value.
    m_EPBerechnenBeimOeffnen = Abzugsberechnung->EP_berechnen;
    if (m_bLSA) {
        Abzugsberechnung->EP_berechnen = 0;
        EnableDlgItem(this, IDC_A4_EP_AEP_MODUS, FALSE);
        EnableDlgItem(this, IDC_A4_EP_SUMME_MODUS, FALSE);
    }
    // The radio index runs opposite to the flag: EP_berechnen 1 selects button 0, and 0 selects
    // button 1. OnEPModus applies the same mapping backwards, so both must change together.
    m_nEPModus = Abzugsberechnung->EP_berechnen ? 0 : 1;
    if (m_pBauleistung->GetZtvaFlagBit0()) {
        SetDlgItemText(IDC_A4_KOPF_DECKE_EP, "");
        SetDlgItemText(IDC_A4_KOPF_DECKE_ERG, "");
        SetDlgItemText(IDC_A4_KOPF_GESAMT_EP, "DS+BS+TS");
        SetDlgItemText(IDC_A4_KOPF_GESAMT_ERG, "DS+BS+TS");
    }
    BerechneErgebnis();
    return TRUE;
}

void CDialogAbzug4::BerechneErgebnis()
{
    CWaehrung waehrung;
    waehrung.Waehrungs_ID = Abzugsberechnung->Waehrungs_ID;
    // A failed currency lookup leaves the name empty, so the labels read "[]".
    if (!m_pDb->GetWaehrung(waehrung))
        waehrung.Waehrung.Empty();
    const CString label = CString("[") + waehrung.Waehrung + "]";
    m_strWaehrungEP = m_strWaehrungAEP = label;
    m_strWaehrung1 = m_strWaehrung2 = m_strWaehrung3 = m_strWaehrung4 = label;
    // The prices have to be ready first, because the result calculation receives this object as
    // its source of unit prices.
    CEinheitsPreise::Berechne();
    m_Ergebnis.Berechne(*m_pAuswertung, *this);
    UpdateData(FALSE);
}

void CDialogAbzug4::OnEPModus()
{
    UpdateData(TRUE);
    Abzugsberechnung->EP_berechnen = m_nEPModus == 0 ? 1 : 0;
    BerechneErgebnis();
}

// Needs no fresh read of the controls, since OnEPModus has already put the chosen mode into the
// record.
void CDialogAbzug4::OnOK()
{
    m_pDb->UpdateAbzugsberechnung(*Abzugsberechnung);
    CDialog::OnOK();
}

// The request goes to the gateway rather than this dialog, and is set before OnOK ends the page.
void CDialogAbzug4::OnDruckvorschau()
{
    m_pDb->m_bAbzugVorschau = true;
    OnOK();
}

// Stores the record and ends this page before page 3 starts. The handler itself returns only when
// page 3 has been closed.
void CDialogAbzug4::OnZurueck()
{
    CDialogAbzug3 page3(m_pBauleistung, FALSE);
    OnOK();
    page3.m_pAuswertung = m_pAuswertung;
    page3.m_bRueckwaerts = 1;
    page3.DoModal();
}

// Puts the copies back in memory only; nothing is written to the database here.
void CDialogAbzug4::OnCancel()
{
    for (int c = 0; c < 6; ++c)
        Abzugsberechnung->EinzelSummen[c] = m_EinzelSummenBeimOeffnen[c];
    Abzugsberechnung->EP_berechnen = m_EPBerechnenBeimOeffnen;
    CDialog::OnCancel();
}
