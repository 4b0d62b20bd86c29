/*
 * Builds the main window with its bars, decides which of the three views is shown, and saves and
 * closes. The shown view is the one attached to the document and holding the first pane id;
 * SwitchView hands both over, then has the incoming view load its content and changes the menu.
 * SetMainView has to register the selection view before the first switch. Closing goes in stages:
 * a preview closes first, then a working view returns to the selection, and only from there does
 * the program end.
 */
#include "app/CMainFrame.h"

#include "app/CKorvalinApp.h"
#include "app/CKorvalinDoc.h"
#include "app/CViewAuswahl.h"
#include "app/WorkingCopy.h"
#include "app/auswertung/CViewAuswertung.h"
#include "app/sheet/CViewAufmass2.h"

#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Profile.h"
#include "platform/ui/print/CPreviewView.h"
#include "platform/ui/docview/CView.h"
#include "platform/ui/CWaitCursor.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CPersistentFrame)

BEGIN_MESSAGE_MAP(CMainFrame, CPersistentFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_COMMAND(ID_DATEI_SPEICHERN, &CMainFrame::OnFileSave)
    ON_COMMAND(ID_HAUPTMENUE, &CMainFrame::OnHauptmenue)
    ON_UPDATE_COMMAND_UI(ID_HAUPTMENUE, &CMainFrame::OnUpdateHauptmenue)
    ON_COMMAND(ID_DB_AUFTRAGGEBER, &CMainFrame::OnDbAuftraggeber)
    ON_COMMAND(ID_DB_AUFTRAGNEHMER, &CMainFrame::OnDbAuftragnehmer)
    ON_COMMAND(ID_DB_ZTVT, &CMainFrame::OnDbZTVT)
    ON_COMMAND(ID_DB_TPD, &CMainFrame::OnDbTPD)
    ON_COMMAND(ID_DB_LZA, &CMainFrame::OnDbLZA)
    ON_COMMAND(ID_DB_GEGENPOL, &CMainFrame::OnDbGegenpol)
    ON_COMMAND(ID_DB_MESSMETHODE, &CMainFrame::OnDbMessmethode)
    ON_COMMAND(ID_DB_QSNR, &CMainFrame::OnDbQSNr)
    ON_COMMAND(ID_DB_ORT, &CMainFrame::OnDbOrt)
    ON_COMMAND(ID_DB_ZTVA, &CMainFrame::OnDbZTVA)
    ON_COMMAND(ID_DB_GERAETETYP, &CMainFrame::OnDbGeraetetyp)
    ON_COMMAND(ID_STANDARDWERTE, &CMainFrame::OnStandardwerte)
END_MESSAGE_MAP()

namespace {

// CKorvalinDoc reads the same section and entry names at the start, so both places have to change
// together.
constexpr const char kSelection[] = "Last Selection";

struct ModeMenu {
    int mode;
    UINT menu;
};
// A mode without an entry here gets the IDR_MAINFRAME menu in SwitchView.
constexpr ModeMenu kModeMenus[] = {{1, IDR_MAINFRAME}, {3, IDR_AUSWERTUNG}, {4, IDR_AUFMASS}};

} // namespace

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without this style the framework does not add the document's title to the window text, which
    // CKorvalinApp::SwitchView sets.
    cs.style &= ~LONG(FWS_ADDTOTITLE);
    if (CKorvalinApp* app = GetKorvalinApp()) {
        // The name is kept in a member because cs receives only a pointer to its characters, which
        // must stay valid while the window is created.
        m_strClassName = app->GetGuard().GetClassName();
        cs.lpszClass = m_strClassName;
    }
    return CPersistentFrame::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CPersistentFrame::OnCreate(cs) == -1)
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
    // The chain stops at the first step that fails, and -1 as the answer to WM_CREATE makes the
    // creation of the window fail.
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME) || !m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM) ||
        !m_wndStatusBar.SetIndicators(indicators, 3))
        return -1;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    // Both the toolbar and the frame have to allow docking before the bar can be docked.
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    return 0;
}

CKorvalinDoc* CMainFrame::Document() { return dynamic_cast<CKorvalinDoc*>(GetActiveDocument()); }

// Takes whatever view is active at the moment, so it has to be called while that is the selection
// view. Until then ViewOfMode(1) is null and SwitchView leaves the mode unchanged.
void CMainFrame::SetMainView() { m_pViewAuswahl = GetActiveView(); }

bool CMainFrame::CreateModeViews()
{
    auto* sheet = new CViewAufmass2;
    // The first pane id belongs to the shown view, so the two new views start with the ids after
    // it.
    if (!sheet->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rectDefault, this, AFX_IDW_PANE_FIRST + 1,
                       nullptr)) {
        delete sheet;
        return false;
    }
    m_pViewAufmass = sheet;
    auto* evaluation = new CViewAuswertung;
    if (!evaluation->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, rectDefault, this,
                            AFX_IDW_PANE_FIRST + 2, nullptr)) {
        delete evaluation;
        return false;
    }
    m_pViewAuswertung = evaluation;
    return true;
}

CView* CMainFrame::ViewOfMode(int mode) const
{
    switch (mode) {
    case 3: return m_pViewAuswertung;
    case 4: return m_pViewAufmass;
    default: return m_pViewAuswahl;
    }
}

