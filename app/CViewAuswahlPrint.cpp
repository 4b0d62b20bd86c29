// Printing from the selection view: mode 0 every measurement sheet of the
// current work item through the page list, mode 1 the one-page data sheet
// of the work item, whose preview hands back to the work-item editor.
#include "app/CViewAuswahl.h"

#include "app/CViewAuswahlPreviewView.h"
#include "app/RemarkWrap.h"

#include "print/CDruck.h"
#include "print/CFormatText.h"

#include "data/gateway/CDb.h"
#include "data/records/CAG.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/text/FieldText.h"

#include "platform/core/MessageBox.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/docview/CDocument.h"
#include "platform/ui/print/CPreviewView.h"
#include "platform/ui/print/CPrintInfo.h"
#include "res/resource.h"

// One unit is 0.01 mm here; PrintBauleistung switches to pixels for itself.
void CViewAuswahl::OnPrepareDC(CDC* pDC, CPrintInfo*) { pDC->SetMapMode(MM_HIMETRIC); }

BOOL CViewAuswahl::OnPreparePrinting(CPrintInfo* pInfo)
{
    CDocument* doc = GetDocument();
    if (!doc)
        return FALSE;
    if (m_nDruckModus == 0) {
        doc->SetTitle("Aufmassblatt");
        // Rebuilt for each print or preview, because its page count sets the last page and OnPrint
        // looks the pages up in it. Without a database, -1 is passed as the work item.
        m_AbPageList.Build(m_pDb, m_pDb ? m_pDb->m_BL_ID : -1);
        pInfo->SetMaxPage(UINT(m_AbPageList.GetPageCount()));
    } else {
        doc->SetTitle("Bauleistung");
        pInfo->SetMaxPage(1);
    }
    return DoPreparePrinting(pInfo);
}

void CViewAuswahl::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CViewAuswahl::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_nDruckModus == 1) {
        PrintBauleistung(pDC);
        return;
    }
    CDruck page(pDC, pInfo->m_rectDraw, 47, false);
    CABItem item;
    // The running page number is turned into a sheet id and a Seite, which goes on to the sheet
    // printer.
    m_AbPageList.FindPage(int(pInfo->m_nCurPage), item);
    if (!m_pDb)
        return;
    // Printing moves the current sheet: afterwards m_AB_ID names the sheet of the page printed
    // last.
    m_pDb->m_AB_ID = item.Aufmassblatt_ID;
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = item.Aufmassblatt_ID;
    m_pDb->GetAufmassblatt(sheet);
    page.PrintMeasurementSheet(pDC, m_pDb->m_Standard.Aufm_AG, m_pDb->m_Standard.Aufm_AN, unsigned(item.Seite));
}

void CViewAuswahl::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    // Closing the data-sheet preview reopens the work-item editor.
    if (!m_bDruckAusVorschau) {
        // Posted rather than called, so the editor opens only after the end of printing has been
        // dealt with. The command runs OnBLBearbeiten, which can ask for the preview again.
        if (m_nDruckModus == 1)
            PostMessage(WM_COMMAND, IDC_BL_BEARBEITEN, 0);
        // Later printing then takes the sheets again. While printing from the preview the mode
        // must stay 1, and OnPreviewPrint resets it instead.
        m_nDruckModus = 0;
    }
    CFormView::OnEndPrinting(pDC, pInfo);
}

void CViewAuswahl::PreviewBauleistung()
{
    // On the heap because the preview goes on after this method returns; it is deleted here only
    // if the preview did not start. Mode 1 must already be set, as ShowRequestedPreview does.
    auto* state = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CViewAuswahlPreviewView), state)) {
        AfxMessageBox(AFX_IDS_COMMAND_FAILED);
        delete state;
    }
}

namespace {

constexpr int kLabelX = 2000;
constexpr int kValueX = 8000;
// Centres of the table columns for the lambda cells, which takes at most as many texts as there
// are entries here.
constexpr int kColumnX[] = {8800, 11200, 14000, 17000};

// In 0.01 mm, rows lie 6 mm apart and begin at 10 mm: row 0 is at 1000, row 3 at 2800.
int RowY(int row) { return 1000 + 600 * row; }

} // namespace

