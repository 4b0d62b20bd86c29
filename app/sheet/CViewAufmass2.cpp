// The sheet view: set-up, data exchange, the head controls, the commands
// of menu 130, leaving the view and printing.
#include "app/sheet/CViewAufmass2.h"

#include "app/CKorvalinApp.h"

#include "data/gateway/CDb.h"
#include "data/records/layertypes/Messsystematik.h"
#include "data/text/DateText.h"
#include "data/text/Today.h"
#include "dialogs/ComboFill.h"
#include "platform/core/MessageBox.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/print/CPrintInfo.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DialogHelpers.h"
#include "platform/ui/controls/CComboBox.h"
#include "print/CDruck.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CViewAufmass2, CFormView)

BEGIN_MESSAGE_MAP(CViewAufmass2, CFormView)
    ON_BN_CLICKED(IDC_VA_OK, &CViewAufmass2::OnOK)
    ON_BN_CLICKED(IDC_VA_ABBRECHEN, &CViewAufmass2::OnCancel)
    ON_WM_CLOSE()
    ON_COMMAND(ID_DATEI_SPEICHERN, &CViewAufmass2::OnSave)
    ON_UPDATE_COMMAND_UI(ID_DATEI_SPEICHERN, &CViewAufmass2::OnUpdateSave)
    ON_CBN_SELCHANGE(IDC_VA_MESSTYP_DS, &CViewAufmass2::OnMessType1Changed)
    ON_CBN_SELCHANGE(IDC_VA_MESSTYP_BS, &CViewAufmass2::OnMessType2Changed)
    ON_CBN_SELCHANGE(IDC_VA_MESSTYP_TS2, &CViewAufmass2::OnMessType3Changed)
    ON_CBN_SELCHANGE(IDC_VA_MESSTYP_TS1, &CViewAufmass2::OnMessType4Changed)
    ON_CBN_SELCHANGE(IDC_VA_MESSTYP_FS, &CViewAufmass2::OnMessType5Changed)
    ON_CBN_SELCHANGE(IDC_VA_GERAETETYP, &CViewAufmass2::OnGeraetChanged)
    ON_BN_CLICKED(IDC_VA_PRUEF_OK, &CViewAufmass2::SetModified)
    ON_MESSAGE(WM_GRID_MODIFIED, &CViewAufmass2::OnGridModified)
    ON_COMMAND(ID_OHNE_KOPF, &CViewAufmass2::OnOhneKopf)
    ON_UPDATE_COMMAND_UI(ID_OHNE_KOPF, &CViewAufmass2::OnUpdateOhneKopf)
    ON_COMMAND(ID_OHNE_AGAN, &CViewAufmass2::OnOhneAGAN)
    ON_UPDATE_COMMAND_UI(ID_OHNE_AGAN, &CViewAufmass2::OnUpdateOhneAGAN)
    ON_COMMAND(ID_VORGABE_STATION, &CViewAufmass2::OnVorgabeStation)
    ON_UPDATE_COMMAND_UI(ID_VORGABE_STATION, &CViewAufmass2::OnUpdateVorgabeStation)
    ON_COMMAND(ID_VORGABE_LZA, &CViewAufmass2::OnVorgabeLZA)
    ON_UPDATE_COMMAND_UI(ID_VORGABE_LZA, &CViewAufmass2::OnUpdateVorgabeLZA)
    ON_WM_SIZE()
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_VA_GRID, &CViewAufmass2::OnGridEndEdit)
    ON_NOTIFY(NM_RCLICK, IDC_VA_GRID, &CViewAufmass2::OnGridRClick)
    ON_COMMAND(ID_GRID_FILLDOWN, &CViewAufmass2::OnFillDown)
    ON_COMMAND(ID_GRID_COPYROWS, &CViewAufmass2::OnCopyRows)
    ON_COMMAND(ID_GRID_PASTEROWS, &CViewAufmass2::OnPasteRows)
    ON_COMMAND(ID_GRID_DELETEROWS, &CViewAufmass2::OnDeleteRows)
    ON_COMMAND(ID_GRID_INSERTEMPTY, &CViewAufmass2::OnInsertEmptyRow)
    ON_COMMAND(ID_GRID_DUPLICATE, &CViewAufmass2::OnDuplicateRow)
    ON_EN_KILLFOCUS(IDC_VA_STATION_VON, &CViewAufmass2::OnStationVonKillFocus)
    ON_EN_KILLFOCUS(IDC_VA_STATION_BIS, &CViewAufmass2::OnStationBisKillFocus)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_VA_DATUM, &CViewAufmass2::OnDateChange)
    ON_NOTIFY(DTN_DATETIMECHANGE, IDC_VA_KALIB_DATUM, &CViewAufmass2::OnKalibDateChange)
    ON_EN_CHANGE(IDC_VA_ORT, &CViewAufmass2::OnOrtChange)
    ON_EN_CHANGE(IDC_VA_BEMERKUNG, &CViewAufmass2::OnBemerkungChange)
