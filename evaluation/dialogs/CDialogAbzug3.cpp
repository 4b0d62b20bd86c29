/*
 * Collects the partial areas for the deduction by single values: one per layer or package and one
 * for each flagged value of a measuring point. The evaluation's rows hold the area texts; the five
 * grid lines are a window on them that ZeigeTabelle refills from m_nErsteZeile, so an edited cell
 * has to go into its row. InitTeilflaechen fills the texts from stored data, SetTeilflaeche brings
 * one layer in line with its box, and Speichern writes the record, the defaults and the measuring
 * points. m_nModus selects entered (0) or computed (1) areas.
 */
#include "evaluation/dialogs/CDialogAbzug3.h"

#include "evaluation/CAuswertung.h"
#include "evaluation/dialogs/CDialogAbzug2.h"
#include "evaluation/dialogs/CDialogAbzug4.h"
#include "platform/ui/DialogHelpers.h"

#include "data/gateway/CDb.h"
#include "data/records/CMesspunkt.h"
#include "data/gateway/DbAccess.h"
#include "data/text/NumberText.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/controls/CScrollBar.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

#include <algorithm>

namespace {

// By billing index k (0 TS1, 1 BS, 2 DS, 3 Decke, 4 Decke + TS, 5 TS2).
const int kBox[6] = {IDC_A3_EINZEL_TS1, IDC_A3_EINZEL_BS,     IDC_A3_EINZEL_DS,
                     IDC_A3_EINZEL_DECKE, IDC_A3_EINZEL_GESAMT, IDC_A3_EINZEL_TS2};
const int kTeil[6] = {IDC_A3_TEILFLAECHE_TS1,   IDC_A3_TEILFLAECHE_BS,     IDC_A3_TEILFLAECHE_DS,
                      IDC_A3_TEILFLAECHE_DECKE, IDC_A3_TEILFLAECHE_GESAMT, IDC_A3_TEILFLAECHE_TS2};
// Grid column of billing index k (columns TS1, TS2, BS, DS, Decke, Decke + TS).
const int kSpalte[6] = {0, 2, 3, 4, 5, 1};
// Grid rows: Station, LfdNr, then the six columns.
const int kGitter[5][8] = {
    {IDC_A3_STATION1, IDC_A3_LFDNR1, IDC_A3_TS1_1, IDC_A3_TS2_1, IDC_A3_BS_1, IDC_A3_DS_1, IDC_A3_DECKE_1, IDC_A3_GESAMT_1},
    {IDC_A3_STATION2, IDC_A3_LFDNR2, IDC_A3_TS1_2, IDC_A3_TS2_2, IDC_A3_BS_2, IDC_A3_DS_2, IDC_A3_DECKE_2, IDC_A3_GESAMT_2},
    {IDC_A3_STATION3, IDC_A3_LFDNR3, IDC_A3_TS1_3, IDC_A3_TS2_3, IDC_A3_BS_3, IDC_A3_DS_3, IDC_A3_DECKE_3, IDC_A3_GESAMT_3},
    {IDC_A3_STATION4, IDC_A3_LFDNR4, IDC_A3_TS1_4, IDC_A3_TS2_4, IDC_A3_BS_4, IDC_A3_DS_4, IDC_A3_DECKE_4, IDC_A3_GESAMT_4},
    {IDC_A3_STATION5, IDC_A3_LFDNR5, IDC_A3_TS1_5, IDC_A3_TS2_5, IDC_A3_BS_5, IDC_A3_DS_5, IDC_A3_DECKE_5, IDC_A3_GESAMT_5},
};
// The order of the set-up's SetTeilflaeche calls.
const int kSetupOrder[6] = {ABR_BS, ABR_DECKE, ABR_DS, ABR_GESAMT, ABR_TS, ABR_TS2};

// Layer area A[k]; 0 falls back to the total area.
double LayerArea(const CAbzugsberechnung& r, int k)
{
    const float a[6] = {r.Flaeche_TS, r.Flaeche_BS, r.Flaeche_DS, r.Flaeche_Decke, r.Flaeche_GesamtesLos, r.Flaeche_TS2};
    return a[k] == 0.0f ? double(r.Flaeche_GesamtesLos) : double(a[k]);
}

// Stored partial area P[k], and the fallback T[k] (the common area for k = 4).
double StoredPartial(const CAbzugsberechnung& r, int k, bool fallback)
{
    const float p[6] = {r.Teilflaeche_TS,   r.Teilflaeche_BS,
                        r.Teilflaeche_DS,   r.Teilflaeche_Decke,
                        fallback ? r.Teilflaeche_GesamtesLos : r.Teilflaeche_DeckePlusTS, r.Teilflaeche_TS2};
    return double(p[k]);
}

// Writable counterpart of StoredPartial without fallback; Speichern stores through it, so both
// must list the fields in the same order.
float* PartialField(CAbzugsberechnung& r, int k)
{
    float* p[6] = {&r.Teilflaeche_TS, &r.Teilflaeche_BS,          &r.Teilflaeche_DS,
                   &r.Teilflaeche_Decke, &r.Teilflaeche_DeckePlusTS, &r.Teilflaeche_TS2};
    return p[k];
}

CString Int(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

// Empty or reading 0: a point without a partial area.
bool IsLeer(const CString& text) { return text.IsEmpty() || StrToDouble(text) == 0.0; }

} // namespace

// The edits' kill-focus notifications go through OnCommand, which can pass the billing index and
// grid line to a handler.
BEGIN_MESSAGE_MAP(CDialogAbzug3, CDialog)
    ON_BN_CLICKED(IDC_ZURUECK, &CDialogAbzug3::OnZurueck)
    ON_BN_CLICKED(IDC_A3_EINGEGEBEN, &CDialogAbzug3::OnEingegeben)
    ON_BN_CLICKED(IDC_A3_ERRECHNET, &CDialogAbzug3::OnErrechnet)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_A3_EINZEL_TS1, IDC_A3_EINZEL_DECKE, &CDialogAbzug3::OnBox)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_A3_EINZEL_TS2, IDC_A3_EINZEL_TS2, &CDialogAbzug3::OnBox)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CDialogAbzug3::CDialogAbzug3(CBauleistung* pBauleistung, BOOL bAutoWeiter, CWnd* pParent)
    : CDialog(IDD_ABZUG3, pParent), m_bAutoWeiter(bAutoWeiter ? 1 : 0), m_pBauleistung(pBauleistung)
{
    // Relies on the six count edits having consecutive IDs in the order of the billing index,
    // beginning with TS1.
    for (int k = 0; k < 6; ++k)
        m_idAnzahl[k] = IDC_A3_ANZAHL_TS1 + k;
    for (int j = 0; j < 5; ++j) {
        m_idStation[j] = kGitter[j][0];
        m_idLfdNr[j] = kGitter[j][1];
        // The grid table is laid out by line and the member by column, so the indices swap; the
        // offset 2 skips station and number.
        for (int c = 0; c < 6; ++c)
            m_idZelle[c][j] = kGitter[j][2 + c];
    }
}

