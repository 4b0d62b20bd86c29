// The sheet view: loading a sheet, its station range, and filling the grid
// with objects, stored measurements and generated station rows.
#include "app/sheet/CViewAufmass2.h"

#include "data/gateway/CDb.h"
#include "data/gateway/MessungCursor.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CMessung.h"
#include "data/records/containers/CArrayME.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/text/MesswertText.h"
#include "data/text/NumberText.h"
#include "platform/core/MessageBox.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>

namespace {

// Loads a sheet and lays out its rows. LoadSheet is the entry: it reads the work item and the
// sheet, has FindStationRange work out which stations the other sheets leave, loads the lanes,
// sizes the grid and calls FillGrid. That merges objects, stored measurements and generated rows
// in the sheet's direction, with AdvancePosition supplying the next station and lane. The order
// counts, since the row estimate and the fill need both range and lanes. Stepped stations pass
// through FormatStation and ParseStation, so they equal what is read back from a cell.
constexpr UINT kTextFormat = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

UINT ColumnFormat(int col)
{
    if (col == CViewAufmass2::COL_BEMERKUNG)
        return DT_LEFT | kTextFormat;
    if (col >= CViewAufmass2::COL_LZA && col < CViewAufmass2::COL_DICKE)
        return DT_CENTER | kTextFormat;
    return DT_RIGHT | kTextFormat;
}

bool IsComputedColumn(int col) { return col >= CViewAufmass2::COL_DICKE && col < CViewAufmass2::COL_BEMERKUNG; }

} // namespace

// Profile numbers lose their fraction; other stations get three decimals, in plus notation if the
// work item asks for it. The text also decides whether two rows share a station, as ditto marks
// compare texts.
CString CViewAufmass2::FormatStation(float station) const
{
    CString text;
    if (m_ProfilNr) {
        text.Format("%d", int(station));
        return text;
    }
    text.Format("%f", double(station));
    FormatNumberText(text, m_PlusNotation ? NUMBER_TEXT_STATION : NUMBER_TEXT_DECIMAL, 3);
    return text;
}

float CViewAufmass2::ParseStation(const CString& text) const
{
    CString normal = text;
    NormalizeNumberText(normal);
    return float(StrToDouble(normal));
}

// Spacing is in thousandths of a station unit: from 1.200 with 50, one step up gives 1.250;
// profile numbers step by 1. The round trip through text snaps the result to the displayed value,
// so that repeated steps do not gather float error and miss the end of a range. The spacing must
// be above 0, or the loops in FillGrid would not advance.
float CViewAufmass2::NextStation(float x, float direction) const
{
    const double next = m_ProfilNr ? double(x) + direction
                                   : double(x) + double(direction) * m_Bauleistung.Station_Abstand / 1000.0;
    return ParseStation(FormatStation(float(next)));
}

// Steps upward whatever the work item's direction.
CString CViewAufmass2::NextStationText(const CString& text) const
{
    return FormatStation(NextStation(ParseStation(text), 1.0f));
}

