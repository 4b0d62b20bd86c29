/*
 * Runs the evaluation screen: LoadEvaluation reads the current Bauleistung, computes m_Auswertung
 * and derives m_Ausgleich from it, and OnDraw hands the result to CDruck as one long page. The
 * command handlers change these shared objects or the options kept in CDb and then redraw. A
 * change of the row range also needs SetScrollGeometry, because page height and scroll sizes
 * follow from the number of rows. m_Modus has to be set before a preview starts, since it selects
 * the report.
 */
#include "app/auswertung/CViewAuswertung.h"

#include "app/CKorvalinApp.h"
#include "app/CKorvalinDoc.h"
#include "app/auswertung/EvaluationDialogs.h"

#include "print/CDruck.h"

#include "evaluation/CAbzugTabelle.h"
#include "evaluation/dialogs/CDialogAusgleich.h"
#include "evaluation/dialogs/CDialogAuswertung.h"

#include "data/gateway/CDb.h"
#include "data/text/NumberText.h"

#include "platform/gdi/CDC.h"
#include "res/resource.h"

IMPLEMENT_DYNCREATE(CViewAuswertung, CScrollView)

BEGIN_MESSAGE_MAP(CViewAuswertung, CScrollView)
    ON_COMMAND(ID_AUSGLEICH, &CViewAuswertung::OnAusgleich)
    ON_COMMAND(ID_ABZUG, &CViewAuswertung::OnAbzug)
    ON_COMMAND(ID_ORT_DATUM, &CViewAuswertung::OnOrtDatum)
    ON_COMMAND(ID_BEMERKUNGEN, &CViewAuswertung::OnBemerkungen)
    ON_COMMAND(ID_GESAMTER_BEREICH, &CViewAuswertung::OnGesamterBereich)
    ON_UPDATE_COMMAND_UI(ID_GESAMTER_BEREICH, &CViewAuswertung::OnUpdateGesamterBereich)
    ON_COMMAND(ID_ABR_BEREICH, &CViewAuswertung::OnAbrBereich)
    ON_UPDATE_COMMAND_UI(ID_ABR_BEREICH, &CViewAuswertung::OnUpdateAbrBereich)
    ON_COMMAND(ID_OHNE_AUFGESTELLT_AN, &CViewAuswertung::OnOhneAufgestelltAN)
    ON_UPDATE_COMMAND_UI(ID_OHNE_AUFGESTELLT_AN, &CViewAuswertung::OnUpdateOhneAufgestelltAN)
    ON_COMMAND(ID_OHNE_GEPRUEFT_AG, &CViewAuswertung::OnOhneGeprueftAG)
    ON_UPDATE_COMMAND_UI(ID_OHNE_GEPRUEFT_AG, &CViewAuswertung::OnUpdateOhneGeprueftAG)
    ON_COMMAND(ID_PROBLEMWERTE, &CViewAuswertung::OnProblemwerte)
    ON_UPDATE_COMMAND_UI(ID_PROBLEMWERTE, &CViewAuswertung::OnUpdateProblemwerte)
    ON_COMMAND(ID_PROBLEMWERTE_KEY, &CViewAuswertung::OnProblemwerteKey)
    ON_COMMAND(ID_MARKWERT_DOWN, &CViewAuswertung::OnMarkValueDown)
    ON_COMMAND(ID_MARKWERT_UP, &CViewAuswertung::OnMarkValueUp)
    ON_COMMAND(ID_EXPORT_CSV, &CViewAuswertung::OnExportCsv)
    ON_COMMAND(ID_COPY_CLIPBOARD, &CViewAuswertung::OnCopyToClipboard)
    ON_COMMAND(ID_VIEW_AUSWERTUNG, &CViewAuswertung::OnViewAuswertung)
    ON_UPDATE_COMMAND_UI(ID_VIEW_AUSWERTUNG, &CViewAuswertung::OnUpdateViewAuswertung)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CViewAuswertung::OnFilePrintPreview)
END_MESSAGE_MAP()

void CViewAuswertung::OnInitialUpdate()
{
    CScrollView::OnInitialUpdate();
    if (CKorvalinApp* app = GetKorvalinApp())
        m_pDoc = app->GetDocument();
    // The document's own database takes precedence; the application's is used only when there is
    // no document.
    m_pDb = m_pDoc ? &m_pDoc->m_Db : CKorvalinApp::GetDb();
    SetScrollGeometry();
}