CString& CDialogAbzug3::Teilflaeche(int k)
{
    CString* t[6] = {&m_strTeilflaecheTS1,   &m_strTeilflaecheBS,     &m_strTeilflaecheDS,
                     &m_strTeilflaecheDecke, &m_strTeilflaecheGesamt, &m_strTeilflaecheTS2};
    return *t[k];
}

BOOL& CDialogAbzug3::Einzel(int k)
{
    BOOL* b[6] = {&m_bEinzelTS1, &m_bEinzelBS, &m_bEinzelDS, &m_bEinzelDecke, &m_bEinzelGesamt, &m_bEinzelTS2};
    return *b[k];
}

// Takes the line first and the index second, the reverse of Zellen. k = 1 (BS) lands in column 2,
// k = 5 (TS2) in column 1.
CString& CDialogAbzug3::Zelle(int j, int k) { return m_strZelle[kSpalte[k]][j]; }

int CDialogAbzug3::Zellen(int k, int j) const { return m_idZelle[kSpalte[k]][j]; }

int CDialogAbzug3::Zeilen() const { return m_pAuswertung->GetAbzugZeilenCount(); }

void CDialogAbzug3::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_A3_TEILFLAECHE, m_strTeilflaeche);
    for (int k = 0; k < 6; ++k) {
        DDX_Text(pDX, kTeil[k], Teilflaeche(k));
        DDX_Check(pDX, kBox[k], Einzel(k));
        DDX_Text(pDX, m_idAnzahl[k], m_strAnzahl[k]);
    }
    DDX_Scroll(pDX, IDC_A3_SCROLL, m_nScrollPos);
    DDX_Radio(pDX, IDC_A3_EINGEGEBEN, m_nModus);
    for (int j = 0; j < 5; ++j) {
        DDX_Text(pDX, m_idStation[j], m_strStation[j]);
        DDX_Text(pDX, m_idLfdNr[j], m_strLfdNr[j]);
        for (int c = 0; c < 6; ++c)
            DDX_Text(pDX, m_idZelle[c][j], m_strZelle[c][j]);
    }
}