void CViewAuswahl::PrintBauleistung(CDC* pDC)
{
    const int index = m_ComboBL.GetCurSel();
    if (index < 0 || !m_pDb)
        return;
    // Replaces the 0.01 mm units of OnPrepareDC: the text extents below must come in pixels,
    // because they are converted with the dpi value.
    pDC->SetMapMode(MM_TEXT);
    CBaumassnahme project;
    project.Baumassnahme_ID = m_pDb->m_BM_ID;
    m_pDb->GetBaumassnahme(project);
    CBauleistung work;
    m_pDb->LoadBauleistung(work, LONG(m_ComboBL.GetItemData(index)));
    CAG client;
    // Client and contractor are those of the work item, whereas the info text in OnBMItemChanged
    // shows those of the project.
    m_pDb->GetAG(client, work.Auftraggeber_ID);
    CAN contractor;
    m_pDb->GetAN(contractor, work.Auftragnehmer_ID);

    CFormatText text(pDC);
    // The lambdas take row by reference, so a change of row moves all later output. A step of 2
    // leaves one blank row before a block.
    int row = 0;
    auto labelValue = [&](const char* label, const CString& value) {
        text.TextOut(label, kLabelX, RowY(row));
        text.TextOut(value, kValueX, RowY(row));
    };
    auto bold = [&](bool on) {
        text.SetWeight(on ? 700 : 400);
    };
    // Puts left alignment back at the end, because labels and values are placed by their left
    // edge.
    auto cells = [&](std::initializer_list<CString> texts) {
        text.SetAlign(TA_CENTER);
        int column = 0;
        for (const CString& cell : texts)
            text.TextOut(cell, kColumnX[column++], RowY(row));
        text.SetAlign(TA_LEFT);
    };

    bold(true);
    text.SetPointSize(12);
    labelValue("Baumaßnahme:", project.Name);

    row += 2;
    bold(false);
    text.SetPointSize(10);
    labelValue("Auftraggeber:", client.AG1);
    // Empty lines take no row: if AG2 is empty and AG3 filled, AG3 stands directly under AG1.
    for (const CString* line : {&client.AG2, &client.AG3}) {
        if (!line->IsEmpty())
            text.TextOut(*line, kValueX, RowY(++row));
    }
    ++row;
    labelValue("Auftragnehmer:", contractor.AN1);
    for (const CString* line : {&contractor.AN2, &contractor.AN3}) {
        if (!line->IsEmpty())
            text.TextOut(*line, kValueX, RowY(++row));
    }

    row += 2;
    bold(true);
    text.SetPointSize(12);
    labelValue("Bauleistung:", work.Name);
    row += 2;
    bold(false);
    text.SetPointSize(10);
    labelValue("Kostenstelle:", work.Kostenstelle);
    ++row;
    labelValue("Schema \"Lage zur Achse\":", work.GetLZAText());
    ++row;
    labelValue("Stationierung Anfang:", work.FormatStation(work.Station_Anfang) + " km");
    ++row;
    labelValue("Stationierung Ende:", work.FormatStation(work.Station_Ende) + " km");

    row += 2;
    bold(true);
    text.TextOut("Schichtenaufbau", kLabelX, RowY(row));
    cells({"Schicht", "Solldicke", "Ordnungszahl"});
    bold(false);
    // oz refers into work while name is a copy, so the array must not outlive work.
    struct Layer {
        const char* label;
        CString name;
        float soll;
        const CString& oz;
    };
    const Layer layers[] = {
        {"Deckschicht:", work.GetDeckschichtName(), work.Soll_Deckschicht, work.OZ1},
        {"Binderschicht:", work.GetBinderschichtName(), work.Soll_Abi1, work.OZ2},
        {"Tragschicht 2:", work.GetTragschicht2Name(), work.Soll_Tragschicht2, work.OZ3},
        {"Tragschicht 1:", work.GetTragschicht1Name(), work.Soll_Tragschicht, work.OZ4},
        {"Fundationsschicht:", work.GetFundationTypCode(), work.Soll_Fundschicht, work.OZ5},
    };
    for (const Layer& layer : layers) {
        // A layer without a name is left out and leaves no gap, since row moves only afterwards.
        if (layer.name.IsEmpty())
            continue;
        ++row;
        text.TextOut(layer.label, kLabelX, RowY(row));
        CString soll;
        soll.Format("%.1f cm", double(layer.soll));
        cells({layer.name, soll, layer.oz});
    }
    if (work.RautiefeOK) {
        ++row;
        text.TextOut("Rautiefe:", kLabelX, RowY(row));
        CString depth;
        depth.Format("%.1f mm", double(work.Rautiefe));
        // The depth stands centred in the "Solldicke" column, so the alignment is switched by hand
        // and put back.
        text.SetAlign(TA_CENTER);
        text.TextOut(depth, kColumnX[1], RowY(row));
        text.SetAlign(TA_LEFT);
    }

    row += 2;
    bold(true);
    text.TextOut("Objekte:", kLabelX, RowY(row));
    cells({"Anfang [km]", "Ende [km]", "Messwerte erf.", "Lage z. Achse"});
    bold(false);
    // The objects are read from the gateway by position, not from work, which serves here only to
    // format their stations.
    for (int i = 0; i < m_pDb->GetObjektCount(); ++i) {
        CBLObjekt object;
        m_pDb->GetObjektAt(i, object);
        ++row;
        text.TextOut(object.Name, kLabelX, RowY(row));
        cells({work.FormatStation(object.Station_Anfang), work.FormatStation(object.Station_Ende),
               object.Messwerte_erfassen ? "ja" : "nein", object.LZA});
    }

    row += 2;
    bold(true);
    text.TextOut("Bemerkungen:", kLabelX, RowY(row));
    bold(false);
    // Remarks wrap at the printable width right of the label, in 0.01 mm.
    const int dpi = pDC->GetDeviceCaps(LOGPIXELSX) > 0 ? pDC->GetDeviceCaps(LOGPIXELSX) : 96;
    // 4800 pixels at 600 dpi give 4800 * 2540 / 600 = 20320; less 2000 for the left edge, 18320
    // remain, that is 183.2 mm. Multiplying before dividing keeps the precision in integers.
    const int limit = pDC->GetDeviceCaps(HORZRES) * 2540 / dpi - kLabelX;
    // Measures in the same unit as limit and with the font set at that moment, so bold has to be
    // off before the remarks are wrapped.
    const auto width = [&](const CString& s) { return text.GetTextExtent(s).cx * 2540 / dpi; };
    const int lines = StrCount(work.Bemerkungen, "\r\n");
    for (int i = 0; i < lines; ++i) {
        CString line = StrGetField(work.Bemerkungen, "\r\n", i);
        line.Trim();
        // Each wrapped part takes a row of its own, so a long line moves the following ones down.
        for (const CString& part : korvalin::WrapRemarkLine(line, limit, width))
            text.TextOut(part, kLabelX, RowY(++row));
    }
}