void CViewAuswertung::LoadEvaluation()
{
    // A load can come before the view has its database, so the initial update is made up for here.
    // If there is still no database or no current Bauleistung, the method returns and m_Auswertung
    // stays as it was.
    if (!m_pDb)
        OnInitialUpdate();
    if (!m_pDb || !m_pDb->GetCurrentBauleistung(m_Bauleistung))
        return;
    m_Auswertung.Init(m_pDb);
    m_GesamterBereich = true;
    m_AbrBereich = false;
    m_Auswertung.Berechne();
    m_Auswertung.FuelleAusgleich(m_Ausgleich);
    // The pointer aims at a member of m_Auswertung, so the record read next lands directly in the
    // evaluation and stays valid as long as the view does.
    m_pAbzug = &m_Auswertung.Abzugsberechnung;
    m_pDb->GetCurrentAbzugsberechnung(*m_pAbzug);
    SetScrollGeometry();
    RedrawAll();
}

void CViewAuswertung::BackToMain()
{
    if (CKorvalinApp* app = GetKorvalinApp())
        app->SwitchView(1, nullptr);
}

void CViewAuswertung::SetScrollGeometry()
{
    // The 35 lines added to the rows of the range also keep n / 25 at 1 or more when the range is
    // empty (last row one below the first), so the division below never has a zero divisor.
    const int n = int(m_Auswertung.LetzteZeile - m_Auswertung.ErsteZeile + 1) + 35;
    m_Zeilen = n;
    // MM_LOMETRIC counts tenths of a millimetre with y pointing up, so the page extends to
    // negative y and a line is 4.3 mm high. For rows 0 to 64, n is 100: the height is 4300 and the
    // scroll page 4300 / (100 / 25) = 1075.
    m_Seite = CRect(0, 0, 1850, -43 * n);
    SetScrollSizes(MM_LOMETRIC, CSize(1860, 43 * n), CSize(930, 43 * n / (n / 25)), CSize(186, 43));
}

void CViewAuswertung::OnDraw(CDC* pDC)
{
    CDruck page(pDC, m_Seite, m_Zeilen, false);
    // The two signature options are read from the database object on each draw, which is why their
    // toggles need no more than a redraw.
    if (m_pDb) {
        page.SetFlag(1, m_pDb->m_Standard.Ausw_AG);
        page.SetFlag(2, m_pDb->m_Standard.Ausw_AN);
    }
    page.DrawEvaluationPage(pDC, &m_Auswertung);
}

void CViewAuswertung::RedrawAll()
{
    // A null sender makes the document update all its views, this one included.
    if (m_pDoc)
        m_pDoc->UpdateAllViews(nullptr);
    else
        Invalidate();
}

// Carries the Abrechnungsdicke values of m_Ausgleich into the column texts of m_Auswertung. A
// column whose layer is absent keeps its old text, while a present layer with a thickness of 0 or
// less gets an empty one.
void CViewAuswertung::UpdateAbzugTexts()
{
    const CBauleistung& bl = m_Bauleistung;
    auto text = [](double value) {
        CString out;
        if (value > 0)
            out.Format("%.*f", 2, value);
        return out;
    };
    CAuswSpalte* spalten = m_Auswertung.Spalten;
    const double ts1 = m_Ausgleich.Tragschicht1.Abrechnungsdicke;
    const double ts2 = m_Ausgleich.Tragschicht2.Abrechnungsdicke;
    const double bs = m_Ausgleich.Binderschicht.Abrechnungsdicke;
    const double ds = m_Ausgleich.Deckschicht.Abrechnungsdicke;
    if (bl.Tragschicht_ID != 0)
        spalten[SPALTE_TS1].Abrechnungsdicke = text(ts1);
    if (bl.Binderschicht_ID != 0)
        spalten[SPALTE_BS].Abrechnungsdicke = text(bs);
    if (bl.Deckschicht_ID != 0)
        spalten[SPALTE_DS].Abrechnungsdicke = text(ds);
    if (bl.Soll_Abi1 > 0)
        spalten[SPALTE_DECKE].Abrechnungsdicke = text(bs + ds);
    // The total starts from the Tragschichten with a positive Soll value and is left alone when
    // they add up to 0. The surface text counts before ds, which only fills in for an empty text.
    // With ts1 10, ts2 14, no surface text, ds 4 and a Binder text of 8.00, the sum goes 24, 28,
    // 36 and is written as "36.00".
    double sum = (bl.Soll_Tragschicht > 0 ? ts1 : 0.0) + (bl.Soll_Tragschicht2 > 0 ? ts2 : 0.0);
    if (sum != 0) {
        CAbzugSchicht surface;
        m_Auswertung.SetAbzugSchicht(3, surface);
        const CString surfaceText = surface.Spalte.Abrechnungsdicke;
        if (!surfaceText.IsEmpty())
            sum += StrToDouble(surfaceText);
        else if (ds > 0)
            sum += ds;
        if (sum > 0) {
            // This reads the column text rather than bs, so the Binder text must have been written
            // above first.
            sum += StrToDouble(spalten[SPALTE_BS].Abrechnungsdicke);
            spalten[SPALTE_GESAMT].Abrechnungsdicke = text(sum);
        }
    }
}