BOOL CDialogAbzug3::OnInitDialog()
{
    m_pDb = korvalin::GetDb();
    CDialog::OnInitDialog();
    m_pAbzugsberechnung = &m_pAuswertung->Abzugsberechnung;
    m_pDb->GetCurrentAbzugsberechnung(*m_pAbzugsberechnung);
    // Builds the rows that Zeilen() counts, so it comes before the scroll range is worked out.
    m_pAuswertung->BuildAbrechnungszeilen();

    const int n = Zeilen();
    m_nSichtbar = 4;
    // The highest first row is m_nScrollMax - m_nSichtbar + 1. Ten rows give a maximum of 8 and a
    // highest start of 5, which shows rows 5 to 9 in the five lines.
    m_nScrollMax = std::max(0, n - 4 + 2);
    auto* bar = static_cast<CScrollBar*>(GetDlgItem(IDC_A3_SCROLL));
    bar->SetScrollRange(0, m_nScrollMax, TRUE);
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, UINT(m_nSichtbar), 0, 0};
    bar->SetScrollInfo(&info);
    m_nErsteZeile = 0;
    m_nScrollPos = 0;
    m_nModus = m_pAbzugsberechnung->Teilflaeche_berechnen ? 1 : 0;
    InitAuswahl();

    bool anyChecked = false;
    for (int k = 0; k < 6; ++k)
        anyChecked = anyChecked || Einzel(k);
    // Nothing to enter: no rows, or a thin surface course with no box checked. The page then ends
    // during set-up without calling Speichern, and m_bRueckwaerts decides whether page 2 or page 4
    // follows.
    if (n == 0 || (!anyChecked && m_pBauleistung->IsDuenneDeckschicht())) {
        m_bEinzelAktiv = 0;
        if (m_bRueckwaerts) {
            CDialogAbzug2 page2(m_pBauleistung, FALSE);
            CDialog::OnOK();
            page2.m_pAuswertung = m_pAuswertung;
            page2.DoModal();
        } else {
            CDialogAbzug4 page4(m_pBauleistung);
            CDialog::OnOK();
            page4.m_pAuswertung = m_pAuswertung;
            page4.DoModal();
        }
        return TRUE;
    }
    m_bEinzelAktiv = 1;
    InitTeilflaechen();
    // Runs after InitTeilflaechen: in entered mode it fills gaps and clears what does not apply,
    // in computed mode it replaces the areas with freshly computed ones.
    for (int k : kSetupOrder)
        SetTeilflaeche(k);
    // Validation still applies in pass-through, so with a gap the message appears and the page
    // stays open.
    if (m_bAutoWeiter)
        OnWeiter();
    return TRUE;
}