void CViewAufmass2::LoadSheet()
{
    m_VorgabeLZA = true;
    m_Blatt = CAufmassblatt();
    m_Bauleistung = CBauleistung();
    m_pDb->GetCurrentBauleistung(m_Bauleistung);
    m_ProfilNr = m_Bauleistung.ProfilNr;
    m_PlusNotation = m_Bauleistung.PlusNotation;
    // Must be taken before the fallback spacing below, after which each work item would seem to
    // have a spacing of its own.
    m_VorgabeStation = m_VorgabeStationEnabled = m_Bauleistung.Station_Abstand > 0 || m_ProfilNr;
    // The step of the view's copy; the range search below steps with it too.
    if (m_Bauleistung.Station_Abstand <= 0)
        m_Bauleistung.Station_Abstand = 50;
    if (m_pDb->m_AB_ID < 0) {
        m_Neu = true;
        m_Blatt.InitFromBauleistung(m_Bauleistung);
        // Matches no stored sheet, so that FindStationRange counts every sheet of the work item as
        // another one.
        m_Blatt.Aufmassblatt_ID = -1;
        m_Blatt.Ort = m_pDb->GetOrtText();
    } else {
        m_Neu = false;
        m_Blatt.Aufmassblatt_ID = m_pDb->m_AB_ID;
        m_pDb->GetAufmassblatt(m_Blatt);
    }
    // The work item's own limits, which FindStationRange narrows by the neighbouring sheets.
    m_StationMin = m_Bauleistung.Station_Anfang;
    m_StationMax = m_Bauleistung.Station_Ende;
    m_pDb->ReloadObjekte(m_Bauleistung.Bauleistung_ID);
    m_pDb->LoadMesspunkteForSheet(m_Blatt);
    FindStationRange();

    m_Blatt.ResetLayerFlags(m_Bauleistung);
    for (int slot = 0; slot < 5; ++slot)
        m_MessType[slot] = m_Blatt.MessType[slot];
    LoadLZAList();

    const int step = m_Bauleistung.Station_Abstand;
    // Both ends count: 0.000 to 1.000 with spacing 50 gives 1050 / 50 = 21 stations, times the
    // number of lanes. The 0.4 absorbs float error just below a whole step. A reversed range is
    // clamped to 0, and EnsureRow adds rows if the estimate falls short.
    long long rows =
        (long long)(std::floor((double(m_Blatt.Station_Ende) - m_Blatt.Station_Anfang) * 1000 + 0.4 + step)) / step;
    rows *= PositionCount();
    rows = std::clamp<long long>(rows, 0, 1000000);
    rows = std::max<long long>(rows, m_pDb->GetMesspunktCount());
    rows += m_pDb->GetObjektCount();
    m_Grid.SetRedraw(FALSE);
    m_Grid.CancelEditing();
    m_Grid.SetSelectedRange(-1, -1, -1, -1);
    m_Grid.SetRowCount(int(rows) + 100);
    // Comes before the fill, because it writes plain row numbers into column 0, which FillGrid
    // then replaces with its own texts.
    FormatGridRows();
    m_Grid.EnsureVisible(FIXED_ROWS, COL_STATION);
    FillGrid();

    SetDlgItemText(IDC_VA_STATION_VON, FormatStation(m_Blatt.Station_Anfang));
    SetDlgItemText(IDC_VA_STATION_BIS, FormatStation(m_Blatt.Station_Ende));
    CString hint = "Bitte '#' für fehlende Messwerte eintragen";
    hint += m_Bauleistung.SonderregelText(", '*' = ", FALSE);
    SetDlgItemText(IDC_VA_HINWEIS, hint);
    ShowSheetHead();
    // These read the two fields set above and clamp the range to the limits found. They can mark
    // the view modified, so the flag is cleared only at the very end.
    OnStationVonKillFocus();
    OnStationBisKillFocus();
    UpdateData(FALSE);
    m_Grid.SetRedraw(TRUE);
    m_Grid.SetModified(FALSE);
    m_Geaendert = false;
}

