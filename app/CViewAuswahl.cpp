/*
 * Drives the choice of project, work item and sheet, and starts the editing, deletion, import,
 * export and printing of what is chosen. The choice runs downward: a new project resets the work
 * item to -1, FillBauleistungen then settles on one and FillAufmassblaetter lists its sheets, so
 * the two must run in that order. Handlers change the ids in m_pDb first and rebuild the controls
 * from them afterwards. m_bInitialized keeps OnBMItemChanged quiet while the project list is
 * filled at the start, after a deletion and after an import.
 */
#include "app/CViewAuswahl.h"

#include "app/CKorvalinApp.h"
#include "app/CMainFrame.h"

#include "data/records/CAG.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/gateway/CDb.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/gateway/DaoError.h"
#include "data/text/DateText.h"
#include "exchange/dialogs/CBaumassnahmeExport.h"
#include "exchange/dialogs/CBaumassnahmeImport.h"
#include "exchange/dialogs/NivellementCommand.h"
#include "dialogs/workitems/CDialogBauleistung.h"
#include "dialogs/workitems/CDialogBaumassnahme.h"
#include "data/text/NumberText.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/dao/CDaoException.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CWaitCursor.h"
#include "res/resource.h"

#include <cstdio>

IMPLEMENT_DYNCREATE(CViewAuswahl, CFormView)

BEGIN_MESSAGE_MAP(CViewAuswahl, CFormView)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST_BAUMASSNAHMEN, &CViewAuswahl::OnBMItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_BAUMASSNAHMEN, &CViewAuswahl::OnBMDblClk)
    ON_NOTIFY(NM_DBLCLK, IDC_LIST_AUFMASSBLAETTER, &CViewAuswahl::OnABDblClk)
    ON_CBN_SELCHANGE(IDC_COMBO_BAULEISTUNG, &CViewAuswahl::OnBLSelChange)
    ON_BN_CLICKED(IDC_BM_NEU, &CViewAuswahl::OnBMNeu)
    ON_BN_CLICKED(IDC_BM_BEARBEITEN, &CViewAuswahl::OnBMBearbeiten)
    ON_BN_CLICKED(IDC_BM_LOESCHEN, &CViewAuswahl::OnBMLoeschen)
    ON_BN_CLICKED(IDC_BL_NEU, &CViewAuswahl::OnBLNeu)
    ON_BN_CLICKED(IDC_BL_BEARBEITEN, &CViewAuswahl::OnBLBearbeiten)
    ON_BN_CLICKED(IDC_BL_LOESCHEN, &CViewAuswahl::OnBLLoeschen)
    ON_BN_CLICKED(IDC_AB_NEU, &CViewAuswahl::OnABNeu)
    ON_BN_CLICKED(IDC_AB_BEARBEITEN, &CViewAuswahl::OnABBearbeiten)
    ON_BN_CLICKED(IDC_AB_LOESCHEN, &CViewAuswahl::OnABLoeschen)
    ON_BN_CLICKED(IDC_AUSWERTUNG, &CViewAuswahl::OnAuswertung)
    ON_COMMAND(ID_VIEW_AUSWERTUNG, &CViewAuswahl::OnAuswertung)
    ON_UPDATE_COMMAND_UI(ID_VIEW_AUSWERTUNG, &CViewAuswahl::OnUpdateViewAuswertung)
    ON_BN_CLICKED(IDC_ALLE_AUSDRUCKEN, &CViewAuswahl::OnAlleAusdrucken)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
    ON_COMMAND(ID_LAYOUT_RESET, &CViewAuswahl::OnLayoutReset)
    ON_COMMAND(ID_BM_EXPORT, &CViewAuswahl::OnExport)
    ON_UPDATE_COMMAND_UI(ID_BM_EXPORT, &CViewAuswahl::OnUpdateExport)
    ON_COMMAND(ID_BM_IMPORT, &CViewAuswahl::OnImport)
    ON_COMMAND(ID_NIVELLEMENT, &CViewAuswahl::OnNivellement)
    ON_UPDATE_COMMAND_UI(ID_NIVELLEMENT, &CViewAuswahl::OnUpdateNivellement)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr const char kWidths[] = "Spaltenbreiten";

