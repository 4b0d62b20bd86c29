// CMainFrame: the one main window. It carries menus and accelerators, holds
// the three views of the document and swaps them in place (view modes 1
// selection, 3 evaluation, 4 measurement sheet), saves the working copy over
// the main database and closes the program with the save question.
#pragma once

#include "app/CPersistentFrame.h"

#include "platform/ui/CControlBar.h"
#include "platform/ui/CMenu.h"

class CKorvalinDoc;
class CView;

class CMainFrame : public CPersistentFrame {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void SwitchView(int mode);
    // The save command; false when the main database was not replaced (the
    // database then stays marked as modified).
    bool Save();
    // Remembers the active view as the selection view.
    void SetMainView();

    int GetViewMode() const { return m_nViewMode; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnClose();
    void OnFileSave();
    void OnHauptmenue();
    void OnUpdateHauptmenue(CCmdUI* pCmdUI);
    // The reference-data editors and the defaults (CMainFrameEditors.cpp).
    void OnDbAuftraggeber();
    void OnDbAuftragnehmer();
    void OnDbZTVT();
    void OnDbTPD();
    void OnDbLZA();
    void OnDbGegenpol();
    void OnDbMessmethode();
    void OnDbQSNr();
    void OnDbOrt();
    void OnDbZTVA();
    void OnDbGeraetetyp();
    void OnStandardwerte();
    DECLARE_MESSAGE_MAP()

private:
    CKorvalinDoc* Document();
    // The sheet and evaluation views; false when one cannot be created.
    bool CreateModeViews();
    CView* ViewOfMode(int mode) const;

    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;
    CView* m_pViewAuswahl = nullptr;
    CView* m_pViewAufmass = nullptr;
    CView* m_pViewAuswertung = nullptr;
    int m_nViewMode = 1;
    CMenu m_modeMenu;
    CString m_strClassName;
};