void CDialogAbzug3::InitAuswahl()
{
    const CBauleistung& b = *m_pBauleistung;
    const bool z2026 = b.GetZtvaFlagBit0();
    SetItemReadOnly(this, IDC_A3_TEILFLAECHE, m_nModus != 0);
    bool available[6];
    available[ABR_TS] = b.Tragschicht_ID != 0;
    available[ABR_TS2] = b.Tragschicht2_ID != 0;
    available[ABR_BS] = b.Binderschicht_ID != 0 && !b.RuleVariantIs2();
    available[ABR_DS] = b.Deckschicht_ID != 0 && !b.IsDuenneDeckschicht();
    available[ABR_DECKE] = b.Binderschicht_ID != 0 && !b.UseBaustufenFaktor() && !z2026;
    available[ABR_GESAMT] =
        (b.Tragschicht_ID != 0 || b.Tragschicht2_ID != 0) && (b.Binderschicht_ID != 0 || b.Deckschicht_ID != 0);
    if (z2026) {
        SetDlgItemText(IDC_A3_KOPF_DECKE, "");
        SetDlgItemText(IDC_A3_KOPF_GESAMT, "DS+BS+TS");
        SetDlgItemText(IDC_A3_EINZEL_GESAMT, "DS+BS+TS");
    }
    for (int k = 0; k < 6; ++k)
        EnableDlgItem(this, kBox[k], available[k]);
    // Comes after the boxes were enabled: for ZTV Asphalt without flag bit 0 an existing BS layer
    // can still be checked by hand but starts unchecked.
    if (b.IsZTVAsphalt() && !z2026)
        available[ABR_BS] = false;
    for (int k = 0; k < 6; ++k) {
        Einzel(k) = available[k] && m_pAbzugsberechnung->Einzel[k] ? 1 : 0;
        if (!Einzel(k)) {
            SetItemReadOnly(this, kTeil[k], TRUE);
            for (int j = 0; j < 5; ++j)
                SetItemReadOnly(this, Zellen(k, j), TRUE);
        }
    }
    UpdateData(FALSE);
}

void CDialogAbzug3::InitTeilflaechen()
{
    const CAbzugsberechnung& r = *m_pAbzugsberechnung;
    const bool errechnet = m_nModus == 1;
    for (int k = 0; k < 6; ++k) {
        // A stored count of at least 1 wins over the evaluation's own.
        if (errechnet)
            m_strAnzahl[k] = Int(r.Anz[k] >= 1 ? r.Anz[k] : m_pAuswertung->Anzahl[k]);
        else
            m_strAnzahl[k].Empty();
        if (!Einzel(k))
            m_strAnzahl[k].Empty();
    }
    if (!errechnet && r.Teilflaeche_GesamtesLos > 0.0f)
        m_strTeilflaeche = FormatFixedText(r.Teilflaeche_GesamtesLos, 2);
    bool prepared[6] = {};
    for (int k = 0; k < 6; ++k) {
        if (!Einzel(k))
            continue;
        CString& text = Teilflaeche(k);
        // The area is looked up in three steps: the stored value, in computed mode the layer area
        // divided by the count, and last the common area. With 6000 and a count of 12 the second
        // step gives 500.
        if (StoredPartial(r, k, false) > 0.0)
            text = FormatFixedText(StoredPartial(r, k, false), 2);
        if (errechnet && StrToDouble(text) == 0.0) {
            const int c = StrToInt(m_strAnzahl[k]);
            text = c <= 0 ? CString() : FormatFixedText(LayerArea(r, k) / c, 2);
        }
        if (text.IsEmpty())
            text = m_strTeilflaeche;
        prepared[k] = true;
    }
    for (int i = 0; i < Zeilen(); ++i) {
        CAbrechnungszeile& row = *m_pAuswertung->AbzugZeilen[i];
        CMesspunkt point;
        point.Bauleistung_ID = m_pDb->m_BL_ID;
        point.LfdNr = float(StrToDouble(row.LfdNr));
        m_pDb->GetMesspunkt(point);
        for (int k = 0; k < 6; ++k) {
            CString& text = row.Teilflaeche[k];
            // A cell carries an area only when its layer is checked and its value is flagged.
            if (!prepared[k] || !row.UnterGrenzwert[k]) {
                text.Empty();
                continue;
            }
            // The row text only tells that there is an area; the figure itself comes from the
            // stored point.
            if (!text.IsEmpty())
                text = FormatFixedText(point.Flaeche[k], 2);
            if (errechnet && StrToDouble(text) == 0.0) {
                const int c = StrToInt(m_strAnzahl[k]);
                text = c < 1 ? CString() : FormatFixedText(LayerArea(r, k) / c, 2);
            }
            // For Decke plus TS this reads the common area, while the layer edit above starts from
            // the package's own stored value.
            if (IsLeer(text) && StoredPartial(r, k, true) > 0.0)
                text = FormatFixedText(StoredPartial(r, k, true), 2);
        }
    }
    ZeigeTabelle();
    UpdateData(FALSE);
}