struct NivSchema {
    const char* text;
    int positions;
};
// FindNivSchema compares the whole text, ignoring case but not blanks, so "re4; re5" matches only
// with its blanks exactly as here. positions equals the number of entries in the text.
constexpr NivSchema kNivSchemas[] = {
    {"li ; re", 2},
    {"li ; mi ; re", 3},
    {"li1 ; li2 ; li3", 3},
    {"re1 ; re2 ; re3", 3},
    {"li ; mi1 ; mi2 ; re", 4},
    {"re1 ; re2 ; re3 ; re4", 4},
    {"li1 ; li2 ; li3 ; li4", 4},
    {"li ; mi1 ; mi2 ; mi3 ; re", 5},
    {"re1 ; re2 ; re3 ; re4; re5", 5},
    {"li1 ; li2 ; li3 ; li4; li5", 5},
};


} // namespace

CViewAuswahl::CViewAuswahl() : CFormView(IDD_VIEW_AUSWAHL) {}

CViewAuswahl::~CViewAuswahl() = default;

void CViewAuswahl::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST_AUFMASSBLAETTER, m_ListAB);
    DDX_Control(pDX, IDC_LIST_BAUMASSNAHMEN, m_ListBM);
    DDX_Control(pDX, IDC_COMBO_BAULEISTUNG, m_ComboBL);
    DDX_Text(pDX, IDC_BL_INFO, m_strBLInfo);
    DDX_Text(pDX, IDC_BM_INFO, m_strBMInfo);
}

void CViewAuswahl::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    MakeGroupTitlesBold();
    if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame()))
        frame->SetMainView();
    m_pDb = CKorvalinApp::GetDb();

    // The columns must exist before RestoreColumns, which walks over the columns of the header and
    // would otherwise set no width.
    m_ListAB.InitColumns();
    m_ListAB.SetFullRowSelect();
    m_ListAB.InitStyle();
    m_ListAB.RestoreColumns(kWidths, "Aufmassblaetter", "");

    m_ListBM.InitColumns();
    m_ListBM.Fill();
    m_ListBM.SetFullRowSelect();
    m_ListBM.InitStyle();
    m_ListBM.RestoreColumns(kWidths, "Baumasnahme", "");

    // Set only after the list is filled, so that selection messages from Fill are not taken for a
    // choice of the user; RefreshInfo then loads the dependent controls once.
    m_bInitialized = true;
    RefreshInfo();
    if (CWnd* main = AfxGetMainWnd())
        main->SetWindowText(FormatWindowTitle("Auswahl"));
}

void CViewAuswahl::MakeGroupTitlesBold()
{
    CWnd* title = GetDlgItem(IDC_GRUPPE_BAUMASSNAHME);
    if (!title)
        return;
    // The font of the first group title serves as the pattern for all three titles.
    LOGFONT font{};
    if (CFont* own = title->GetFont()) {
        own->GetLogFont(&font);
    } else {
        // The form's font: 8 points of "MS Sans Serif" at 96 pixels per inch.
        font.lfHeight = -11;
        std::snprintf(font.lfFaceName, sizeof font.lfFaceName, "%s", "MS Sans Serif");
    }
    // The height grows by 30 percent in integers and keeps its sign, which for a negative value
    // means character height: -11 * 130 / 100 gives -14.
    font.lfHeight = font.lfHeight * 130 / 100;
    font.lfWeight = FW_BOLD;
    // The font is a member because SetFont hands over only its handle: it must live as long as the
    // titles use it. If it cannot be created, the titles keep their own font.
    if (!m_BoldFont.CreateFontIndirect(&font))
        return;
    for (int id : {IDC_GRUPPE_BAUMASSNAHME, IDC_GRUPPE_BAULEISTUNG, IDC_GRUPPE_AUFMASSBLATT}) {
        if (CWnd* group = GetDlgItem(id))
            group->SetFont(&m_BoldFont);
    }
}

