/*
 * Edits one billing area, whose range is given both by running numbers and by stations, and keeps
 * the two in step. Choosing a number looks up its station; leaving a station field looks for the
 * matching number. Each change also refills the combo of the other end so that it offers no number
 * beyond the one chosen. The handlers work on the member strings between UpdateData(TRUE) and
 * UpdateData(FALSE), since refilling a combo clears its selection. "OK" first completes a partial
 * range and stores only a range that was already complete.
 */
#include "dialogs/workitems/CDialogAbrBereichBearbeiten.h"

#include "dialogs/ComboFill.h"
#include "dialogs/JCComboBox.h"
#include "dialogs/workitems/ColumnLimit.h"

#include "evaluation/CAuswertung.h"

#include "data/gateway/CDb.h"
#include "data/records/CMesspunkt.h"
#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/text/NumberText.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/MessageMap.h"
#include "res/resource.h"

#include <cfloat>

namespace {

// Cuts off decimals, so a running number is handled as a whole number throughout the dialog.
int NumberOf(const CString& text) { return int(StrToDouble(text)); }

CString NumberText(int n)
{
    CString text;
    text.Format("%d", n);
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CDialogAbrBereichBearbeiten, CDialogDbStd)
    ON_CBN_SELCHANGE(IDC_ABB_AG, &CDialogAbrBereichBearbeiten::OnSelchangeAG)
    ON_CBN_SELCHANGE(IDC_ABB_LFDNR_VON, &CDialogAbrBereichBearbeiten::OnSelchangeLfdNrVon)
    ON_CBN_SELCHANGE(IDC_ABB_LFDNR_BIS, &CDialogAbrBereichBearbeiten::OnSelchangeLfdNrBis)
    ON_EN_KILLFOCUS(IDC_ABB_STATION_VON, &CDialogAbrBereichBearbeiten::OnKillfocusStationVon)
    ON_EN_KILLFOCUS(IDC_ABB_STATION_BIS, &CDialogAbrBereichBearbeiten::OnKillfocusStationBis)
END_MESSAGE_MAP()

CDialogAbrBereichBearbeiten::CDialogAbrBereichBearbeiten(CWnd* pParent)
    : CDialogDbStd(IDD_ABRBEREICH_BEARBEITEN, pParent)
{
}

void CDialogAbrBereichBearbeiten::DoDataExchange(CDataExchange* pDX)
{
    CDialogDbStd::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ABB_AG, m_ComboAG);
    DDX_Control(pDX, IDC_ABB_LFDNR_VON, m_ComboVon);
    DDX_Control(pDX, IDC_ABB_LFDNR_BIS, m_ComboBis);
    DDX_Text(pDX, IDC_ABB_BL_NAME, m_strBLName);
    DDX_CBItemData(pDX, IDC_ABB_AG, m_nAgId);
    DDX_Text(pDX, IDC_ABB_AG2, m_AG.AG2);
    DDX_Text(pDX, IDC_ABB_AG3, m_AG.AG3);
    DDX_Text(pDX, IDC_ABB_KOSTENSTELLE, m_strKostenstelle);
    DDX_CBStringExact(pDX, IDC_ABB_LFDNR_VON, m_strLfdNrVon);
    DDX_CBStringExact(pDX, IDC_ABB_LFDNR_BIS, m_strLfdNrBis);
    DDX_Text(pDX, IDC_ABB_STATION_VON, m_strStationVon);
    DDX_Text(pDX, IDC_ABB_STATION_BIS, m_strStationBis);
}