END_MESSAGE_MAP()

namespace {

// The index is the slot, shared by m_MessType, the sheet's MessType and Gegenpol and the grid
// columns from COL_MESSWERT on. TS2 comes before TS1 here, and typeIds in UpdateLayerControls
// keeps the same order; a change in one needs the other.
constexpr int kMessTypeIds[5] = {IDC_VA_MESSTYP_DS, IDC_VA_MESSTYP_BS, IDC_VA_MESSTYP_TS2, IDC_VA_MESSTYP_TS1,
                                 IDC_VA_MESSTYP_FS};
constexpr int kGegenpolIds[5] = {IDC_VA_GEGENPOL_DS, IDC_VA_GEGENPOL_BS, IDC_VA_GEGENPOL_TS2, IDC_VA_GEGENPOL_TS1,
                                 IDC_VA_GEGENPOL_FS};
constexpr int kColumnWidths[] = {30, 70, 70, 100, 100, 100, 100, 100, 70, 70, 70, 70, 70, 200, 0};

} // namespace

CViewAufmass2::CViewAufmass2() : CFormView(IDD_VIEW_AUFMASS) {}

CViewAufmass2::~CViewAufmass2() = default;

// Runs in both directions, from the controls with UpdateData(TRUE) and to them with FALSE. The
// gauge type and the Gegenpol values go straight into m_Blatt, while the measuring types go to
// m_MessType and are copied to m_Blatt in OnMessTypeChanged.
void CViewAufmass2::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VA_DATUM, m_DatumAufgestellt);
    DDX_Control(pDX, IDC_VA_KALIB_DATUM, m_DatumKalibrierung);
    DDX_Text(pDX, IDC_VA_ORT, m_Ort);
    DDX_Text(pDX, IDC_VA_BEMERKUNG, m_Bemerkung);
    DDX_Check(pDX, IDC_VA_PRUEF_OK, m_PruefOK);
    DDX_Text(pDX, IDC_VA_LASTCALIB, m_Geraet.Lastcalib);
    for (int slot = 0; slot < 5; ++slot)
        DDX_CBItemData(pDX, kMessTypeIds[slot], m_MessType[slot]);
    DDX_CBItemDataShort(pDX, IDC_VA_GERAETETYP, m_Blatt.GeraeteTyp_ID);
    for (int slot = 0; slot < 5; ++slot)
        DDX_CBItemDataShort(pDX, kGegenpolIds[slot], m_Blatt.Gegenpol[slot]);
}