void CViewAuswahl::RefreshInfo()
{
    // The project text is taken from the project list, so a caller that changed projects has to
    // refill that list beforehand.
    m_strBMInfo = m_ListBM.GetInfoText();
    FillBauleistungen();
    FillAufmassblaetter();
    TransferTexts();
}

void CViewAuswahl::PadStationTexts(CString& start, CString& end, char mark)
{
    // With the mark '+', "1+200" and "12+300" give positions 1 and 2, so start gets one blank in
    // front. At most one of the two loops runs. If the mark is absent from either text, both stay
    // as they are.
    int a = start.Find(char32_t(mark));
    int b = end.Find(char32_t(mark));
    if (a < 0 || b < 0)
        return;
    for (; a < b; ++a)
        start = " " + start;
    for (; b < a; ++b)
        end = " " + end;
}

int CViewAuswahl::FindNivSchema(const char* text)
{
    for (const NivSchema& schema : kNivSchemas) {
        if (CString(schema.text).CompareNoCase(text) == 0)
            return schema.positions;
    }
    return 0;
}

void CViewAuswahl::FillBauleistungen()
{
    m_strBLInfo.Empty();
    // -1 asks for the first work item of the project; any other id is looked for among the rows.
    bool takeFirst = m_pDb && m_pDb->m_BL_ID == -1;
    int currentIndex = -1;
    m_ComboBL.ResetContent();
    if (m_pDb && m_pDb->IsOpen() && m_pDb->m_BM_ID >= 0) {
        try {
            CTable_Bauleistung works(&m_pDb->m_Database);
            works.m_strFilter.Format("Baumassnahme_ID = %d", int(m_pDb->m_BM_ID));
            // Taking the first row for -1 thus picks the lowest Bauleistung_ID of the project.
            works.m_strSort = "Bauleistung_ID";
            works.Open(dbOpenDynaset);
            for (; !works.IsEOF(); works.MoveNext()) {
                const Bauleistung_Data& work = works.m_Data;
                int index = m_ComboBL.AddString(work.Name.IsEmpty() ? CString("unbenannt") : work.Name);
                // The id travels with the entry, so the handlers get it from the selection and do
                // not depend on the name, which can be "unbenannt" more than once.
                m_ComboBL.SetItemData(index, DWORD_PTR(work.Bauleistung_ID));
                // Done before the comparison below, so that the first row counts as current and
                // its texts are built in the same pass.
                if (takeFirst) {
                    m_pDb->m_BL_ID = work.Bauleistung_ID;
                    takeFirst = false;
                }
                if (work.Bauleistung_ID != m_pDb->m_BL_ID)
                    continue;
                currentIndex = index;
                // FormatStation is called on a CBauleistung, so the data of the row is copied into
                // one first.
                CBauleistung notation;
                static_cast<Bauleistung_Data&>(notation) = work;
                CString start = notation.FormatStation(work.Station_Anfang);
                CString end = notation.FormatStation(work.Station_Ende);
                if (!work.ProfilNr)
                    PadStationTexts(start, end, work.PlusNotation ? '+' : ',');
                m_strBLInfo = "Station Anfang: " + start + "\r\n" + "Station Ende:   " + end + "\r\n";
                if (!work.Bemerkungen.IsEmpty())
                    m_strBLInfo += "\r\nBemerkungen:\r\n" + work.Bemerkungen;
            }
            works.Close();
        } catch (CDaoException* e) {
            // Entries added before the failure stay in the combo box, and the selection below
            // still works on them.
            ShowDaoError(e);
            e->Delete();
        }
    }
    TransferTexts();
    // No row carried m_BL_ID: the first entry becomes current and its id replaces the old one. If
    // 7 was wanted and only 3 is listed, m_BL_ID becomes 3; with an empty combo box it becomes -1.
    if (currentIndex < 0) {
        m_ComboBL.SetCurSel(0);
        if (m_pDb)
            m_pDb->m_BL_ID = m_ComboBL.GetCount() > 0 ? LONG(m_ComboBL.GetItemData(0)) : -1;
    } else {
        m_ComboBL.SetCurSel(currentIndex);
    }
}

