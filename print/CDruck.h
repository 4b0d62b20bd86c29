// The report page printer: one object draws one page (or the one long screen
// page of the evaluation view) on a device context. It turns the printable
// rectangle into a page model (margins, centre, fixed column, lines of equal
// height, pen widths), lays column and row grids over it, draws the page
// heads and offers the ruling, tinting and bitmap placement the report pages
// draw with. Coordinates are logical units: 0.1 mm under MM_LOMETRIC, 0.01 mm
// under MM_HIMETRIC, y upwards; lengths are divided truncating toward zero.
//
// Invariants:
// 1. Lengths of the page model are kept in the DC's units; c = 10 under
//    MM_HIMETRIC, else 1, scales every margin given in 0.1 mm.
// 2. X and Y hold the stops of the grid set up last; SetupGrid10 and
//    SetupGridAufmassblatt also move m_nRight for the rest of the page.
// 3. m_pAuswertung and m_pAbzug are null until SetAuswertung.
#pragma once

#include "print/CFormatText.h"
#include "print/CTabulatorArray.h"

#include "evaluation/CAbzugTabelle.h"

#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"

#include "platform/gdi/CDC.h"
#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

class CAbzugsberechnung;
class CAusgleich;
class CAuswertung;
class CDb;
struct CAG;
struct CAN;

// A table of the single-value deduction pages: a compensation table (rows
// from the evaluation) or a deduction table (its computed rows with their
// running sums), for a report row and billing index.
struct AbzugEinzelTabelle {
    bool ausgleich;
    int reihe;
    int index;
    int rows;
    std::vector<CAbzugZeile> zeilen;
    CString faktorText;
};
// The rows of one table that one page shows.
struct AbzugEinzelTeil {
    int table;
    int firstRow; // 0-based
    int rowCount;
    bool closesTable;
};
std::vector<AbzugEinzelTabelle> BuildAbzugEinzelTabellen(CAuswertung& auswertung);
// The parts of every later page, page 2 first.
std::vector<std::vector<AbzugEinzelTeil>> AbzugEinzelLayout(const std::vector<AbzugEinzelTabelle>& tables,
                                                             int rowsPerPage);

// The evaluation layer type of a layer column of the evaluation report.
int ReportColumnToSchichtTyp(int column);
// Rows of the evaluation table on a printed page: 28 on page 1, else 27.
int GetAuswertungRowsOnPage(int page);

class CDruck {
public:
    CDruck();
    CDruck(CDC* pDC, RECT printable, int lines, bool fixed63);
    virtual ~CDruck();
    CDruck(const CDruck&) = delete;
    CDruck& operator=(const CDruck&) = delete;

    void Init(CDC* pDC, RECT printable, int lines, bool fixed63);
    void SetAuswertung(CAuswertung* auswertung);
    bool GetFlag(int n) const;
    void SetFlag(int n, int value);
    bool IsZTVA2026() const { return m_Bauleistung.GetZtvaFlagBit0(); }

    void SetupGrid11();
    void SetupGrid10();
    void SetupGridAufmassblatt();

    void DrawSeitenkopf(CDC* pDC);
    void DrawAufmassblattKopf(CDC* pDC);

    void DrawFrame(CDC* pDC, int x1, int y1, int x2, int y2);
    void DrawHLine(CDC* pDC, int y, int x1 = -1, int x2 = -1);
    void DrawVLine(CDC* pDC, int x, int y1 = -1, int y2 = -1);
    void FillCell(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF color);
    void FillCellRed(CDC* pDC, int x1, int y1, int x2, int y2);
    void FillCellGreen(CDC* pDC, int x1, int y1, int x2, int y2);
    void FillCellYellow(CDC* pDC, int x1, int y1, int x2, int y2);
    void FillCellBlue(CDC* pDC, int x1, int y1, int x2, int y2);
    void DrawBitmapFile(CDC* pDC, int x1, int y1, int x2, int y2, RECT* drawn, const CString& name, bool fullPath,
                        bool centred);
    void DrawThreeLines(const CString& l1, const CString& l2, const CString& l3, CFormatText& text, int x, int y,
                        int step);
    void DrawAuftraggeber(CFormatText& text, int x, int y, int step);
    void DrawAuftragnehmer(CFormatText& text, int x, int y, int step);

    // Evaluation pages.
    void DrawEvaluationPage(CDC* pDC, CAuswertung* auswertung);
    void PrintEvaluationPage(CDC* pDC, CAuswertung* auswertung, int page, int pageCount);
    void DrawAuswertungKopf(CDC* pDC);
    void DrawBlattNummer(CDC* pDC, int page, int pageCount);
    int DrawAuswertungZeilen(CDC* pDC, int rowCount, int emptyRows, int firstRow, int startLine);
    void SumColumns(int fromRow, int toRow);
    void DrawZwischensumme(CDC* pDC, int endRow, int line);
    void DrawUebertrag(CDC* pDC, int firstRowOfPage, int line);
    void DrawSummen(CDC* pDC, int line);

    // Billing-thickness page.
    void PrintBillingThickness(CDC* pDC, CAuswertung* auswertung, CAusgleich* ausgleich);
    void DrawSchichtZeile(CFormatText& text, const CString& soll, const CString& ist, const CString& mehr,
                          const CString& minder, const CString& abrechnung, int k, int w, int lh, int base);

    // Deduction report.
    void PrintDeduction(CDC* pDC, CAuswertung* auswertung, int page, int pages, int rowsPerPage);
    void PrintAbzugUebersicht(CDC* pDC, int pages);
    void PrintAbzugEinzelwerte(CDC* pDC, int page, int pages, int rowsPerPage);
    // 1 + the later pages the single-value tables fill.
    static int GetAbzugPageCount(CAuswertung& auswertung, int rowsPerPage);

    // Measurement sheet.
    void PrintMeasurementSheet(CDC* pDC, BOOL noHead, BOOL noAGAN, unsigned page);

    CAbzugsberechnung* m_pAbzug = nullptr;
    CAuswertung* m_pAuswertung = nullptr;
    CDb* m_pDb = nullptr;
    CBaumassnahme m_Baumassnahme;
    CBauleistung m_Bauleistung;
    CTabulatorArray X;
    CTabulatorArray Y;
    int m_nTop = 0;
    int m_nBottom = 0;
    int m_nLeft = 0;
    int m_nRight = 0;
    int m_nCenter = 0;
    int m_nFixedColumn = 0;
    int m_nPenThick = 0;
    int m_nPenThin = 0;
    int m_nPenHair = 0;
    int m_nLines = 0;
    int m_nGridLines = 0;
    int m_nLineHeight = 0;
    int m_nColumnWidth = 0;
    int m_nFontSize = 9;
    double m_dSumme[8] = {};
    int m_nAnzahl[8] = {};

private:
    // The problem-value marking and its tint, held by the gateway.
    bool Markierung() const;
    int Tint() const;
    void KopfAuftraggeber(CAG& out) const;
    // The currency of the deduction record; the label of a report row of the deduction tables.
    CString GetWaehrungText() const;
    CString GetReiheLabel(int reihe) const;
    void DrawUnterschriften(CDC* pDC, int width);
};