void CViewAuswertung::OnAusgleich()
{
    // Entry i stands for field AD_Bemerk(i+1). The table must have exactly as many entries as
    // AUSGLEICH_BEMERKUNGEN, because a larger constant would leave null member pointers for the
    // loop to use.
    static CString Bauleistung_Data::*const kBemerkungen[AUSGLEICH_BEMERKUNGEN] = {
        &CBauleistung::AD_Bemerk1, &CBauleistung::AD_Bemerk2,  &CBauleistung::AD_Bemerk3,
        &CBauleistung::AD_Bemerk4, &CBauleistung::AD_Bemerk5,  &CBauleistung::AD_Bemerk6,
        &CBauleistung::AD_Bemerk7, &CBauleistung::AD_Bemerk8,  &CBauleistung::AD_Bemerk9,
        &CBauleistung::AD_Bemerk10, &CBauleistung::AD_Bemerk11, &CBauleistung::AD_Bemerk12};
    for (int i = 0; i < AUSGLEICH_BEMERKUNGEN; ++i)
        m_Ausgleich.Bemerkung[i] = m_Bauleistung.*kBemerkungen[i];
    m_Ausgleich.Ort = m_Bauleistung.Auswertungsort;
    CDialogAusgleich dialog(this);
    // The dialog works on m_Ausgleich itself through this pointer but on a copy of the
    // Bauleistung, which is taken back only after IDOK.
    dialog.m_pAusgleich = &m_Ausgleich;
    dialog.m_Bauleistung = m_Bauleistung;
    if (dialog.DoModal() != IDOK)
        return;
    m_Bauleistung = dialog.m_Bauleistung;
    // Must follow the assignment above, since it tests the layer IDs and Soll values of
    // m_Bauleistung.
    UpdateAbzugTexts();
    if (dialog.m_bVorschau) {
        m_Modus = 0;
        OnFilePrintPreview();
    } else {
        m_Modus = 2;
    }
    RedrawAll();
}

void CViewAuswertung::OnAbzug()
{
    // Brings the column texts up to date before the wizard gets the evaluation.
    UpdateAbzugTexts();
    const INT_PTR result = korvalin::RunAbzugWizard(m_Auswertung, m_Bauleistung, m_AbzugErneut, this);
    (void)result;
    // The wizard starts the preview itself when asked for, in mode 1.
    m_AbzugErneut = false;
    // With m_bAbzugVorschau set, the preview still needs its mode, so m_Modus is left alone;
    // otherwise it returns to 2, whatever the wizard's result was.
    if (!(m_pDb && m_pDb->m_bAbzugVorschau))
        m_Modus = 2;
}

