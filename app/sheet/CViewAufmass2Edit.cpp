// The sheet view: recomputing rows after edits, the grid's context menu and
// its row commands, fill down, and the head notifications.
#include "app/sheet/CViewAufmass2.h"

#include "data/records/CMessung.h"
#include "data/text/MesswertText.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/WinApi.h"
#include "res/resource.h"

#include <algorithm>
#include <cmath>

// Keeps the grid's derived cells in step with what the user changes, and takes over edits in the
// sheet's head. A finished cell edit, a paste and a fill down run the touched rows through
// RecomputeRow, which parses a row into a measurement and writes the readings and thicknesses back
// from it. A right click records the context row before the menu opens; the row commands end in
// AfterGridCommand, which drops that row again and reformats the grid. Inserted rows get stations
// interpolated between their neighbours instead. The head handlers mark the view modified, and
// those for the station limits clamp the input first.
void CViewAufmass2::RecomputeRow(int row)
{
    CMessung m;
    ParseRow(row, m);
    const bool hasStation = !m_Grid.GetItemText(row, COL_STATION).IsEmpty();
    // A ditto mark counts as filled, so such a row is coloured by the station ParseRow gave it; an
    // empty cell is never coloured.
    m_Grid.SetRowColourFlag(row, COL_STATION, hasStation && m_Blatt.IsOutsideRange(m.Station));
    for (int slot = 0; slot < 5; ++slot)
        m_Grid.SetItemTextLocalized(row, COL_MESSWERT + slot, FormatMesswert(m.Schicht[slot]));
    // The order must match WriteMeasurementRow, so that an edited row and a loaded one show the
    // same thickness in the same column: 16 goes to column 8, 4 to 9, 8 to 10 and 2 to 11.
    const BYTE bits[4] = {16, 4, 8, 2};
    for (int k = 0; k < 4; ++k)
        m_Grid.SetItemTextLocalizedRedraw(row, COL_DICKE + k, m.FormatDicke(bits[k], m_Blatt));
    m_Grid.SetItemTextLocalizedRedraw(row, COL_DICKE + 4, m.FormatDickeGekappt(m_Blatt, m_Bauleistung));
    m_Grid.RedrawRow(row);
}

void CViewAufmass2::OnGridEndEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    if (item->iRow >= FIXED_ROWS)
        RecomputeRow(item->iRow);
    *pResult = 0;
}

void CViewAufmass2::OnGridRClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* item = reinterpret_cast<const NM_GRIDVIEW*>(pNMHDR);
    if (item->iRow <= 0)
        return;
    // Dropped before the menu loads, so that a failed load leaves no context row from an earlier
    // click.
    m_Grid.SetContextRow(-1);
    CMenu menu;
    if (!menu.LoadMenu(IDR_GRID_POPUP))
        return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        POINT at{};
        GetCursorPos(&at);
        // Stays set after the menu closes: the chosen command arrives as a posted message once
        // this handler has returned, and AfterGridCommand resets the row then.
        m_Grid.SetContextRow(item->iRow);
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
    }
    menu.DestroyMenu();
}

// Reformats only when a context row is set, that is after a command from the popup menu. Rows may
// have moved by then, so FormatGridRows renumbers them and restores formats and lane lists.
void CViewAufmass2::AfterGridCommand()
{
    if (m_Grid.GetContextRow() > 0) {
        m_Grid.SetContextRow(-1);
        FormatGridRows();
    }
}

void CViewAufmass2::OnCopyRows()
{
    m_Grid.CopyRows();
    AfterGridCommand();
}

void CViewAufmass2::OnPasteRows()
{
    int first = 0;
    const int count = m_Grid.PasteRows(first);
    for (int row = first; row < first + count; ++row)
        RecomputeRow(row);
    AfterGridCommand();
}

void CViewAufmass2::OnDeleteRows()
{
    m_Grid.DeleteRows();
    AfterGridCommand();
}

void CViewAufmass2::OnDuplicateRow()
{
    m_Grid.DuplicateRows();
    AfterGridCommand();
}