void CViewAufmass2::OnInitialUpdate()
{
    m_Grid.SubclassDlgItem(IDC_VA_GRID, this);
    m_Grid.InitGrid(COL_COUNT, 222, FIXED_ROWS);
    m_Grid.SetHeaders(kColumnWidths, IDS_GRID_HEADER1, IDS_GRID_HEADER2, IDS_GRID_HEADER3);
    m_Grid.MergeCells(0, 3, 0, 7);
    m_Grid.MergeCells(0, 8, 0, 12);
    m_Grid.SetItemFormat(0, 3, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    m_Grid.SetItemFormat(0, 8, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    m_Resize.SetLayoutType(2);
    // The base call runs the first data exchange, which binds the two date controls; SetFormat
    // below needs them bound.
    CFormView::OnInitialUpdate();
    m_pDb = CKorvalinApp::GetDb();
    m_EditOrt.SubclassDlgItem(IDC_VA_ORT, this);
    m_EditBemerkung.SubclassDlgItem(IDC_VA_BEMERKUNG, this);
    m_DatumAufgestellt.SetFormat("dd.MM.yyy");
    m_DatumKalibrierung.SetFormat("dd.MM.yyy");
    // Ends the redraw stop that InitGrid began. The modified mark is cleared last, so the set-up
    // does not count as the user's edit.
    m_Grid.SetRedraw(TRUE);
    m_Grid.SetModified(FALSE);
}

// Fills combos and dates directly, but place, remark and check mark just as members: they reach
// the controls with the caller's UpdateData(FALSE), as in OnVorgabeStation. m_pDb must be set, so
// OnInitialUpdate has to have run.
void CViewAufmass2::ShowSheetHead()
{
    FillComboGeraetetyp(dynamic_cast<CComboBox*>(GetDlgItem(IDC_VA_GERAETETYP)));
    for (int id : kGegenpolIds)
        FillComboGegenpol(dynamic_cast<CComboBox*>(GetDlgItem(id)));
    m_pDb->GetGeraetetyp(m_Geraet, m_Blatt.GeraeteTyp_ID);
    // The grid's fill ran with the gauge record of the sheet before.
    ShowCalibrationControls();
    if (!m_Neu) {
        m_DatumAufgestellt.SetTime(CTime(m_Blatt.aufgestellt_am));
        // The date control is used just when the gauge record has no calibration text; see
        // ShowCalibrationControls.
        if (m_Geraet.Lastcalib.IsEmpty())
            m_DatumKalibrierung.SetTime(CTime(m_Blatt.LastKalDate));
    } else {
        m_DatumAufgestellt.SetTime(CTime(GetToday()));
    }
    m_Ort = m_Blatt.Ort;
    m_PruefOK = m_Blatt.PruefOK ? 1 : 0;
    m_Bemerkung = m_Blatt.Bemerkungen;
}

// Rebuilds the choices of one slot from kMesssystematik. The stored m_MessType value is selected
// again if it is still offered; otherwise the combo stays without a selection. A disabled combo
// stays empty.
void CViewAufmass2::FillCombos(int id, int slot, bool enabled)
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(id));
    if (!combo)
        return;
    combo->ResetContent();
    combo->EnableWindow(enabled);
    if (!enabled)
        return;
    // The layers the work item has, as layer bits.
    const struct {
        SHORT CBauleistung::*typeId;
        BYTE bit;
    } layers[] = {{&CBauleistung::Deckschicht_ID, 1},
                  {&CBauleistung::Binderschicht_ID, 2},
                  {&CBauleistung::Tragschicht_ID, 4},
                  {&CBauleistung::Tragschicht2_ID, 8},
                  {&CBauleistung::Fundschicht_ID, 16}};
    BYTE present = 0;
    for (const auto& layer : layers)
        if (m_Bauleistung.*layer.typeId != 0)
            present |= layer.bit;
    for (const MesssystematikRow& row : kMesssystematik) {
        bool offered = row.mask == 0;
        if (!offered) {
            // Every layer of the entry must be present: with Deckschicht and Binderschicht present
            // is 1 + 2 = 3, so mask 3 passes and mask 4 does not. A mask already chosen in another
            // slot is dropped as well; the own slot is left out of that test, or its current
            // choice would vanish.
            offered = (row.mask & ~present) == 0;
            for (int other = 0; other < 5 && offered; ++other)
                if (other != slot && m_MessType[other] == row.mask)
                    offered = false;
        }
        if (!offered)
            continue;
        const int index = combo->AddString(row.name);
        combo->SetItemData(index, row.mask);
        if (row.mask == m_MessType[slot])
            combo->SetCurSel(index);
    }
}