BOOL CDialogAbrBereichBearbeiten::OnInitDialog()
{
    CDialogDbStd::OnInitDialog();
    SetWindowText(m_strTitel);
    LimitToColumn(this, IDC_ABB_KOSTENSTELLE, "Abrechnungsbereich", "Kostenstelle");
    m_pDb->GetCurrentBauleistung(m_BL);
    m_strBLName = m_BL.Name;
    const int rows = m_pAuswertung ? m_pAuswertung->GetZeilenCount() : 0;
    // Taken from the last row; 0 without an evaluation or rows. It is the upper limit for the walk
    // in EndeFromStation and the default end in CompleteRange.
    m_nMaxLfdNr = rows > 0 ? NumberOf(m_pAuswertung->GetZeile(rows - 1).LfdNr) : 0;
    m_Bereich.Bauleistung_ID = m_pDb->m_BL_ID;
    if (m_nAbrBerId < 0) {
        m_strKostenstelle = m_BL.Kostenstelle;
        m_BL.GetAG(m_AG);
        m_nAgId = m_BL.Auftraggeber_ID;
        // A new area has no range yet, so both combos offer all numbers up to the highest.
        FillLfdNrVon(m_nMaxLfdNr);
        FillLfdNrBis(0);
    } else {
        m_Bereich.AbrBer_ID = SHORT(m_nAbrBerId);
        m_pDb->GetAbrBereich(m_Bereich);
        m_strKostenstelle = m_Bereich.Kostenstelle;
        m_Bereich.GetAG(m_AG);
        m_nAgId = m_Bereich.Auftraggeber_ID;
        m_strLfdNrVon = NumberText(int(m_Bereich.LfdNr_von));
        m_strLfdNrBis = NumberText(int(m_Bereich.LfdNr_bis));
        // Each combo is limited by the stored value of the other end: for an area from 3 to 7, the
        // start offers numbers up to 7 and the end numbers from 3.
        FillLfdNrVon(int(m_Bereich.LfdNr_bis));
        FillLfdNrBis(int(m_Bereich.LfdNr_von));
        m_strStationVon = FormatStation(m_Bereich.Station_Anfang);
        m_strStationBis = FormatStation(m_Bereich.Station_Ende);
    }
    FillComboFromTable(RUNTIME_CLASS(CTable_AG), &m_ComboAG);
    m_ComboAG.SetCurSel(-1);
    // Comes after the combos are filled, because the exchange can select only entries that are
    // already in the lists.
    UpdateData(FALSE);
    return TRUE;
}

void CDialogAbrBereichBearbeiten::FillLfdNrVon(int upTo)
{
    // Empties the control but not m_strLfdNrVon; the later UpdateData(FALSE) selects the kept
    // number again.
    m_ComboVon.ResetContent();
    if (!m_pAuswertung)
        return;
    for (int r = 0; r < m_pAuswertung->GetZeilenCount(); ++r) {
        const CAuswertungszeile& row = m_pAuswertung->GetZeile(r);
        // Object rows are passed over, as they stand for no measuring point that could bound the
        // range.
        if (!row.IstObjektzeile && NumberOf(row.LfdNr) <= upTo)
            ComboAddStringWithData(m_ComboVon, row.LfdNr, NumberOf(row.LfdNr));
    }
    m_ComboVon.SetCurSel(-1);
}

void CDialogAbrBereichBearbeiten::FillLfdNrBis(int from)
{
    m_ComboBis.ResetContent();
    if (!m_pAuswertung)
        return;
    for (int r = 0; r < m_pAuswertung->GetZeilenCount(); ++r) {
        const CAuswertungszeile& row = m_pAuswertung->GetZeile(r);
        if (!row.IstObjektzeile && NumberOf(row.LfdNr) >= from)
            ComboAddStringWithData(m_ComboBis, row.LfdNr, NumberOf(row.LfdNr));
    }
    m_ComboBis.SetCurSel(-1);
}

int CDialogAbrBereichBearbeiten::FirstLfdNr() const
{
    if (m_pAuswertung)
        for (int r = 0; r < m_pAuswertung->GetZeilenCount(); ++r)
            if (!m_pAuswertung->GetZeile(r).IstObjektzeile)
                return NumberOf(m_pAuswertung->GetZeile(r).LfdNr);
    return 1;
}

CString CDialogAbrBereichBearbeiten::FormatStation(double value) const { return m_BL.FormatStation(float(value)); }

// Takes a copy, so normalising leaves the member string as the user typed it.
double CDialogAbrBereichBearbeiten::ParseStation(CString text)
{
    NormalizeNumberText(text);
    return StrToDouble(text);
}

CString CDialogAbrBereichBearbeiten::StationOfLfdNr(int lfdNr)
{
    CMesspunkt point;
    point.Bauleistung_ID = m_pDb->m_BL_ID;
    point.LfdNr = float(lfdNr);
    // An empty text is the sign for "no such point"; the callers test for it before they parse the
    // station.
    if (!m_pDb->GetMesspunkt(point))
        return CString();
    return FormatStation(point.Station);
}

// Points in ascending station order: the first at x or beyond; the last
// point when none is; 1 without points.
int CDialogAbrBereichBearbeiten::FindLfdNrForAnfang(double x)
{
    CTable_Messpunkt table(&m_pDb->m_Database);
    table.m_strFilter.Format("Bauleistung_ID = %d", int(m_pDb->m_BL_ID));
    table.m_strSort = "Station";
    table.Open(dbOpenDynaset);
    int n = 1;
    for (; !table.IsEOF(); table.MoveNext()) {
        // Set before the test, so that running off the end leaves the last point's number. With
        // points 1, 2, 3 at 0, 50, 100, x = 60 gives 3 and x = 150 gives 3 as well.
        n = int(table.m_Data.LfdNr);
        if (double(table.m_Data.Station) >= x)
            break;
    }
    table.Close();
    return n;
}