// Takes the wanted row and moves it up to the nearest row with a real station, so that an insert
// lands above that station and does not split it from the ditto rows below. With 0.100, ditto,
// 0.200, ditto and the last row chosen, row becomes that of 0.200, next is 0.200 and previous
// 0.100. Object rows carry a station text and count as neighbours too.
void CViewAufmass2::FindNeighbourStations(int& row, float& previous, float& next)
{
    const float direction = IsDescending() ? -1.0f : 1.0f;
    auto isStation = [&](int r) {
        const CString text = m_Grid.GetItemText(r, COL_STATION);
        return !text.IsEmpty() && !IsDitto(text);
    };
    int found = -1;
    for (int r = row; r >= FIXED_ROWS; --r)
        if (isStation(r)) {
            found = r;
            break;
        }
    if (found < 0) {
        // No station at or above: the rows go in before the sheet's first station.
        next = IsDescending() ? m_Blatt.Station_Ende : m_Blatt.Station_Anfang;
        previous = next - 0.01f * direction;
        return;
    }
    row = found;
    next = ParseStation(m_Grid.GetItemText(found, COL_STATION));
    // Stands when the found station is the topmost one: a distance of 0.01 against the sheet's
    // direction.
    previous = next - 0.01f * direction;
    for (int r = found - 1; r >= FIXED_ROWS; --r)
        if (isStation(r)) {
            previous = ParseStation(m_Grid.GetItemText(r, COL_STATION));
            break;
        }
}

void CViewAufmass2::FillInsertedRows(int row, float station)
{
    const int n = PositionCount();
    // At or past the sheet's end, seen in its direction, the group gets neither station nor lanes.
    const bool beyond = IsDescending() ? station <= m_Blatt.Station_Anfang : station >= m_Blatt.Station_Ende;
    for (int k = 0; k < n && row + k < m_Grid.GetRowCount(); ++k) {
        SetLZACombo(row + k);
        if (k == 0 && beyond)
            return;
        m_Grid.SetItemTextRedraw(row + k, COL_STATION, FormatStation(station));
        m_Grid.SetRowColourFlag(row + k, COL_STATION, m_Blatt.IsOutsideRange(station));
        m_Grid.SetItemTextRedraw(row + k, COL_LZA, LaneAt(k));
    }
}

void CViewAufmass2::OnInsertEmptyRow()
{
    int first = 0;
    int count = 0;
    m_Grid.GetSelectedRowBlock(first, count);
    // Needs both a context row and a selection below the header rows; otherwise nothing is
    // inserted.
    if (m_Grid.GetContextRow() < FIXED_ROWS || first < FIXED_ROWS) {
        AfterGridCommand();
        return;
    }
    int row = first;
    float previous = 0.0f;
    float next = 0.0f;
    FindNeighbourStations(row, previous, next);
    const int n = PositionCount();
    // Rounds up to whole lane groups, since each station takes one row per lane: 4 selected rows
    // with 3 lanes become 6.
    count = (count + n - 1) / n * n;
    for (int i = 0; i < count; ++i)
        m_Grid.InsertRowCopy(row, false);
    // Half the gap puts the first group midway: between 0.100 and 0.200 it gets 0.150.
    float step = (next - previous) / 2;
    if (m_Bauleistung.LZA_Typ != 0)
        step /= float(n);
    // Station texts have three decimals, so a smaller step would repeat the station above. The
    // sign is kept, -0.0002 becoming -0.001, and a zero step takes the sheet's direction.
    if (std::fabs(step) < 0.001f)
        step = step < 0 || (step == 0 && IsDescending()) ? -0.001f : 0.001f;
    float station = previous + step;
    for (int group = 0; group < count / n; ++group) {
        FillInsertedRows(row + group * n, station);
        station += step;
    }
    m_Grid.Invalidate();
    AfterGridCommand();
}