// An existing sheet keeps its range and gets limits from the sheets with lower and higher LfdNr. A
// new one is placed behind the sheet with the highest start or, when no room is left there, into
// the first gap.
void CViewAufmass2::FindStationRange()
{
    CTable_Aufmassblatt sheets(&m_pDb->m_Database);
    // By start station (ties by id), so that the gap search sees the sheets in order.
    sheets.OpenForBauleistung(m_Bauleistung.Bauleistung_ID, "Station_Anfang, Aufmassblatt_ID");
    struct Range {
        float from;
        float to;
    };
    std::vector<Range> others;
    bool below = false;
    bool above = false;
    for (; !sheets.IsEOF(); sheets.MoveNext()) {
        const Aufmassblatt_Data& row = sheets.m_Data;
        if (row.Aufmassblatt_ID == m_Blatt.Aufmassblatt_ID)
            continue;
        others.push_back({row.Station_Anfang, row.Station_Ende});
        if (m_Neu) {
            // Overwritten on each pass, so the last sheet in station order decides.
            m_Blatt.Station_Anfang = NextStation(row.Station_Ende, 1.0f);
        } else if (row.LfdNr > m_Blatt.LfdNr) {
            // The nearest neighbour above limits the end.
            const float limit = NextStation(row.Station_Anfang, -1.0f);
            // The first neighbour replaces the work item's limit and later ones only tighten it:
            // starts at 2.000 and 3.000 with spacing 50 give 1.950.
            m_StationMax = above ? std::min(m_StationMax, limit) : limit;
            above = true;
        } else if (row.LfdNr < m_Blatt.LfdNr) {
            const float limit = NextStation(row.Station_Ende, 1.0f);
            m_StationMin = below ? std::max(m_StationMin, limit) : limit;
            below = true;
        }
    }
    sheets.Close();
    if (!m_Neu) {
        // A neighbour's limit may lie outside the work item, having replaced its bound above, so
        // both are applied again.
        m_StationMin = std::max(m_StationMin, m_Bauleistung.Station_Anfang);
        m_StationMax = std::min(m_StationMax, m_Bauleistung.Station_Ende);
        return;
    }
    // With sheets 0.000 to 1.000 and 2.000 to 3.000, spacing 50 and a work item ending at 3.000,
    // the start behind the last sheet would be 3.050. The search moves the candidate from 0.000 to
    // 1.050, finds it below 2.000 and takes 1.050 to 1.950.
    if (m_Blatt.Station_Ende <= m_Blatt.Station_Anfang) {
        float candidate = m_Bauleistung.Station_Anfang;
        for (const Range& range : others) {
            if (candidate < range.from) {
                m_Blatt.Station_Anfang = candidate;
                m_Blatt.Station_Ende = NextStation(range.from, -1.0f);
                break;
            }
            candidate = NextStation(range.to, 1.0f);
        }
    }
    m_StationMin = m_Blatt.Station_Anfang;
    m_StationMax = m_Blatt.Station_Ende;
    if (m_Blatt.Station_Anfang > m_Blatt.Station_Ende) {
        AfxMessageBox("Keine Stationsnummern mehr frei", MB_OK | MB_ICONWARNING);
        // Collapses the range to one station, so that the rest of LoadSheet still works on a valid
        // one. The cancel is posted, not sent, because the load is still running.
        m_Blatt.Station_Anfang = m_Blatt.Station_Ende;
        m_StationMin = m_Blatt.Station_Anfang;
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_VA_ABBRECHEN, BN_CLICKED), 0);
    }
}

void CViewAufmass2::LoadLZAList()
{
    m_LZAList.RemoveAll();
    m_pDb->GetLZAItems(m_Bauleistung.LZA_ID, m_LZAList);
}

void CViewAufmass2::FormatGridRows()
{
    GridModel& model = m_Grid.Model();
    for (int col = 0; col < COL_COUNT; ++col) {
        GridModel::Cell cell = model.ColumnDefault(col);
        cell.format = uint16_t(ColumnFormat(col));
        if (col == COL_LZA || IsComputedColumn(col)) {
            cell.state = uint8_t(cell.state | GVIS_READONLY);
            cell.bk = CJGridCtrl::kReadOnlyColour;
        }
        model.SetColumnDefault(col, cell);
    }
    GridModel::Options lanes;
    for (INT_PTR i = 0; i < m_LZAList.GetSize(); ++i)
        lanes.push_back(m_LZAList.GetAt(i));
    {
        GridModel::Cell lane = model.ColumnDefault(COL_LZA);
        // A scratch combo cell in the first header row gives the interned options.
        const CString header = m_Grid.GetItemText(0, COL_LZA);
        model.SetCellCombo(0, COL_LZA, lanes);
        lane.options = model.CellAt(0, COL_LZA).options;
        model.SetCellText(0, COL_LZA);
        model.SetColumnDefault(COL_LZA, lane);
    }
    // Equal option lists share one value, so comparing it is enough to rebuild only the combos
    // whose list differs.
    const uint32_t options = model.ColumnDefault(COL_LZA).options;
    for (int row = FIXED_ROWS; row < m_Grid.GetRowCount(); ++row) {
        // The first data row is number 1. After a grid command this numbering stays, in place of
        // the texts written by the fill.
        m_Grid.SetItemInt(row, COL_NR, row - 2);
        for (int col = 0; col < COL_COUNT; ++col) {
            const UINT format = ColumnFormat(col);
            if (m_Grid.GetItemFormat(row, col) != format)
                m_Grid.SetItemFormat(row, col, format);
        }
        if (model.CellAt(row, COL_LZA).options != options)
            SetLZACombo(row);
        m_Grid.SetReadOnly(row, COL_LZA, false);
        for (int col = COL_DICKE; col < COL_BEMERKUNG; ++col)
            m_Grid.SetReadOnly(row, col, false);
    }
}

void CViewAufmass2::SetLZACombo(int row) { m_Grid.SetComboCell(row, COL_LZA, m_LZAList); }