// The mirror: descending order, the first at x or before.
int CDialogAbrBereichBearbeiten::FindLfdNrForEnde(double x)
{
    CTable_Messpunkt table(&m_pDb->m_Database);
    table.m_strFilter.Format("Bauleistung_ID = %d", int(m_pDb->m_BL_ID));
    table.m_strSort = "Station DESC";
    table.Open(dbOpenDynaset);
    int n = 1;
    for (; !table.IsEOF(); table.MoveNext()) {
        // With the same points, x = 60 gives 2; x = -5 passes all of them and leaves 1, the
        // lowest.
        n = int(table.m_Data.LfdNr);
        if (double(table.m_Data.Station) <= x)
            break;
    }
    table.Close();
    return n;
}

void CDialogAbrBereichBearbeiten::OnSelchangeAG()
{
    // Reads all fields first, because the UpdateData(FALSE) below writes all of them back and
    // would otherwise drop unsaved typing.
    UpdateData(TRUE);
    m_pDb->GetAG(m_AG, SHORT(m_nAgId));
    UpdateData(FALSE);
}

void CDialogAbrBereichBearbeiten::OnSelchangeLfdNrVon()
{
    UpdateData(TRUE);
    const int n = NumberOf(m_strLfdNrVon);
    // The end may not lie before the new start. m_strLfdNrBis was read above, so the end survives
    // the refill if it is still on offer.
    FillLfdNrBis(n);
    m_strStationVon = StationOfLfdNr(n);
    UpdateData(FALSE);
}

void CDialogAbrBereichBearbeiten::OnSelchangeLfdNrBis()
{
    UpdateData(TRUE);
    const int n = NumberOf(m_strLfdNrBis);
    // The same for the other side: the start may not lie behind the new end.
    FillLfdNrVon(n);
    m_strStationBis = StationOfLfdNr(n);
    UpdateData(FALSE);
}

// A station read from a neighbouring point; a point that is missing (a gap
// in the running numbers) ends the walk.
void CDialogAbrBereichBearbeiten::AnfangFromStation()
{
    const double x = ParseStation(m_strStationVon);
    m_strStationVon = FormatStation(x);
    // The reference is the station of the current start number or, failing that, of the end
    // number.
    CString refText = m_strLfdNrVon.IsEmpty() ? CString() : StationOfLfdNr(NumberOf(m_strLfdNrVon));
    if (refText.IsEmpty() && !m_strLfdNrBis.IsEmpty())
        refText = StationOfLfdNr(NumberOf(m_strLfdNrBis));
    // Without a reference this value lies below any usual station, which sends the search through
    // the table.
    const double reference = refText.IsEmpty() ? -double(FLT_MAX) : ParseStation(refText);
    int n = 0;
    if (reference < x) {
        n = FindLfdNrForAnfang(x);
    } else {
        // Steps down while the previous point lies between x and the reference. From number 12 at
        // 120 with x = 100 and points 11, 10, 9 at 110, 100, 90, it stops at 10, because 90 would
        // lie before the station entered.
        n = NumberOf(m_strLfdNrVon.IsEmpty() ? m_strLfdNrBis : m_strLfdNrVon);
        while (n > 1) {
            const CString before = StationOfLfdNr(n - 1);
            if (before.IsEmpty())
                break;
            const double s = ParseStation(before);
            if (s < x || s > reference)
                break;
            --n;
        }
    }
    FillLfdNrBis(n);
    const int end = NumberOf(m_strLfdNrBis);
    // The start list is rebuilt only if the new start does not pass the end; otherwise it keeps
    // its entries.
    if (n <= end)
        FillLfdNrVon(end);
    m_strLfdNrVon = NumberText(n);
}