void CViewAufmass2::FillDownColumn(int col, int r1, int r2)
{
    if (col == COL_STATION) {
        const int n = PositionCount();
        float station = ParseStation(m_Grid.GetItemText(r1, COL_STATION));
        int position = (r1 - 2) % n;
        // Steps follow the work item's direction.
        const float direction = IsDescending() ? -1.0f : 1.0f;
        CString above = m_Grid.GetItemText(r1, COL_STATION);
        for (int row = r1 + 1; row <= r2; ++row) {
            const CString text = FormatStation(station);
            m_Grid.SetItemTextRedraw(row, COL_STATION, text == above ? CString("\"\"") : text);
            // Keeps the full text rather than the mark, so that a third row at the same station
            // also becomes a ditto.
            above = text;
            if (++position >= n) {
                position = 0;
                station = NextStation(station, direction);
            }
        }
        return;
    }
    if (col == COL_LZA) {
        // The filled cells from the top of the selection down to its first empty one form the
        // pattern, and everything below is overwritten with it: A, B and three empty cells become
        // A, B, A, B, A.
        std::vector<CString> pattern;
        int row = r1;
        for (; row <= r2 && !m_Grid.GetItemText(row, COL_LZA).IsEmpty(); ++row)
            pattern.push_back(m_Grid.GetItemText(row, COL_LZA));
        if (pattern.empty())
            return;
        for (size_t k = 0; row <= r2; ++row, ++k)
            m_Grid.SetItemTextRedraw(row, COL_LZA, pattern[k % pattern.size()]);
        return;
    }
    const CString text = m_Grid.GetItemText(r1, col);
    for (int row = r1 + 1; row <= r2; ++row)
        m_Grid.SetItemTextRedraw(row, col, text);
}

void CViewAufmass2::OnFillDown()
{
    // Closes an open cell editor first, so that the fill reads the grid's cells and not a text
    // still being typed.
    m_Grid.EndEditing();
    int r1 = 0;
    int r2 = 0;
    int c1 = 0;
    int c2 = 0;
    if (!m_Grid.GetSelectionBox(r1, r2, c1, c2)) {
        AfterGridCommand();
        return;
    }
    // The header rows and the number column stay as they are.
    r1 = std::max(r1, int(FIXED_ROWS));
    c1 = std::max(c1, 1);
    if (r1 < r2) {
        for (int col = c1; col <= c2; ++col)
            FillDownColumn(col, r1, r2);
        // Runs after all columns are filled, because thicknesses depend on the readings; texts
        // copied into the thickness columns are replaced here.
        for (int row = r1; row <= r2; ++row)
            RecomputeRow(row);
    }
    AfterGridCommand();
}

void CViewAufmass2::OnStationVonKillFocus()
{
    CString text;
    GetDlgItemText(IDC_VA_STATION_VON, text);
    const float before = m_Blatt.Station_Anfang;
    // Only the lower limit is applied here; the end field has its own handler with the upper one.
    // The field then shows the clamped value, and the view counts as modified only if that value
    // differs from the former one.
    m_Blatt.Station_Anfang = std::max(ParseStation(text), m_StationMin);
    SetDlgItemText(IDC_VA_STATION_VON, FormatStation(m_Blatt.Station_Anfang));
    if (m_Blatt.Station_Anfang != before)
        SetModified();
}

void CViewAufmass2::OnStationBisKillFocus()
{
    CString text;
    GetDlgItemText(IDC_VA_STATION_BIS, text);
    const float before = m_Blatt.Station_Ende;
    m_Blatt.Station_Ende = std::min(ParseStation(text), m_StationMax);
    SetDlgItemText(IDC_VA_STATION_BIS, FormatStation(m_Blatt.Station_Ende));
    if (m_Blatt.Station_Ende != before)
        SetModified();
}

void CViewAufmass2::OnDateChange(NMHDR*, LRESULT* pResult)
{
    SetModified();
    *pResult = 0;
}

void CViewAufmass2::OnKalibDateChange(NMHDR*, LRESULT* pResult)
{
    SetModified();
    *pResult = 0;
}

void CViewAufmass2::OnOrtChange() { SetModified(); }

void CViewAufmass2::OnBemerkungChange() { SetModified(); }