// Called before a row is written. The added rows get numbers here but do not pass through
// FormatGridRows.
void CViewAufmass2::EnsureRow(int row)
{
    if (row < m_Grid.GetRowCount())
        return;
    // The fill ran out of rows: grow by a block rather than a row at a time.
    const int from = m_Grid.GetRowCount();
    m_Grid.SetRowCount(row + 100);
    for (int r = from; r < m_Grid.GetRowCount(); ++r)
        m_Grid.SetItemInt(r, COL_NR, r - 2);
}

void CViewAufmass2::WriteObjectRow(int row, const CBLObjekt& object)
{
    m_Grid.SetItemData(row, COL_NR, kRowObject);
    m_Grid.SetItemText(row, COL_NR, "-");
    m_Grid.SetItemText(row, COL_STATION, FormatStation(object.Station_Anfang));
    // Reset because a reload reuses grid rows that may still be coloured.
    m_Grid.SetRowColourFlag(row, COL_STATION, false);
    for (int col = COL_LZA; col < COL_BEMERKUNG; ++col)
        m_Grid.SetItemText(row, col, "");
    m_Grid.SetItemText(row, COL_BEMERKUNG, object.Name);
}

void CViewAufmass2::WriteMeasurementRow(int row, const CMessung& m, CString& previous)
{
    m_Grid.SetItemData(row, COL_NR, kRowStored);
    // Prints whole running numbers without decimals and keeps a fraction: 12 and 12.5.
    m_Grid.SetItemTextFmt(row, COL_NR, "%g", double(m.LfdNr));
    m_Grid.SetItemText(row, COL_STATION, m.FormatStationOrDitto(m_Bauleistung, previous));
    m_Grid.SetRowColourFlag(row, COL_STATION, m_Blatt.IsOutsideRange(m.Station));
    m_Grid.SetItemText(row, COL_LZA, m.LZA);
    for (int slot = 0; slot < 5; ++slot)
        m_Grid.SetItemTextLocalized(row, COL_MESSWERT + slot, FormatMesswert(m.Schicht[slot]));
    const BYTE bits[4] = {16, 4, 8, 2};
    for (int k = 0; k < 4; ++k)
        m_Grid.SetItemTextLocalized(row, COL_DICKE + k, m.FormatDicke(bits[k], m_Blatt));
    m_Grid.SetItemTextLocalized(row, COL_DICKE + 4, m.FormatDickeGekappt(m_Blatt, m_Bauleistung));
    m_Grid.SetItemText(row, COL_BEMERKUNG, m.Bemerkungen);
}

void CViewAufmass2::WriteGeneratedRow(int row, float station, int lzaIndex, CString& previous)
{
    m_Grid.SetItemData(row, COL_NR, kRowPlain);
    m_Grid.SetItemText(row, COL_NR, "");
    const CString text = FormatStation(station);
    // An empty previous forces the full station, at the top of the grid and after an object row.
    // It then takes the full text, not the mark, so that further lanes at this station become
    // dittos as well.
    m_Grid.SetItemText(row, COL_STATION, !previous.IsEmpty() && text == previous ? CString("\"\"") : text);
    previous = text;
    m_Grid.SetRowColourFlag(row, COL_STATION, m_Blatt.IsOutsideRange(station));
    m_Grid.SetItemText(row, COL_LZA, LaneAt(lzaIndex));
    for (int col = COL_MESSWERT; col < COL_COUNT; ++col)
        m_Grid.SetItemText(row, col, "");
}

void CViewAufmass2::ClearRow(int row)
{
    // The kind must go along with the text, or a row left from an earlier fill would still count
    // as a stored measurement.
    m_Grid.SetItemData(row, COL_NR, kRowPlain);
    for (int col = 0; col < COL_COUNT; ++col)
        m_Grid.SetItemText(row, col, "");
    m_Grid.SetRowColourFlag(row, COL_STATION, false);
}

// Moves to the next generated row. With two lanes and spacing 50, LZA_Typ 0 gives 0.000 lane 0,
// 0.000 lane 1, 0.050 lane 0; type 1 changes the station on each row: 0.000 lane 0, 0.050 lane 1,
// 0.100 lane 0. The other types do so too but turn back at the end: three lanes run 0, 1, 2, 1, 0,
// 1, 2.
void CViewAufmass2::AdvancePosition(float& station, int& index)
{
    const int n = PositionCount();
    const float direction = IsDescending() ? -1.0f : 1.0f;
    switch (m_Bauleistung.LZA_Typ) {
    case 0:
        if (++index >= n) {
            index = 0;
            station = NextStation(station, direction);
        }
        return;
    case 1:
        if (++index >= n)
            index = 0;
        break;
    default:
        // 0, 1, .., n-1, then 1, then 0 and up again.
        if (m_LZATurned) {
            index = 0;
            m_LZATurned = false;
        } else if (++index >= n) {
            index = n > 1 ? 1 : 0;
            m_LZATurned = n > 1;
        }
        break;
    }
    station = NextStation(station, direction);
}