// Opens or locks the layer's edits by its box, sets count and area by the mode, then does the same
// for each row. Set-up calls it for all layers, OnBox for the one clicked.
void CDialogAbzug3::SetTeilflaeche(int k)
{
    const bool checked = Einzel(k) != 0;
    const bool errechnet = m_nModus == 1;
    SetItemReadOnly(this, kTeil[k], !checked);
    for (int j = 0; j < 5; ++j)
        SetItemReadOnly(this, Zellen(k, j), !checked);
    const double area = LayerArea(*m_pAbzugsberechnung, k);
    const int anzahl = m_pAuswertung->Anzahl[k];
    // Empty when nothing counts, which also avoids dividing by zero.
    const CString computed = anzahl > 0 ? FormatFixedText(area / anzahl, 2) : CString();
    if (!checked) {
        Teilflaeche(k).Empty();
        m_strAnzahl[k].Empty();
    } else if (!errechnet) {
        if (Teilflaeche(k).IsEmpty())
            Teilflaeche(k) = m_strTeilflaeche;
        m_strAnzahl[k].Empty();
    } else {
        const int m = m_pAuswertung->CountMesswerte(k);
        if (m < 1) {
            Teilflaeche(k).Empty();
            m_strAnzahl[k] = "0";
        } else {
            m_strAnzahl[k] = Int(m);
            Teilflaeche(k) = computed;
        }
    }
    for (int i = 0; i < Zeilen(); ++i) {
        CAbrechnungszeile& row = *m_pAuswertung->AbzugZeilen[i];
        CString& text = row.Teilflaeche[k];
        // In entered mode an area already in the row survives and only gaps take the common one;
        // in computed mode each flagged row gets the computed area.
        if (!checked || !row.UnterGrenzwert[k])
            text.Empty();
        else if (!errechnet) {
            if (IsLeer(text))
                text = m_strTeilflaeche;
        } else {
            text = computed;
        }
    }
    ZeigeTabelle();
    UpdateData(FALSE);
}

void CDialogAbzug3::ZeigeTabelle()
{
    const int n = Zeilen();
    for (int j = 0; j < 5; ++j) {
        const int r = m_nErsteZeile + j;
        // Lines past the last row are emptied and locked, as no row could take their input.
        if (r >= n) {
            for (int k = 0; k < 6; ++k) {
                SetItemReadOnly(this, Zellen(k, j), TRUE);
                Zelle(j, k).Empty();
            }
            continue;
        }
        const CAbrechnungszeile& row = *m_pAuswertung->AbzugZeilen[r];
        m_strStation[j] = row.Station;
        m_strLfdNr[j] = row.LfdNr;
        for (int k = 0; k < 6; ++k) {
            if (row.UnterGrenzwert[k] && Einzel(k)) {
                SetItemReadOnly(this, Zellen(k, j), FALSE);
                Zelle(j, k) = row.Teilflaeche[k];
            } else if (row.UnterGrenzwert[k]) {
                // The read-only state needs no change here: InitAuswahl or SetTeilflaeche locked
                // these edits when the layer was unchecked.
                Zelle(j, k).Empty();
            } else {
                SetItemReadOnly(this, Zellen(k, j), TRUE);
                Zelle(j, k).Empty();
            }
        }
    }
    // Set before UpdateData, which writes this position to the scroll bar.
    m_nScrollPos = m_nErsteZeile;
    UpdateData(FALSE);
}