// Brings combos, header names and editability in line with m_Bauleistung and m_MessType; to be
// called after either changes.
void CViewAufmass2::UpdateLayerControls()
{
    const SHORT CBauleistung::*typeIds[5] = {&CBauleistung::Deckschicht_ID, &CBauleistung::Binderschicht_ID,
                                             &CBauleistung::Tragschicht2_ID, &CBauleistung::Tragschicht_ID,
                                             &CBauleistung::Fundschicht_ID};
    for (int slot = 0; slot < 5; ++slot) {
        const bool present = m_Bauleistung.*typeIds[slot] != 0;
        FillCombos(kMessTypeIds[slot], slot, present);
        EnableDlgItem(this, kGegenpolIds[slot], present);
        CString name;
        if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(kMessTypeIds[slot]))) {
            // FillCombos may leave nothing selected; the name is then empty and clears the header
            // cell.
            const int selected = combo->GetCurSel();
            if (selected >= 0)
                combo->GetLBText(selected, name);
        }
        m_Grid.SetItemText(2, COL_MESSWERT + slot, name);
    }
    // Editability: the column defaults for untouched rows, then every stored cell.
    GridModel& model = m_Grid.Model();
    // Object rows stay locked in the columns set here; elsewhere a measured cell is open just when
    // its slot has a measuring type.
    auto editable = [&](int row, int col) {
        if (IsObjectRow(row))
            return false;
        if (col >= COL_MESSWERT && col < COL_DICKE)
            return m_MessType[col - COL_MESSWERT] != 0;
        return true;
    };
    const int columns[] = {COL_STATION, 3, 4, 5, 6, 7, COL_BEMERKUNG};
    for (int col : columns) {
        // The defaults change before the loop over the rows, so an untouched row already has the
        // wanted state there and gets no cells of its own. The test matches the lambda without its
        // object-row part, as a column default knows no row.
        GridModel::Cell cell = model.ColumnDefault(col);
        const bool on = col < COL_MESSWERT || col >= COL_DICKE || m_MessType[col - COL_MESSWERT] != 0;
        cell.state = uint8_t(on ? (cell.state & ~GVIS_READONLY) : (cell.state | GVIS_READONLY));
        cell.bk = on ? CLR_DEFAULT : CJGridCtrl::kReadOnlyColour;
        model.SetColumnDefault(col, cell);
    }
    // Rows without own cells follow the defaults; SetReadOnly writes only where the state differs.
    for (int row = FIXED_ROWS; row < m_Grid.GetRowCount(); ++row)
        for (int col : columns)
            m_Grid.SetReadOnly(row, col, editable(row, col));
    ShowCalibrationControls();
    m_Grid.Invalidate();
}

// Shows one of two controls in the same role: the gauge's calibration text if it has one, else the
// date picker. Call it after m_Geraet was loaded.
void CViewAufmass2::ShowCalibrationControls()
{
    const bool text = !m_Geraet.Lastcalib.IsEmpty();
    ShowDlgItem(this, IDC_VA_LASTCALIB, text ? SW_SHOW : SW_HIDE);
    ShowDlgItem(this, IDC_VA_KALIB_DATUM, text ? SW_HIDE : SW_SHOW);
    EnableDlgItem(this, IDC_VA_KALIB_DATUM, !text);
}

// The order matters: the choice is read into m_MessType, copied to the sheet, then the rows are
// recomputed. UpdateLayerControls follows because a type taken in one slot disappears from the
// other combos.
void CViewAufmass2::OnMessTypeChanged()
{
    UpdateData(TRUE);
    // An offered mask holds just layer bits, at most 1 + 2 + 4 + 8 + 16 = 31, so it fits a BYTE.
    for (int slot = 0; slot < 5; ++slot)
        m_Blatt.MessType[slot] = BYTE(m_MessType[slot]);
    for (int row = FIXED_ROWS; row < m_Grid.GetRowCount(); ++row)
        RecomputeRow(row);
    UpdateLayerControls();
    SetModified();
}

void CViewAufmass2::OnGeraetChanged()
{
    // Reading first keeps unsaved input in the members, so the UpdateData(FALSE) after loading the
    // gauge writes it back next to the new calibration text.
    UpdateData(TRUE);
    m_pDb->GetGeraetetyp(m_Geraet, m_Blatt.GeraeteTyp_ID);
    UpdateData(FALSE);
    UpdateLayerControls();
    SetModified();
}

// m_Geaendert enables the save command and makes OnCancel ask; OnSave clears it after a successful
// commit.
void CViewAufmass2::SetModified() { m_Geaendert = true; }

LRESULT CViewAufmass2::OnGridModified(WPARAM, LPARAM)
{
    SetModified();
    return 1;
}

void CViewAufmass2::OnUpdateSave(CCmdUI* pCmdUI) { pCmdUI->Enable(m_Geaendert); }