// Walks the scheme of stations and lanes alongside the sorted measurements. Each pass writes the
// next measurement if it fits the current position, or else a generated row, and then moves on.
// With lanes A and B and one measurement at 0.000 in B, a generated row for A comes first, then
// the stored one.
void CViewAufmass2::FillGrid()
{
    CArrayME measurements;
    m_LfdNrMax = 0.0f;
    // Cleared for a new sheet too, so that a save does not remove numbers belonging to the sheet
    // shown before.
    m_StoredNumbers.clear();
    if (!m_Neu) {
        MessungCursor cursor(m_pDb, m_Bauleistung.Bauleistung_ID);
        for (cursor.Open(m_Blatt.Aufmassblatt_ID); !cursor.IsEOF(); cursor.MoveNext()) {
            measurements.Add(cursor.GetCurrent());
            m_LfdNrMax = std::max(m_LfdNrMax, cursor.GetCurrent().LfdNr);
            m_StoredNumbers.insert(cursor.GetCurrent().LfdNr);
        }
        cursor.Close();
    }
    measurements.AssignLZAIndex(m_LZAList);
    const bool descending = IsDescending();
    // Every stored measurement gets a row: equal stations and lanes stay.
    measurements.SortByStationKeepingAll(descending);

    float station = descending ? m_Blatt.Station_Ende : m_Blatt.Station_Anfang;
    int index = 0;
    m_LZATurned = false;
    int row = FIXED_ROWS;
    int objectPosition = -1;
    CString previous;
    CBLObjekt object;
    const BLObjektList& objects = m_pDb->m_Objekte;
    // Writes at most one object per call, ahead of the row that follows. Emptying previous makes
    // that row show its station in full, as a ditto mark would refer to the object's station.
    auto writeObject = [&] {
        if (!objects.FindNextInRange(station, m_Blatt, objectPosition, object))
            return;
        EnsureRow(row);
        WriteObjectRow(row++, object);
        previous.Empty();
    };
    const bool byLane = m_Bauleistung.LZA_Typ == 0;
    for (int i = 0; i < measurements.GetCount();) {
        writeObject();
        EnsureRow(row);
        const CMessung& m = measurements.GetAt(i);
        // A measurement whose lane has no place in the scheme is shown at its
        // station without taking a lane position.
        const bool unplaced = m.LZA.IsEmpty() || (byLane && m.LZAIndex < 0);
        // Pulls the scheme back to a measurement between two steps: after 0.050 comes 0.100, but
        // one stored at 0.075 sets the station to 0.075, and the steps go on from there. Without
        // this the station would run past the measurement and never meet it, so the loop relies on
        // the sorting above.
        if (descending ? station < m.Station : station > m.Station)
            station = m.Station;
        if (!unplaced && byLane && LaneAt(index) != m.LZA) {
            WriteGeneratedRow(row++, station, index, previous);
            AdvancePosition(station, index);
        } else if (m.IsStation(station)) {
            WriteMeasurementRow(row++, m, previous);
            ++i;
            if (!unplaced)
                AdvancePosition(station, index);
        } else {
            WriteGeneratedRow(row++, station, index, previous);
            AdvancePosition(station, index);
        }
    }
    // Fills up with generated rows behind the last measurement, the final station included. A
    // reversed range gets none.
    if (m_Blatt.Station_Anfang <= m_Blatt.Station_Ende) {
        while (descending ? station >= m_Blatt.Station_Anfang : station <= m_Blatt.Station_Ende) {
            writeObject();
            EnsureRow(row);
            WriteGeneratedRow(row++, station, index, previous);
            AdvancePosition(station, index);
        }
    }
    // Rows beyond the fill may still hold the previous sheet.
    for (; row < m_Grid.GetRowCount(); ++row)
        ClearRow(row);
    UpdateLayerControls();
}