// Moves rows that still follow an old value along to the new one and leaves individually entered
// areas alone: when 200.00 becomes 250.00, a row with 200.00 changes and one with 180.00 stays. An
// empty or zero alt matches rows that are empty or zero.
void CDialogAbzug3::ReplaceTeilflaeche(int k, const CString& alt, const CString& neu)
{
    for (int i = 0; i < Zeilen(); ++i) {
        CAbrechnungszeile& row = *m_pAuswertung->AbzugZeilen[i];
        if (row.UnterGrenzwert[k] && (row.Teilflaeche[k] == alt || (IsLeer(alt) && IsLeer(row.Teilflaeche[k]))))
            row.Teilflaeche[k] = neu;
    }
}

BOOL CDialogAbzug3::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // The notification code sits in the high word, and a non-zero lParam marks a message from a
    // control. Edits handled here return TRUE and do not reach CDialog.
    if (HIWORD(wParam) == EN_KILLFOCUS && lParam) {
        if (id == IDC_A3_TEILFLAECHE) {
            OnKillFocusGemeinsam();
            return TRUE;
        }
        for (int k = 0; k < 6; ++k) {
            if (id == kTeil[k]) {
                OnKillFocusTeilflaeche(k);
                return TRUE;
            }
            if (id == m_idAnzahl[k]) {
                OnKillFocusAnzahl(k);
                return TRUE;
            }
            for (int j = 0; j < 5; ++j) {
                if (id == Zellen(k, j)) {
                    OnKillFocusTeilflaecheZeile(j, k);
                    return TRUE;
                }
            }
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CDialogAbzug3::OnKillFocusGemeinsam()
{
    // The old text must be saved before UpdateData replaces it; it serves to undo a value that is
    // not positive and to find the layers and rows that still use it.
    const CString alt = m_strTeilflaeche;
    UpdateData(TRUE);
    if (m_strTeilflaeche.IsEmpty())
        return;
    m_strTeilflaeche.Replace(",", ".");
    const double value = StrToDouble(m_strTeilflaeche);
    m_strTeilflaeche = FormatFixedText(value, 2);
    if (value <= 0.0) {
        m_strTeilflaeche = alt;
        UpdateData(FALSE);
        return;
    }
    for (int k = 0; k < 6; ++k) {
        if (!Einzel(k))
            continue;
        if (Teilflaeche(k) == alt)
            Teilflaeche(k) = m_strTeilflaeche;
        ReplaceTeilflaeche(k, alt, m_strTeilflaeche);
    }
    ZeigeTabelle();
}

void CDialogAbzug3::OnKillFocusTeilflaeche(int k)
{
    const CString alt = Teilflaeche(k);
    UpdateData(TRUE);
    CString& text = Teilflaeche(k);
    text.Replace(",", ".");
    text = FormatPositive(StrToDouble(text), 2);
    ReplaceTeilflaeche(k, alt, text);
    ZeigeTabelle();
}

void CDialogAbzug3::OnKillFocusTeilflaecheZeile(int j, int k)
{
    const CString alt = Zelle(j, k);
    UpdateData(TRUE);
    const double value = StrToDouble(Zelle(j, k));
    // An entry that is not positive brings back the former text instead of emptying the cell.
    const CString neu = value > 0.0 ? FormatFixedText(value, 2) : alt;
    const int r = m_nErsteZeile + j;
    Zelle(j, k) = r < Zeilen() ? neu : alt;
    // Written to the row at once, since scrolling refills the grid from the rows.
    if (r < Zeilen())
        m_pAuswertung->AbzugZeilen[r]->Teilflaeche[k] = neu;
    UpdateData(FALSE);
}

void CDialogAbzug3::OnKillFocusAnzahl(int k)
{
    UpdateData(TRUE);
    const int c = StrToInt(m_strAnzahl[k]);
    m_strAnzahl[k] = c >= 1 ? Int(c) : CString();
    if (!m_strAnzahl[k].IsEmpty()) {
        // c is at least 1 here. The share goes only to flagged rows without an area and to an
        // empty layer edit: 6000 and a count of 12 fill the gaps with 500.
        const CString b = FormatFixedText(double(m_pAbzugsberechnung->Flaeche_GesamtesLos) / c, 2);
        ReplaceTeilflaeche(k, CString(), b);
        if (Teilflaeche(k).IsEmpty())
            Teilflaeche(k) = b;
    } else {
        // Without a count the layer loses its area, and so do its rows.
        Teilflaeche(k).Empty();
        for (int i = 0; i < Zeilen(); ++i)
            m_pAuswertung->AbzugZeilen[i]->Teilflaeche[k].Empty();
    }
    ZeigeTabelle();
}

void CDialogAbzug3::OnBox(UINT id)
{
    // Fetches the new state of the box, which SetTeilflaeche reads through Einzel(k).
    UpdateData(TRUE);
    for (int k = 0; k < 6; ++k)
        if (kBox[k] == int(id))
            SetTeilflaeche(k);
}

void CDialogAbzug3::OnErrechnet()
{
    // The mode must change first, because InitTeilflaechen branches on it. A stored layer area
    // above 0 is used again; computing fills in where there is none.
    m_nModus = 1;
    SetItemReadOnly(this, IDC_A3_TEILFLAECHE, TRUE);
    InitTeilflaechen();
    UpdateData(FALSE);
}

void CDialogAbzug3::OnEingegeben()
{
    // The areas computed so far stay as starting values; only the counts are cleared.
    m_nModus = 0;
    SetItemReadOnly(this, IDC_A3_TEILFLAECHE, FALSE);
    for (CString& text : m_strAnzahl)
        text.Empty();
    UpdateData(FALSE);
}

void CDialogAbzug3::GeheZuSeite(int top)
{
    // Clamped so that the last rows fill the grid: of ten rows, a request for row 8 starts at 5
    // and still shows it. With few rows the upper bound is negative and max brings it to 0.
    m_nErsteZeile = std::max(0, std::min(top, m_nScrollMax - m_nSichtbar + 1));
    ZeigeTabelle();
    static_cast<CScrollBar*>(GetDlgItem(IDC_A3_SCROLL))->SetScrollPos(m_nErsteZeile);
}

void CDialogAbzug3::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // A cell may still hold the focus while the bar moves. It is committed first, while its grid
    // line still stands for the same row.
    CWnd* focus = CWnd::GetFocus();
    const int focusId = focus && focus->GetParent() == this ? focus->GetDlgCtrlID() : 0;
    for (int k = 0; k < 6; ++k)
        for (int j = 0; j < 5; ++j)
            if (focusId != 0 && focusId == Zellen(k, j))
                OnKillFocusTeilflaecheZeile(j, k);

    auto* bar = static_cast<CScrollBar*>(GetDlgItem(IDC_A3_SCROLL));
    int pos = bar->GetScrollPos();
    // Negative with few rows; the max after the switch brings the position back to 0.
    const int top = m_nScrollMax - m_nSichtbar + 1;
    switch (nSBCode) {
    case SB_LINEUP:
        if (pos > 0)
            --pos;
        break;
    case SB_LINEDOWN:
        if (pos < top)
            ++pos;
        break;
    // Pages by four of the five lines, so one row stays in view.
    case SB_PAGEUP: pos = pos > 4 ? pos - 4 : 0; break;
    case SB_PAGEDOWN: pos = std::min(pos + 4, top); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = int(nPos); break;
    default: CDialog::OnVScroll(nSBCode, nPos, pScrollBar); return;
    }
    pos = std::max(0, pos);
    m_nErsteZeile = pos;
    ZeigeTabelle();
    bar->SetScrollPos(pos);
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

bool CDialogAbzug3::Validate()
{
    bool any = false;
    for (int k = 0; k < 6; ++k)
        any = any || Einzel(k);
    // With a thin surface course the user may go on with no box checked.
    if (!any && !m_pBauleistung->IsDuenneDeckschicht()) {
        AfxMessageBox("Es muss mindestens eine Schicht aktiviert sein!", MB_ICONWARNING | MB_OK);
        return false;
    }
    // The row check below goes by the record's flags, so the boxes are copied into it first.
    for (int k = 0; k < 6; ++k)
        m_pAbzugsberechnung->Einzel[k] = Einzel(k) ? 1 : 0;
    for (int i = 0; i < Zeilen(); ++i) {
        const CAbrechnungszeile& row = *m_pAuswertung->AbzugZeilen[i];
        for (int k = 0; k < 6; ++k) {
            if (m_pAbzugsberechnung->Einzel[k] && row.UnterGrenzwert[k] && IsLeer(row.Teilflaeche[k])) {
                AfxMessageBox("Alle aktivierten Eingabefelder für die Teilflächen\n"
                              "der Einzelwerte müssen gefüllt sein!\n",
                              MB_ICONWARNING | MB_OK);
                GeheZuSeite(i);
                return false;
            }
        }
    }
    return true;
}

void CDialogAbzug3::Speichern()
{
    UpdateData(TRUE);
    CAbzugsberechnung& r = *m_pAbzugsberechnung;
    r.Teilflaeche_GesamtesLos = float(StrToDouble(m_strTeilflaeche));
    bool any = false;
    for (int k = 0; k < 6; ++k) {
        *PartialField(r, k) = float(StrToDouble(Teilflaeche(k)));
        r.Einzel[k] = Einzel(k) ? 1 : 0;
        r.Anz[k] = SHORT(StrToInt(m_strAnzahl[k]));
        any = any || Einzel(k);
    }
    r.Teilflaeche_berechnen = m_nModus == 1 ? 1 : 0;
    m_pDb->UpdateAbzugsberechnung(r);
    // As on page 2, defaults change only with something checked and only for enabled boxes; page 1
    // copies them into the next new record.
    if (any) {
        for (int k = 0; k < 6; ++k)
            if (GetDlgItem(kBox[k])->IsWindowEnabled())
                m_pDb->m_AbzugEinzel[k] = Einzel(k);
        m_pDb->UpdateStandard();
    }
    for (int i = 0; i < Zeilen(); ++i) {
        const CAbrechnungszeile& row = *m_pAuswertung->AbzugZeilen[i];
        CMesspunkt point;
        point.Bauleistung_ID = m_pDb->m_BL_ID;
        point.LfdNr = float(StrToDouble(row.LfdNr));
        // Reads the point before changing its areas, so that the update keeps the fields this page
        // does not edit.
        m_pDb->GetMesspunkt(point);
        for (int k = 0; k < 6; ++k)
            point.Flaeche[k] = float(StrToDouble(row.Teilflaeche[k]));
        m_pDb->UpdateMesspunkt(point);
    }
}

void CDialogAbzug3::OnWeiter()
{
    // Validate reads the rows, so a cell with the focus has to be committed to them first.
    CommitFocusedEdit(this);
    if (m_bEinzelAktiv && !Validate())
        return;
    CDialogAbzug4 page4(m_pBauleistung);
    Speichern();
    CDialog::OnOK();
    page4.m_pAuswertung = m_pAuswertung;
    page4.DoModal();
}

void CDialogAbzug3::OnZurueck()
{
    CDialogAbzug2 page2(m_pBauleistung, FALSE);
    // Going back stores without validating, so an incomplete page can be left; page 2 opens
    // without pass-through and waits for input.
    Speichern();
    CDialog::OnOK();
    page2.m_pAuswertung = m_pAuswertung;
    page2.DoModal();
}
