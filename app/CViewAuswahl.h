// CViewAuswahl: the selection view on form 186, the view the program starts
// with and returns to. The user picks a project, one of its work items and
// one of its sheets; the current ids live in the database gateway, from
// which every control of the view is rebuilt after each change.
#pragma once

#include "app/CAbPageList.h"
#include "app/CListAufmassblaetter.h"
#include "app/ListBM.h"
#include "app/VAAutoResize.h"

#include "platform/gdi/CFont.h"
#include "platform/ui/controls/CComboBox.h"
#include "platform/ui/docview/CFormView.h"

class CDb;

class CViewAuswahl : public CFormView {
    DECLARE_DYNCREATE(CViewAuswahl)
public:
    CViewAuswahl();
    ~CViewAuswahl() override;

    void OnInitialUpdate() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // Printing (CViewAuswahlPrint.cpp): mode 0 every sheet of the work item,
    // mode 1 the work-item data sheet.
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // The data-sheet preview the work-item editor asks for (mode 1 set).
    void PreviewBauleistung();
    void PrintBauleistung(CDC* pDC);
    int m_nDruckModus = 0;
    BOOL m_bDruckAusVorschau = FALSE;
    const CAbPageList& GetPageList() const { return m_AbPageList; }

    // The activation on every return from the other views.
    void Refresh();
    void RefreshInfo();
    void FillBauleistungen();
    void FillAufmassblaetter();

    // Prefixes blanks so that the two texts align at mark.
    static void PadStationTexts(CString& start, CString& end, char mark);
    // Positions of a lane scheme the levelling import knows; 0 when unknown.
    static int FindNivSchema(const char* text);

    int GetSheetCount() const { return m_nAufmassblaetter; }
    ListBM& GetProjectList() { return m_ListBM; }
    CListAufmassblaetter& GetSheetList() { return m_ListAB; }
    const CString& GetProjectInfo() const { return m_strBMInfo; }
    const CString& GetWorkItemInfo() const { return m_strBLInfo; }

protected:
    void OnBMItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBMDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    void OnABDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBLSelChange();
    void OnBMNeu();
    void OnBMBearbeiten();
    void OnBMLoeschen();
    void OnBLNeu();
    void OnBLBearbeiten();
    void OnBLLoeschen();
    void OnABNeu();
    void OnABBearbeiten();
    void OnABLoeschen();
    void OnAuswertung();
    void OnUpdateViewAuswertung(CCmdUI* pCmdUI);
    void OnAlleAusdrucken();
    void OnNivellement();
    void OnUpdateNivellement(CCmdUI* pCmdUI);
    void OnLayoutReset();
    void OnExport();
    void OnUpdateExport(CCmdUI* pCmdUI);
    void OnImport();
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    void EditAufmassblatt(int mode);
    void ShowLists(BOOL hide);
    void TransferTexts() { UpdateData(FALSE); }
    void MakeGroupTitlesBold();

    // Call points of the editors of projects and work items; TRUE after OK.
    BOOL EditBaumassnahme(const char* title, LONG id);
    BOOL EditBauleistung(const char* title, LONG id);
    // The data-sheet preview after the work-item editor asked for it.
    void ShowRequestedPreview();
    bool m_bVorschauVerlangt = false;

    CDb* m_pDb = nullptr;
    int m_nAufmassblaetter = 0;
    // The bold titles of the three groups.
    CFont m_BoldFont;
    ListBM m_ListBM;
    CListAufmassblaetter m_ListAB;
    CComboBox m_ComboBL;
    CString m_strBLInfo;
    CString m_strBMInfo;
    CAbPageList m_AbPageList;
    VAAutoResize m_Resize;
    bool m_bInitialized = false;
};