void CViewAuswertung::OnOrtDatum()
{
    CDialogAuswertung dialog(this);
    dialog.m_strOrt = m_Bauleistung.Auswertungsort;
    dialog.m_Datum = m_Bauleistung.Auswertungsdatum;
    if (dialog.DoModal() != IDOK)
        return;
    m_Bauleistung.Auswertungsort = dialog.m_strOrt;
    m_Bauleistung.Auswertungsdatum = dialog.m_Datum;
    // The page takes place and date from m_Auswertung, so they are set there as well as in the
    // record; no new computation is needed.
    m_Auswertung.OrtText = dialog.m_strOrt;
    if (m_pDb)
        m_pDb->UpdateBauleistung(m_Bauleistung);
    m_Auswertung.SetDatumText(dialog.m_Datum);
    RedrawAll();
}

void CViewAuswertung::OnBemerkungen()
{
    if (korvalin::RunBemerkungenDialog(m_Auswertung) == IDOK)
        RedrawAll();
}

void CViewAuswertung::OnAbrBereich()
{
    if (korvalin::RunAbrBereichDialog(m_Auswertung) != IDOK)
        return;
    // The dialog has worked on the evaluation directly, so only the two range flags, which are
    // kept opposite, and the geometry have to follow.
    m_AbrBereich = true;
    m_GesamterBereich = false;
    SetScrollGeometry();
    RedrawAll();
}

void CViewAuswertung::OnUpdateAbrBereich(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_AbrBereich ? 1 : 0); }

void CViewAuswertung::OnGesamterBereich()
{
    m_Auswertung.AbrBer_ID = -1;
    // With 120 rows the range becomes 0 to 119; with none it becomes 0 to -1, the empty range
    // SetScrollGeometry can handle.
    m_Auswertung.SetRange(0, m_Auswertung.GetZeilenCount() - 1);
    if (!m_GesamterBereich) {
        SetScrollGeometry();
        RedrawAll();
    }
    m_AbrBereich = false;
    m_GesamterBereich = true;
}

void CViewAuswertung::OnUpdateGesamterBereich(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_GesamterBereich ? 1 : 0); }

void CViewAuswertung::OnOhneAufgestelltAN()
{
    if (!m_pDb)
        return;
    m_pDb->m_Standard.Ausw_AN = !m_pDb->m_Standard.Ausw_AN;
    RedrawAll();
}

void CViewAuswertung::OnUpdateOhneAufgestelltAN(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pDb && m_pDb->m_Standard.Ausw_AN ? 1 : 0);
}

void CViewAuswertung::OnOhneGeprueftAG()
{
    if (!m_pDb)
        return;
    m_pDb->m_Standard.Ausw_AG = !m_pDb->m_Standard.Ausw_AG;
    RedrawAll();
}

void CViewAuswertung::OnUpdateOhneGeprueftAG(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_pDb && m_pDb->m_Standard.Ausw_AG ? 1 : 0);
}

void CViewAuswertung::OnProblemwerte()
{
    if (!m_pDb)
        return;
    // The switch lives in CDb, not in the view, and also decides whether the two marking commands
    // below do anything.
    m_pDb->m_bProblemwerte = !m_pDb->m_bProblemwerte;
    RedrawAll();
}

void CViewAuswertung::OnUpdateProblemwerte(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_pDb && m_pDb->m_bProblemwerte ? 1 : 0); }

void CViewAuswertung::OnProblemwerteKey() { OnProblemwerte(); }

void CViewAuswertung::OnMarkValueDown()
{
    if (!m_pDb || !m_pDb->m_bProblemwerte)
        return;
    // Together with the limit in OnMarkValueUp this keeps a value that starts within 45 to 255
    // inside that range: 55 still drops to 45, and 54 stays.
    if (m_pDb->m_nMarkierung > 54)
        m_pDb->m_nMarkierung -= 10;
    RedrawAll();
}

void CViewAuswertung::OnMarkValueUp()
{
    if (!m_pDb || !m_pDb->m_bProblemwerte)
        return;
    // 245 still rises to 255, while 246 and above stay.
    if (m_pDb->m_nMarkierung < 246)
        m_pDb->m_nMarkierung += 10;
    RedrawAll();
}

// While this view is active its own command leads back to view 1, so it works as a toggle.
void CViewAuswertung::OnViewAuswertung() { BackToMain(); }

void CViewAuswertung::OnUpdateViewAuswertung(CCmdUI* pCmdUI)
{
    // Enabled explicitly: the toolbar may have greyed it before this view existed.
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(1);
}