void CViewAuswahl::FillAufmassblaetter()
{
    m_ListAB.DeleteAllItems();
    if (m_pDb && m_pDb->m_BL_ID >= 0)
        m_ListAB.Fill(m_pDb->m_BL_ID);
    // Without a work item the list stays empty, and the count of 0 makes OnAuswertung return at
    // once.
    m_nAufmassblaetter = m_ListAB.GetItemCount();
}

void CViewAuswahl::OnBMItemChanged(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (!m_bInitialized || !m_pDb)
        return;
    // The message also comes when a row loses its selection. With no row selected, or the same
    // project as before, nothing is reloaded.
    int row = m_ListBM.GetSelectedIndex();
    if (row < 0)
        return;
    LONG id = LONG(m_ListBM.GetItemData(row));
    if (id == m_pDb->m_BM_ID)
        return;
    m_pDb->m_BM_ID = id;
    CBaumassnahme project;
    project.Baumassnahme_ID = id;
    if (m_pDb->GetBaumassnahme(project)) {
        CAG client;
        CAN contractor;
        m_pDb->GetAG(client, project.Auftraggeber_ID);
        m_pDb->GetAN(contractor, project.Auftragnehmer_ID);
        m_strBMInfo = ListBM::BuildInfoText(client.AG1, contractor.AN1, project.Bemerkungen);
    }
    // The old id belongs to another project; -1 makes FillBauleistungen take the first work item
    // of the new one.
    m_pDb->m_BL_ID = -1;
    FillBauleistungen();
    FillAufmassblaetter();
    m_pDb->m_bModified = true;
    TransferTexts();
}

void CViewAuswahl::OnBMDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnBMBearbeiten();
}

void CViewAuswahl::OnABDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnABBearbeiten();
}

void CViewAuswahl::OnBLSelChange()
{
    int index = m_ComboBL.GetCurSel();
    if (index < 0 || !m_pDb)
        return;
    LONG id = LONG(m_ComboBL.GetItemData(index));
    if (id == m_pDb->m_BL_ID)
        return;
    // Set before FillBauleistungen, which empties the combo box and selects the entry with this id
    // again.
    m_pDb->m_BL_ID = id;
    FillBauleistungen();
    FillAufmassblaetter();
    m_pDb->m_bModified = true;
}

// The editor receives only an id, -1 for a new project, and hands no data back here; after OK the
// callers refill the list.
BOOL CViewAuswahl::EditBaumassnahme(const char* title, LONG id)
{
    CDialogBaumassnahme dialog;
    dialog.m_strTitel = title;
    dialog.m_nBaumassnahmeId = id;
    return dialog.DoModal() == IDOK;
}

BOOL CViewAuswahl::EditBauleistung(const char* title, LONG id)
{
    CDialogBauleistung dialog;
    dialog.m_Titel = title;
    dialog.m_BauleistungId = int(id);
    dialog.m_bDruckvorschauMoeglich = true;
    // For a new work item (-1) the flags are not passed, since the sheet list still shows another
    // one. Byte 2 goes to TS2 and byte 3 to TS1, so the order is not the numeric one.
    if (id >= 0) {
        const BYTE* flags = m_ListAB.m_Messwerte;
        dialog.m_MesswerteDS = flags[0];
        dialog.m_MesswerteBS = flags[1];
        dialog.m_MesswerteTS2 = flags[2];
        dialog.m_MesswerteTS1 = flags[3];
        dialog.m_MesswerteFS = flags[4];
    }
    const BOOL ok = dialog.DoModal() == IDOK;
    // Written after each run of the dialog, so a wish for the preview from an earlier run does not
    // survive Cancel.
    m_bVorschauVerlangt = ok && dialog.m_Druckvorschau;
    return ok;
}

void CViewAuswahl::ShowRequestedPreview()
{
    if (!m_bVorschauVerlangt)
        return;
    // Cleared first, so that one wish is served once. Mode 1 must be set before the preview
    // starts, because OnPreparePrinting and OnPrint choose the data sheet by it.
    m_bVorschauVerlangt = false;
    m_nDruckModus = 1;
    PreviewBauleistung();
}