void CMainFrame::SwitchView(int mode)
{
    if (mode == m_nViewMode)
        return;
    bool created = false;
    // The sheet and evaluation views are created together, at the first switch away from the
    // selection.
    if (!m_pViewAufmass && !m_pViewAuswertung) {
        if (mode != 1 && !CreateModeViews())
            return;
        created = m_pViewAufmass != nullptr;
    }
    CView* outgoing = ViewOfMode(m_nViewMode);
    CView* incoming = ViewOfMode(mode);
    // Checked before anything is changed, so a switch without both views leaves the mode and the
    // window as they were.
    if (!incoming || !outgoing)
        return;
    m_nViewMode = mode;
    CDocument* doc = outgoing->GetDocument();
    // The two views exchange their ids. The first switch from mode 1 to 4 leaves the sheet view
    // with AFX_IDW_PANE_FIRST and the selection view with AFX_IDW_PANE_FIRST + 1; switching back
    // reverses this.
    int incomingId = incoming->GetDlgCtrlID();
    incoming->SetDlgCtrlID(int(AFX_IDW_PANE_FIRST));
    outgoing->SetDlgCtrlID(incomingId);
    incoming->ShowWindow(SW_SHOW);
    outgoing->ShowWindow(SW_HIDE);
    if (doc) {
        // The incoming view is added before the outgoing one is removed, so the document is not
        // left without a view in between.
        doc->AddView(incoming);
        doc->RemoveView(outgoing);
    }
    // These views were created directly and not through the document template, so their initial
    // update is sent by hand. It is sent once and before the loading below.
    if (created) {
        m_pViewAufmass->SendMessage(WM_INITIALUPDATE);
        if (m_pViewAuswertung)
            m_pViewAuswertung->SendMessage(WM_INITIALUPDATE);
    }
    UINT menuId = IDR_MAINFRAME;
    for (const ModeMenu& entry : kModeMenus) {
        if (entry.mode == mode)
            menuId = entry.menu;
    }
    // The incoming view loads on each switch, not just the first, since the data may have changed
    // while it was hidden.
    if (mode == 1) {
        if (auto* selection = dynamic_cast<CViewAuswahl*>(incoming))
            selection->Refresh();
    } else if (mode == 3) {
        if (auto* evaluation = dynamic_cast<CViewAuswertung*>(incoming))
            evaluation->LoadEvaluation();
    } else if (mode == 4) {
        if (auto* sheet = dynamic_cast<CViewAufmass2*>(incoming))
            sheet->LoadSheet();
    }
    // m_modeMenu holds one menu at a time, so the previous one is destroyed before the next is
    // loaded. Being a member, it keeps the menu alive while the window shows it.
    m_modeMenu.DestroyMenu();
    if (m_modeMenu.LoadMenu(menuId))
        SetMenu(&m_modeMenu);
    SetActiveView(incoming, TRUE);
    // The layout goes by pane id, so it has to follow the exchange of the ids.
    RecalcLayout();
}

bool CMainFrame::Save()
{
    CKorvalinDoc* doc = Document();
    if (!doc)
        return false;
    CWaitCursor wait;
    CDb& db = doc->m_Db;
    WorkingCopy* files = doc->GetWorkingCopy();
    // The selection is stored and the modified flag cleared only after this has succeeded, so a
    // failed save leaves both as they were.
    if (!files || files->Save() != WorkingCopy::Saved::Ok)
        return false;
    // One write of the profile for the three: each write flushes the file.
    AfxWriteProfileInts(kSelection,
                        {{"BM_ID", int(db.m_BM_ID)}, {"BL_ID", int(db.m_BL_ID)}, {"AB_ID", int(db.m_AB_ID)}});
    db.m_bModified = false;
    return true;
}

void CMainFrame::OnFileSave() { Save(); }

void CMainFrame::OnHauptmenue()
{
    // Leaving goes through the view's own method and not straight to SwitchView, so that what the
    // view does on leaving is not skipped. In mode 1 nothing happens.
    if (m_nViewMode == 3) {
        if (auto* evaluation = dynamic_cast<CViewAuswertung*>(m_pViewAuswertung))
            evaluation->BackToMain();
    } else if (m_nViewMode == 4) {
        if (auto* sheet = dynamic_cast<CViewAufmass2*>(m_pViewAufmass))
            sheet->OnOK();
    }
}

void CMainFrame::OnUpdateHauptmenue(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nViewMode != 1); }

void CMainFrame::OnClose()
{
    // While a print preview is shown, only the preview closes.
    if (auto* preview = dynamic_cast<CPreviewView*>(GetActiveView())) {
        // Posted and not sent, so the handling of this close message ends before the preview
        // closes.
        preview->PostMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
        return;
    }
    // Closing from the evaluation or the sheet only asks that view to go back; it takes another
    // close from the selection to end the program.
    if (m_nViewMode != 1) {
        OnHauptmenue();
        return;
    }
    CKorvalinDoc* doc = Document();
    if (doc && doc->m_Db.m_bModified) {
        // Answering no goes on to the deletion of the working copy below, which discards the
        // changes; cancel leaves everything open.
        int answer = AfxMessageBox("Änderungen speichern?", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        // A failed save keeps the program open with the work in temp.mdb.
        if (answer == IDYES && !Save())
            return;
    }
    DestroyWindow();
    if (!doc)
        return;
    // The database has to let go of the working copy before the file can be deleted.
    doc->m_Db.Close();
    WorkingCopy* files = doc->GetWorkingCopy();
    CString temp = files ? files->TempPath() : CString();
    if (files && !files->DeleteWorkingCopy())
        AfxMessageBox("Datei " + temp + " konnte nicht gelöscht werden!", MB_OK | MB_ICONWARNING);
}
