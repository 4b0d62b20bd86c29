// CViewAuswertung: view mode 3, the evaluation of the current work item as
// one long screen page drawn by the report printer. It prints one of three
// reports (compensation, deduction, evaluation), opens the compensation,
// deduction, place-and-date, remark and billing-area dialogs, keeps the
// print and marking options and exports the rows as text.
//
// Invariants:
// 1. m_Modus is 2 except while a print job or preview started by the
//    compensation dialog (0) or the deduction wizard (1) runs.
// 2. m_pAbzug points into m_Auswertung once LoadEvaluation ran.
#pragma once

#include "evaluation/CAusgleich.h"
#include "evaluation/CAuswertung.h"
#include "evaluation/dialogs/AbzugWizard.h"

#include "data/records/CBauleistung.h"

#include "platform/core/CRect.h"
#include "platform/ui/docview/CScrollView.h"

class CDatei;
class CDb;
class CKorvalinDoc;

class CViewAuswertung : public CScrollView, public IAbzugVorschau {
    DECLARE_DYNCREATE(CViewAuswertung)
public:
    CViewAuswertung() = default;

    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // Every switch to mode 3: the evaluation recomputed over the whole range.
    void LoadEvaluation();
    void BackToMain();
    void SetScrollGeometry();
    void UpdateAbzugTexts();

    // The export: header, then each row, to the file and/or the clipboard.
    CString WriteCsvHeader() const;
    void WriteCsv(CDatei* datei, bool clipboard);
    // The second chance after a cancelled save dialog; "" when none.
    CString AskCsvFileName();

    // The page count of the report of m_Modus.
    int CountPages();
    // The wizard's result page asked for the preview of the deduction report.
    void ZeigeAbzugVorschau() override;

    CAuswertung& GetAuswertung() { return m_Auswertung; }
    const CBauleistung& GetBauleistung() const { return m_Bauleistung; }
    const CRect& GetSeite() const { return m_Seite; }
    int GetZeilen() const { return m_Zeilen; }
    int GetModus() const { return m_Modus; }
    bool IsGesamterBereich() const { return m_GesamterBereich; }
    bool IsAbrBereich() const { return m_AbrBereich; }
    bool IsAbzugErneut() const { return m_AbzugErneut; }

    void OnAusgleich();
    void OnAbzug();
    void OnFilePrintPreview();
    BOOL m_DruckAusVorschau = FALSE;
    int m_Modus = 2;

protected:
    void OnOrtDatum();
    void OnBemerkungen();
    void OnGesamterBereich();
    void OnUpdateGesamterBereich(CCmdUI* pCmdUI);
    void OnAbrBereich();
    void OnUpdateAbrBereich(CCmdUI* pCmdUI);
    void OnOhneAufgestelltAN();
    void OnUpdateOhneAufgestelltAN(CCmdUI* pCmdUI);
    void OnOhneGeprueftAG();
    void OnUpdateOhneGeprueftAG(CCmdUI* pCmdUI);
    void OnProblemwerte();
    void OnUpdateProblemwerte(CCmdUI* pCmdUI);
    void OnProblemwerteKey();
    void OnMarkValueDown();
    void OnMarkValueUp();
    void OnExportCsv();
    void OnCopyToClipboard();
    void OnViewAuswertung();
    void OnUpdateViewAuswertung(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    void RedrawAll();
    // Writes the file at path; false after the failure message.
    bool ExportTo(const CString& path);

    CDb* m_pDb = nullptr;
    CKorvalinDoc* m_pDoc = nullptr;
    CAuswertung m_Auswertung;
    CBauleistung m_Bauleistung;
    CAusgleich m_Ausgleich;
    CAbzugsberechnung* m_pAbzug = nullptr;
    int m_Seiten = 0;
    int m_Zeilen = 35;
    CRect m_Seite {0, 0, 1850, -43 * 35};
    bool m_GesamterBereich = true;
    bool m_AbrBereich = false;
    bool m_AbzugErneut = false;
};