void CViewAuswahl::OnBMNeu()
{
    CWaitCursor wait;
    if (!m_pDb || !EditBaumassnahme("Neue Baumaßnahme", -1))
        return;
    // With -1, RefreshInfo picks the first work item instead of looking for the one chosen before.
    m_pDb->m_BL_ID = -1;
    m_pDb->m_AB_ID = -1;
    m_ListBM.Fill();
    RefreshInfo();
}

void CViewAuswahl::OnBMBearbeiten()
{
    CWaitCursor wait;
    int row = m_ListBM.GetSelectedIndex();
    if (row < 0 || !EditBaumassnahme("Baumaßnahme bearbeiten", LONG(m_ListBM.GetItemData(row))))
        return;
    m_ListBM.Fill();
    RefreshInfo();
}

void CViewAuswahl::OnBMLoeschen()
{
    if (!m_pDb || m_ListBM.GetSelectedIndex() < 0)
        return;
    // No and Cancel both leave the project and the selection as they are.
    if (AfxMessageBox("Soll die Baumaßnahme wirklich gelöscht werden?", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    // The ids are dropped only after a successful deletion; the list is refilled either way.
    if (m_pDb->DeleteBaumassnahme(m_pDb->m_BM_ID)) {
        m_pDb->m_BM_ID = -1;
        m_pDb->m_BL_ID = -1;
        m_pDb->m_AB_ID = -1;
    }
    // Selection messages during the refill would otherwise make OnBMItemChanged change the ids and
    // rebuild the other controls halfway through Fill.
    m_bInitialized = false;
    m_ListBM.Fill();
    m_bInitialized = true;
    RefreshInfo();
}

void CViewAuswahl::OnBLNeu()
{
    if (!m_pDb || m_ListBM.GetSelectedIndex() < 0 || !EditBauleistung("Neue Bauleistung", -1))
        return;
    m_pDb->m_AB_ID = -1;
    RefreshInfo();
    ShowRequestedPreview();
}

void CViewAuswahl::OnBLBearbeiten()
{
    int index = m_ComboBL.GetCurSel();
    if (index < 0 || !EditBauleistung("Bauleistung bearbeiten", LONG(m_ComboBL.GetItemData(index))))
        return;
    // The refresh comes first because the data sheet prints the entry that is selected in the
    // combo box.
    RefreshInfo();
    ShowRequestedPreview();
}

void CViewAuswahl::OnBLLoeschen()
{
    if (!m_pDb || m_ComboBL.GetCurSel() < 0)
        return;
    // After Yes, -1 leads RefreshInfo to the first remaining work item; after No or Cancel the id
    // stays and the same selection is rebuilt.
    if (AfxMessageBox("Soll die Bauleistung wirklich gelöscht werden?", MB_YESNOCANCEL | MB_ICONQUESTION) == IDYES) {
        CWaitCursor wait;
        m_pDb->DeleteBauleistung(m_pDb->m_BL_ID);
        m_pDb->m_BL_ID = -1;
        m_pDb->m_AB_ID = -1;
    }
    RefreshInfo();
}

void CViewAuswahl::OnAuswertung()
{
    if (m_nAufmassblaetter == 0)
        return;
    if (CKorvalinApp* app = GetKorvalinApp())
        app->SwitchView(3, FormatWindowTitle("Auswertung"));
}

void CViewAuswahl::OnUpdateViewAuswertung(CCmdUI* pCmdUI)
{
    // Enabled even without sheets; OnAuswertung returns by itself in that case.
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(0);
}

void CViewAuswahl::OnABNeu()
{
    if (!m_pDb || m_ComboBL.GetCurSel() < 0)
        return;
    // View 4 also serves for editing an existing sheet; here -1 goes along instead of a sheet id.
    m_pDb->m_AB_ID = -1;
    if (CKorvalinApp* app = GetKorvalinApp())
        app->SwitchView(4, FormatWindowTitle("neues Aufmaßblatt"));
}

void CViewAuswahl::OnABBearbeiten() { EditAufmassblatt(4); }

void CViewAuswahl::EditAufmassblatt(int mode)
{
    if (!m_pDb)
        return;
    // A negative value means that no sheet is selected. m_AB_ID has then already given up its
    // earlier value.
    m_pDb->m_AB_ID = m_ListAB.GetSelectedData();
    if (m_pDb->m_AB_ID < 0)
        return;
    if (CKorvalinApp* app = GetKorvalinApp())
        app->SwitchView(mode, FormatWindowTitle("Aufmaßblatt bearbeiten"));
}

void CViewAuswahl::OnABLoeschen()
{
    if (!m_pDb)
        return;
    m_pDb->m_AB_ID = m_ListAB.GetSelectedData();
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = m_pDb->m_AB_ID;
    // The sheet is read before the question is asked, so one that does not load is not offered for
    // deletion.
    if (sheet.Aufmassblatt_ID < 0 || !m_pDb->GetAufmassblatt(sheet))
        return;
    if (AfxMessageBox("Soll das Aufmaßblatt wirklich gelöscht werden?", MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    CWaitCursor wait;
    m_pDb->DeleteAufmassblattAndRenumber(sheet.Aufmassblatt_ID);
    m_pDb->m_AB_ID = -1;
    RefreshInfo();
}

// Relies on mode 0, to which OnEndPrinting returns, so that OnPreparePrinting builds the list of
// all sheets.
void CViewAuswahl::OnAlleAusdrucken() { OnFilePrint(); }

void CViewAuswahl::OnUpdateNivellement(CCmdUI* pCmdUI)
{
    BOOL enable = FALSE;
    int index = m_ComboBL.GetCurSel();
    if (m_pDb && index >= 0) {
        CBauleistung work;
        // Loaded anew at each update of the command, so a changed scheme takes effect without
        // further notice; a failed load or an unknown scheme disables the command.
        if (m_pDb->LoadBauleistung(work, LONG(m_ComboBL.GetItemData(index))))
            enable = FindNivSchema(work.GetLZAText()) != 0;
    }
    pCmdUI->Enable(enable);
}

void CViewAuswahl::OnLayoutReset()
{
    // Deleting the section alone would not last, because the lists write their widths again when
    // they are destroyed. Emptying their section name stops SaveColumns. The widths on screen stay
    // until the columns are next set up.
    AfxDeleteProfileSection(kWidths);
    m_ListBM.ForgetProfileKey();
    m_ListAB.ForgetProfileKey();
}

void CViewAuswahl::ShowLists(BOOL hide)
{
    for (int id : {IDC_LIST_BAUMASSNAHMEN, IDC_COMBO_BAULEISTUNG, IDC_LIST_AUFMASSBLAETTER}) {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(hide ? SW_HIDE : SW_SHOW);
    }
}

void CViewAuswahl::Refresh()
{
    // The project list is not refilled here, only the controls that depend on it; all three stay
    // hidden meanwhile.
    ShowLists(TRUE);
    if (CWnd* main = AfxGetMainWnd())
        main->SetWindowText(FormatWindowTitle("Auswahl"));
    RefreshInfo();
    ShowLists(FALSE);
}

void CViewAuswahl::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    m_Resize.OnSize(this, nType, cx, cy);
}

void CViewAuswahl::OnExport()
{
    const int row = m_ListBM.GetSelectedIndex();
    if (row < 0)
        return;
    CBaumassnahmeExport exporter;
    exporter.Export(LONG(m_ListBM.GetItemData(row)));
}

void CViewAuswahl::OnUpdateExport(CCmdUI* pCmdUI) { pCmdUI->Enable(m_ListBM.GetSelectedIndex() >= 0); }

void CViewAuswahl::OnNivellement()
{
    const int index = m_ComboBL.GetCurSel();
    if (!m_pDb || index < 0)
        return;
    ImportNivellement(*m_pDb, LONG(m_ComboBL.GetItemData(index)), this);
    // Only the sheet list and its count are rebuilt; the selected work item and its texts stay.
    FillAufmassblaetter();
}

void CViewAuswahl::OnImport()
{
    CBaumassnahmeImport importer;
    importer.Import();
    CWaitCursor wait;
    // The list is refilled whatever Import did, with selection messages held back as in
    // OnBMLoeschen.
    m_bInitialized = false;
    m_ListBM.Fill();
    m_bInitialized = true;
    RefreshInfo();
}