void CDialogAbrBereichBearbeiten::EndeFromStation()
{
    const double x = ParseStation(m_strStationBis);
    m_strStationBis = FormatStation(x);
    CString refText = m_strLfdNrBis.IsEmpty() ? CString() : StationOfLfdNr(NumberOf(m_strLfdNrBis));
    if (refText.IsEmpty() && !m_strLfdNrVon.IsEmpty())
        refText = StationOfLfdNr(NumberOf(m_strLfdNrVon));
    // The opposite extreme of the start's case: without a reference, the table is searched for the
    // last point at x or before.
    const double reference = refText.IsEmpty() ? double(FLT_MAX) : ParseStation(refText);
    int n = 0;
    if (x < reference) {
        n = FindLfdNrForEnde(x);
    } else {
        // Steps up while the next point lies between the reference and x. From number 10 at 100
        // with x = 125 and points 11, 12, 13 at 110, 120, 130, it stops at 12.
        n = NumberOf(m_strLfdNrBis.IsEmpty() ? m_strLfdNrVon : m_strLfdNrBis);
        while (n < m_nMaxLfdNr) {
            const CString after = StationOfLfdNr(n + 1);
            if (after.IsEmpty())
                break;
            const double s = ParseStation(after);
            if (s < reference || s > x)
                break;
            ++n;
        }
    }
    // The start list now ends at the new end number, and the end list follows if the start is not
    // behind it.
    FillLfdNrVon(n);
    const int start = NumberOf(m_strLfdNrVon);
    if (start <= n)
        FillLfdNrBis(start);
    m_strLfdNrBis = NumberText(n);
}

void CDialogAbrBereichBearbeiten::OnKillfocusStationVon()
{
    UpdateData(TRUE);
    // An empty station is left alone here; CompleteRange fills it on "OK".
    if (m_strStationVon.IsEmpty())
        return;
    AnfangFromStation();
    UpdateData(FALSE);
}

void CDialogAbrBereichBearbeiten::OnKillfocusStationBis()
{
    UpdateData(TRUE);
    if (m_strStationBis.IsEmpty())
        return;
    EndeFromStation();
    UpdateData(FALSE);
}

// Fills what is missing on each side: a number from its station, a station from its number, or
// both from the first or highest number. Returns true if it had to fill something. The start goes
// first, so its number can serve as reference when the end is worked out from a station.
bool CDialogAbrBereichBearbeiten::CompleteRange()
{
    bool completed = false;
    if (m_strLfdNrVon.IsEmpty()) {
        if (m_strStationVon.IsEmpty()) {
            m_strLfdNrVon = NumberText(FirstLfdNr());
            m_strStationVon = StationOfLfdNr(FirstLfdNr());
        } else {
            AnfangFromStation();
        }
        completed = true;
    } else if (m_strStationVon.IsEmpty()) {
        m_strStationVon = StationOfLfdNr(NumberOf(m_strLfdNrVon));
        completed = true;
    }
    if (m_strLfdNrBis.IsEmpty()) {
        if (m_strStationBis.IsEmpty()) {
            m_strLfdNrBis = NumberText(m_nMaxLfdNr);
            m_strStationBis = StationOfLfdNr(m_nMaxLfdNr);
        } else {
            EndeFromStation();
        }
        completed = true;
    } else if (m_strStationBis.IsEmpty()) {
        m_strStationBis = StationOfLfdNr(NumberOf(m_strLfdNrBis));
        completed = true;
    }
    return completed;
}

void CDialogAbrBereichBearbeiten::OnOK()
{
    // Enter can bring the user here while a field still has the focus and its kill-focus handler
    // has not run; on false nothing is stored.
    if (!CommitFocusedEdit(this))
        return;
    UpdateData(TRUE);
    // The completed values are shown and the dialog stays open, so the user sees them before a
    // second "OK" stores them.
    if (CompleteRange()) {
        FillLfdNrVon(NumberOf(m_strLfdNrBis));
        FillLfdNrBis(NumberOf(m_strLfdNrVon));
        UpdateData(FALSE);
        AfxMessageBox("Die Bereichsangaben waren unvollständig\nund wurden automatisch ergänzt!\n", MB_ICONWARNING);
        return;
    }
    m_Bereich.LfdNr_von = float(StrToDouble(m_strLfdNrVon));
    m_Bereich.LfdNr_bis = float(StrToDouble(m_strLfdNrBis));
    m_Bereich.Station_Anfang = float(ParseStation(m_strStationVon));
    m_Bereich.Station_Ende = float(ParseStation(m_strStationBis));
    m_Bereich.Kostenstelle = m_strKostenstelle;
    m_Bereich.Auftraggeber_ID = SHORT(ComboGetSelectedItemData(m_ComboAG));
    if (m_nAbrBerId < 0) {
        m_Bereich.AbrBer_ID = -1;
        // A failed insert or update keeps the dialog open with its input; IDOK goes out only after
        // a successful write and makes the list reload.
        if (!m_pDb->AddAbrBereich(m_Bereich))
            return;
    } else if (!m_pDb->UpdateAbrBereich(m_Bereich)) {
        return;
    }
    EndDialog(IDOK);
}