// Kept in m_pDb->m_Standard as 0 or 1, where OnPrint reads it; the update handler below tolerates
// a null m_pDb.
void CViewAufmass2::OnOhneKopf() { m_pDb->m_Standard.Aufm_AG = m_pDb->m_Standard.Aufm_AG ? 0 : 1; }

void CViewAufmass2::OnUpdateOhneKopf(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_pDb && m_pDb->m_Standard.Aufm_AG ? 1 : 0); }

void CViewAufmass2::OnOhneAGAN() { m_pDb->m_Standard.Aufm_AN = m_pDb->m_Standard.Aufm_AN ? 0 : 1; }

void CViewAufmass2::OnUpdateOhneAGAN(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_pDb && m_pDb->m_Standard.Aufm_AN ? 1 : 0); }

void CViewAufmass2::OnVorgabeStation()
{
    m_VorgabeStation = !m_VorgabeStation;
    ShowSheetHead();
    UpdateData(FALSE);
}

void CViewAufmass2::OnUpdateVorgabeStation(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_VorgabeStation ? 1 : 0);
    pCmdUI->Enable(m_VorgabeStationEnabled);
}

void CViewAufmass2::OnVorgabeLZA()
{
    m_VorgabeLZA = !m_VorgabeLZA;
    ShowSheetHead();
    UpdateData(FALSE);
}

void CViewAufmass2::OnUpdateVorgabeLZA(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_VorgabeLZA ? 1 : 0); }

void CViewAufmass2::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // From the first size on, which is the form's own: the layout is relative to it.
    m_Resize.OnSize(this, nType, cx, cy);
}

// Commits and goes to view 1; a failed commit keeps the sheet open. With m_Bleiben set it commits
// without leaving and clears the flag, which is how OnPreparePrinting learns of success. SaveAll
// is not called here.
void CViewAufmass2::OnOK()
{
    if (!CommitForm())
        return;
    if (m_Bleiben) {
        m_Bleiben = false;
        return;
    }
    if (CKorvalinApp* app = GetKorvalinApp())
        app->SwitchView(1, FormatWindowTitle("Auswahl"));
}

// Closing the window commits like OK, it does not discard.
void CViewAufmass2::OnClose() { OnOK(); }

void CViewAufmass2::OnCancel()
{
    if (m_Geaendert &&
        AfxMessageBox("Das Aufmaßblatt wird verlassen ohne zu speichern.\nEvtl. vorgenommene Änderungen gehen "
                      "verloren!\n",
                      MB_OKCANCEL | MB_ICONWARNING) == IDCANCEL)
        return;
    if (CKorvalinApp* app = GetKorvalinApp())
        app->SwitchView(1, FormatWindowTitle("Auswahl"));
}

void CViewAufmass2::OnSave()
{
    if (CommitForm()) {
        if (CKorvalinApp* app = GetKorvalinApp())
            app->SaveAll();
        // Both marks fall just after a successful commit; a failed one leaves them as they were.
        m_Grid.SetModified(FALSE);
        m_Geaendert = false;
    }
    UpdateData(FALSE);
}

BOOL CViewAufmass2::OnPreparePrinting(CPrintInfo* pInfo)
{
    // The sheet is committed before it is printed. OnOK clears m_Bleiben on success; if the flag
    // is still set, the commit failed, so it is reset and the print is called off.
    m_Bleiben = true;
    OnOK();
    if (m_Bleiben) {
        m_Bleiben = false;
        return FALSE;
    }
    pInfo->SetMaxPage(UINT(m_Seiten));
    return DoPreparePrinting(pInfo);
}

void CViewAufmass2::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CFormView::OnPrepareDC(pDC, pInfo);
    // Set after the base call, which sets a mapping mode of its own. One unit is 0.01 mm and y
    // grows upwards, so 10 mm down the page is -1000.
    pDC->SetMapMode(MM_HIMETRIC);
}

void CViewAufmass2::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CDruck page(pDC, pInfo->m_rectDraw, 47, false);
    page.PrintMeasurementSheet(pDC, m_pDb->m_Standard.Aufm_AG, m_pDb->m_Standard.Aufm_AN, pInfo->m_nCurPage);
}
