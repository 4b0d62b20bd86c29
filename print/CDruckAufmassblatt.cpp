// The printed measurement sheet: title by measuring method, the
// identification block, target thicknesses, the fifteen-column grid with up
// to 20 entries a page (objects, points, intermediate points) and the bottom
// block with function check, device, counter-pole, calibration, place and
// date and the signatures. Everything is read from the database for the
// gateway's current project, work item and sheet.
#include "print/CDruck.h"

#include "data/records/containers/BLObjektList.h"
#include "data/records/CAufmassblatt.h"
#include "data/gateway/CDb.h"
#include "data/records/CGeraetetyp.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/text/MesswertText.h"
#include "data/text/NumberText.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);
// Page p shows the entries (p - 1) * 20 to p * 20 - 1. The constant also sizes the fullWidth
// array, so filling the rows and ruling them work on the same slots.
constexpr int kEntriesPerPage = 20;
// Heads of the printed columns 9 to 13, lowest layer first. The soll array further down has the
// same order and is drawn at the same column(8 + i), so the two must be reordered together.
const char* const kBerechnet[5] = {"FS", "TS1", "TS2", "BS", "DS"};

// The device type, followed by its name when it has one.
CString TypUndName(const CGeraetetyp& device)
{
    if (device.Geraetename.IsEmpty())
        return device.Geraetetyp;
    return device.Geraetetyp + ", " + device.Geraetename;
}

// The station text, or the ditto mark when it repeats the previous one.
CString StationTextOrDitto(const CMesspunkt& point, CString& previous, const CBauleistung& work)
{
    // The comparison uses the formatted text, so stations that differ by less than the notation
    // shows also give the ditto mark. On a repeat previous stays as it is, which lets a run of
    // equal stations keep yielding the mark.
    const CString text = FormatZahl(point.Station, work);
    if (text == previous)
        return "\"";
    previous = text;
    return text;
}

} // namespace

// Loads the records, lays out the grid, writes the texts, fills the rows and rules the lines last,
// because the ruling depends on which rows run across the full width. Y values shrink down the
// page, so subtracting moves down. noHead swaps the page head for a plain frame; noAGAN leaves out
// the signature labels and lines of the two parties.
void CDruck::PrintMeasurementSheet(CDC* pDC, BOOL noHead, BOOL noAGAN, unsigned page)
{
    // Page 0 counts as page 1. Otherwise page - 1 would wrap round in unsigned arithmetic and the
    // entry window further down would not match the rows.
    if (page == 0)
        page = 1;
    CAufmassblatt sheet;
    // Without an open database the form is still printed, with a default sheet, whatever the two
    // member records already hold, and no rows.
    if (m_pDb != nullptr && m_pDb->IsOpen()) {
        m_Baumassnahme.Baumassnahme_ID = m_pDb->m_BM_ID;
        m_pDb->GetBaumassnahme(m_Baumassnahme);
        m_pDb->GetCurrentBauleistung(m_Bauleistung);
        sheet.Aufmassblatt_ID = m_pDb->m_AB_ID;
        m_pDb->GetAufmassblatt(sheet);
    }
    // Has to follow the loading of the work item, which it takes as input, and comes before the
    // sheet is asked for column heads and layer texts.
    sheet.ResetLayerFlags(m_Bauleistung);
    CPen thick(PS_SOLID, m_nPenThick, kBlack);
    CPen thin(PS_SOLID, m_nPenThin, kBlack);
    // A GDI pen of width 0 is one device pixel wide at any scale, which keeps the signature lines
    // finer than the table.
    CPen hair(PS_SOLID, 0, kBlack);
    CPen* oldPen = pDC->SelectObject(&thin);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const int lh = m_nLineHeight;
    CFormatText text(pDC);

    if (noHead) {
        pDC->SelectObject(&thick);
        // The sheet moves up by two lines when there is no head. m_nTop is a member and is changed
        // relative to its current value, so the margins must be set afresh before another such
        // page. With a top of 0, a line height of 400 and 60 lines, the top becomes 800 and the
        // bottom 800 - 24000 = -23200. The grid is set up after this.
        m_nTop += 2 * lh;
        m_nBottom = m_nTop - m_nLines * lh;
        SetupGridAufmassblatt();
        DrawFrame(pDC, m_nLeft, Y[4], m_nRight, m_nBottom);
        text.DrawImprint(pDC, X[1], m_nBottom + 100, 0, 0);
        pDC->SelectObject(&thin);
    } else {
        SetupGridAufmassblatt();
        DrawAufmassblattKopf(pDC);
    }
    const int w = m_nColumnWidth;
    const int L = m_nLeft;
    const int R = m_nRight;
    const int lines = m_nLines;
    // k counts from zero while the printed numbers count from one: column(3) is the centre of the
    // column headed 4, which lies between X[3] and X[4].
    auto column = [&](int k) { return int(X.GetCenter(k + 1, -1)); };

    text.SetFont(8, FW_NORMAL, TA_LEFT);
    // Half the space an 8 pt text leaves in a line. Text placed at Y[n] - q8 sits in the middle of
    // its row: a line height of 400 and a text height of 300 give 50.
    const int q8 = (lh - text.GetTextExtent("Abc").cy) / 2;

    // A case-sensitive search for part of the name. A method without this word gets the
    // electromagnetic title and subtitle.
    const bool nivellement = m_Bauleistung.GetMessmethodeName().Find("Nivellement") >= 0;
    text.SetFont(14, FW_BOLD, TA_CENTER);
    text.TextOut(nivellement ? "Dickenmessung mit Nivellement" : "Dickenmessung mit elektromagnetischen Messverfahren",
                 m_nCenter, Y[4] - lh / 3);
    text.SetFont(10, FW_NORMAL, TA_CENTER);
    text.TextOut(CString(nivellement ? "Nivellement nach : " : "Wirbelstrom- und Puls-Induktionsverfahren nach: ") +
                     m_Bauleistung.GetTPDText(),
                 m_nCenter, Y[5] - lh / 2);

    text.SetFont(8, FW_BOLD, TA_LEFT);
    text.TextOut("Auftragnehmer:", L + lh / 3, Y[7] + lh / 4);
    text.TextOut("Auftraggeber:", X[4] + lh / 3, Y[7] + lh / 4);
    text.TextOut("Nr.:", X[8] + lh / 3, Y[7] + lh / 4);
    text.TextOut("OZ.:", X[8] + lh / 3, Y[8] + lh / 4);
    const long ozTop[5] = {Y[8] + lh / 4, Y[9] + 2 * (lh / 4), Y[9] - lh / 4, Y[8] + lh / 4, Y[9] + 2 * (lh / 4)};
    text.TextOut(m_Bauleistung.GetDeckschichtName(), X[9], ozTop[0]);
    text.TextOut(m_Bauleistung.GetBinderschichtName(), X[9], ozTop[1]);
    text.TextOut(m_Bauleistung.GetTragschicht2Name(), X[9], ozTop[2]);
    text.TextOut(m_Bauleistung.GetTragschicht1Name(), X[13] + 700, ozTop[3]);
    text.TextOut(m_Bauleistung.GetFundationTypCode(), X[13] + 700, ozTop[4]);
    text.SetWeight(FW_NORMAL);
    DrawAuftragnehmer(text, L + lh / 3, Y[8] + lh / 4, 2 * lh / 3);
    DrawAuftraggeber(text, X[4] + lh / 3, Y[8] + lh / 4, 2 * lh / 3);
    CString nummer;
    // Sheet number and page: page 2 of sheet 7 reads "7.2". The page has already been raised from
    // 0 to 1 here.
    nummer.Format("%d.%d", int(sheet.LfdNr), int(page));
    text.TextOut(nummer, X[9] + w / 2, Y[7] + lh / 4);
    const CString oz[5] = {m_Bauleistung.OZ1, m_Bauleistung.OZ2, m_Bauleistung.OZ3, m_Bauleistung.OZ4,
                           m_Bauleistung.OZ5};
    for (int i = 0; i < 5; ++i) {
        // The first three numbers stand beside the left group of layer names, the last two beside
        // the right one. The rectangle's bottom is its top less 2000 because y falls down the
        // page.
        const int left = i < 3 ? int(X[10]) + 500 : int(X[14]) - 500;
        const int right = i < 3 ? int(X[13]) + 500 : R - 100;
        text.TextOutInRect(oz[i], RECT{left, int(ozTop[i]), right, int(ozTop[i]) - 2000});
    }
    text.SetFont(14, FW_BOLD, TA_CENTER);
    text.TextOut("Aufmaßblatt", m_nCenter, Y[10] - lh / 2);
    text.SetFont(8, FW_BOLD, TA_LEFT);
    text.TextOut("Bezeichnung der Bauleistung:", L + lh / 3, Y[12] - q8);
    text.TextOut("Solldicke: [cm]", L + lh / 3, Y[15] - lh / 6);
    text.SetFont(8, FW_NORMAL, TA_CENTER);
    text.TextOut(m_Baumassnahme.Name, m_nCenter, Y[12] - q8);
    text.TextOut(m_Bauleistung.Name, m_nCenter, Y[13]);

    // Runs from the lowest layer to the surface, the reverse of the top-down order of the names
    // and OZ numbers above.
    const CString soll[5] = {m_Bauleistung.FormatSollFundschicht(), m_Bauleistung.FormatSollTragschicht(),
                             m_Bauleistung.FormatSollTragschicht2(), m_Bauleistung.FormatSollBinderschicht(),
                             m_Bauleistung.FormatSollDeckschicht()};
    double summe = 0;
    for (int i = 0; i < 5; ++i) {
        text.TextOutLocalized(soll[i], column(8 + i), Y[15] - lh / 6);
        // The total adds up the rounded texts, not the stored values, so it matches the printed
        // figures: "14.0", "8.5" and "4.0" give 26.5. The texts are still unlocalized at this
        // point; the decimal sign is changed on output.
        summe += StrToDouble(soll[i]);
    }
    CString summeText;
    summeText.Format("Summe: %.1f", summe);
    text.TextOutLocalized(summeText, X[14], Y[15] - lh / 6);

    text.SetFont(8, FW_BOLD, TA_CENTER);
    for (int k = 0; k <= 12; ++k) {
        CString n;
        n.Format("%d", k + 1);
        text.TextOut(n, column(k), Y[14] - q8);
        if (k >= 3)
            text.TextOut("[cm]", column(k), Y[20] - q8);
    }
    // Number 14 stands apart from the loop because the remarks column is wider than the others and
    // its number is placed on X[14] instead of a column centre.
    text.TextOut("14", X[14], Y[14] - q8);
    text.TextOut("Messstelle", L + (X[3] - L) / 2, Y[16]);
    text.TextOut("Messwerte", column(5), Y[16]);
    text.TextOut("Berechnete Werte", column(10), Y[16]);
    text.TextOut("Bemerkungen", X[14] + 100, Y[16]);
    text.SetWeight(FW_NORMAL);
    text.TextOut("# : fehlender Messwert", column(5), Y[16] - 2 * lh / 3);
    text.SetWeight(FW_BOLD);
    text.TextOut("Nr.", column(0), Y[18] - lh / 2);
    text.TextOut("Station", column(1), Y[18] - lh / 2);
    text.TextOut("Lage zur", column(2), Y[18] - lh / 5);
    text.TextOut("Achse", column(2), Y[19] - lh / 15);
    for (unsigned slot = 0; slot < 5; ++slot) {
        text.SetPointSize(8);
        text.TextOutSplitPlus(column(3 + int(slot)), Y[18], Y[18] - lh / 2, Y[18] - lh / 2 - lh / 2,
                              sheet.GetMessTypeName(slot));
    }
    text.SetPointSize(8);
    for (int i = 0; i < 5; ++i)
        text.TextOut(kBerechnet[i], column(8 + i), Y[18]);
    text.SetFont(6, FW_NORMAL, TA_LEFT);
    for (unsigned slot = 0; slot < 5; ++slot) {
        const int top = Y[18] - 3 * (lh / 2);
        text.TextOutInRect(sheet.GetGegenpolName(slot), RECT{int(X[3 + slot]) + 100, top, int(X[4 + slot]), top - 400});
    }
    text.SetFont(8, FW_NORMAL, TA_CENTER);
    text.TextOut("[km]", column(1), Y[20] - q8);

    // Rows: objects before each point, the point itself, intermediate points.
    bool fullWidth[kEntriesPerPage] = {};
    if (m_pDb != nullptr && m_pDb->IsOpen()) {
        // Points and objects are both loaded before the walk starts, since the loop below takes
        // its count from the one and searches the other.
        m_pDb->LoadMesspunkteOfCurrentSheet();
        m_pDb->ReloadObjekte(m_Bauleistung.Bauleistung_ID);
        const int first = int(page - 1) * kEntriesPerPage;
        // Counts printed rows from the start of the sheet, with objects and intermediate points
        // included. How many rows precede a page is therefore not known from its number alone, and
        // the earlier pages are walked again without drawing.
        int entry = 0;
        // Declared outside the point loop so that the object search keeps its position from one
        // point to the next.
        int objectPos = -1;
        CString previous;
        // Row on this page, 0 to 19. Valid only while onPage() holds; before that it is negative
        // and must not index fullWidth or Y.
        auto slot = [&]() { return entry - first; };
        auto onPage = [&]() { return entry >= first && entry < first + kEntriesPerPage; };
        for (int i = 0; i < m_pDb->GetMesspunktCount() && entry < first + kEntriesPerPage; ++i) {
            CMesspunkt point;
            m_pDb->GetMesspunktAt(i, point);
            CMessung messung;
            messung.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            messung.LfdNr = point.LfdNr;
            m_pDb->GetMessung(messung, m_Bauleistung.Bauleistung_ID);
            CBLObjekt object;
            // At most five objects are taken before a point. The count is tested first, so after
            // the fifth no further search is made and no found object is dropped.
            for (int k = 0; k < 5 && m_pDb->m_Objekte.FindNextInRange(point.Station, sheet, objectPos, object); ++k) {
                if (onPage()) {
                    const int y = Y[21 + slot()] - q8;
                    text.SetFont(8, FW_NORMAL, TA_CENTER);
                    text.SetCharExtra(30);
                    text.TextOut(object.Name, L + (R - L) / 2, y);
                    text.SetCharExtra(0);
                    text.TextOut(FormatZahl(object.Station_Anfang, m_Bauleistung), column(1), y);
                    fullWidth[slot()] = true;
                }
                // Counted whether drawn or not, so that each page arrives at the same numbering.
                ++entry;
            }
            // Besides the rows of earlier pages this catches a point pushed over the end by its
            // objects. If two objects take entries 18 and 19 of page 1, the point becomes entry
            // 20; page 2 walks the same way and draws it in slot 0.
            if (!onPage()) {
                ++entry;
                continue;
            }
            const int y = Y[21 + slot()] - q8;
            text.SetFont(8, FW_NORMAL, TA_CENTER);
            // An intermediate point prints just its remark across the row. It leaves previous
            // untouched, so a ditto mark may follow it and refer to the point above.
            if (point.IsZwischenpunkt()) {
                text.SetCharExtra(30);
                text.TextOut(messung.Bemerkungen, L + (R - L) / 2, y);
                text.SetCharExtra(0);
                fullWidth[slot()] = true;
                ++entry;
                continue;
            }
            // previous starts empty on each page and changes only for drawn points, so a page
            // opens with a written station instead of a mark that refers to the page before.
            text.TextOut(StationTextOrDitto(point, previous, m_Bauleistung), column(1), y);
            text.TextOut(point.LZA, column(2), y);
            CString lfd;
            lfd.Format("%d", int(point.LfdNr));
            text.TextOutRight(lfd, X[1] - 100, y);
            for (int s = 0; s < 5; ++s)
                text.TextOutRight(LocalizeDecimalPoint(FormatMesswert(messung.Schicht[s])), X[4 + s] - 100, y);
            // Computed values end at X[9 + s] and measured ones at X[4 + s], so the ten columns
            // fill the span from X[3] to X[13] without a gap.
            for (int s = 0; s < 5; ++s) {
                BYTE below = 0;
                text.TextOutRight(LocalizeDecimalPoint(messung.FormatSchicht(sheet, m_Bauleistung, s, below)),
                                  X[9 + s] - 100, y);
            }
            text.SetAlign(TA_LEFT);
            text.TextOutInRect(messung.Bemerkungen, RECT{int(X[13]) + lh / 4, y, R - 100, y - 2000});
            ++entry;
        }
    }

    // Bottom block.
    text.SetFont(8, FW_NORMAL, TA_LEFT);
    const CString note = m_Bauleistung.SonderregelText("* = ", FALSE);
    if (!note.IsEmpty())
        text.TextOut(note, L + lh / 3, Y[lines - 6] - 100);
    text.SetWeight(FW_BOLD);
    CString pruef;
    pruef.Format("Prüfergebnis der Funktonskontrolle bestanden:  %s", sheet.PruefOK ? "Ja" : "Nein");
    text.TextOut(pruef, L + lh / 3, Y[lines - 4] + lh / 2);
    text.TextOut("Gerätetyp:", L + lh / 3, Y[lines - 3]);
    text.TextOut("Letze Kalibrierung:", L + lh / 3, Y[lines - 1]);
    text.TextOut("Aufgestellt:", X[9] + lh / 3, Y[lines - 4] + lh / 2);
    if (!noAGAN) {
        text.TextOut("für den Auftragnehmer:", X[9] + lh / 3, Y[lines - 3] - lh / 2);
        text.TextOut("für den Auftraggeber:", X[9] + lh / 3, Y[lines - 1]);
    }
    text.SetWeight(FW_NORMAL);
    CGeraetetyp device;
    sheet.GetGeraetetyp(device);
    text.TextOut(TypUndName(device), X[3] + w, Y[lines - 3]);
    // Trim works on this local copy and serves the test alone: a name made of blanks counts as
    // empty. The printed name is fetched again untrimmed.
    CString gegenpol = m_Bauleistung.GetGegenpolName();
    if (!gegenpol.Trim().IsEmpty()) {
        text.TextOut("Art des Gegenpols:", L + lh / 3, Y[lines - 2]);
        text.TextOut(m_Bauleistung.GetGegenpolName(), X[3] + w, Y[lines - 2]);
    }
    text.TextOut(sheet.GetKalibrierText(device), X[3] + w, Y[lines - 1]);
    text.TextOutRight(sheet.Ort + ",  den  " + sheet.FormatAufgestelltAm(), R - lh, Y[lines - 4] + lh / 2);

    // Ruling.
    pDC->SelectObject(&thin);
    DrawHLine(pDC, Y[7] + lh / 2, L, R);
    DrawHLine(pDC, Y[8] + lh / 2, X[8], R);
    for (int line : {10, 12, 14})
        DrawHLine(pDC, Y[line], L, R);
    pDC->SelectObject(&thick);
    DrawHLine(pDC, Y[14], L, R);
    DrawHLine(pDC, Y[15], L, R);
    pDC->SelectObject(&thin);
    DrawHLine(pDC, Y[18] + 100, L, X[13]);
    DrawHLine(pDC, Y[20], L, X[13]);
    pDC->SelectObject(&thick);
    DrawHLine(pDC, Y[21], L, R);
    pDC->SelectObject(&thin);
    for (int line = 22; line <= lines - 5; ++line)
        DrawHLine(pDC, Y[line], L, R);
    if (!noAGAN) {
        pDC->SelectObject(&hair);
        DrawHLine(pDC, Y[lines - 2] - lh / 2, X[13], R - lh);
        DrawHLine(pDC, Y[lines - 1] - lh / 2, X[13], R - lh);
    }
    pDC->SelectObject(&thin);
    DrawVLine(pDC, X[4], Y[7] + lh / 2, Y[10]);
    DrawVLine(pDC, X[8], Y[7] + lh / 2, Y[10]);
    for (int k = 8; k <= 12; ++k)
        DrawVLine(pDC, X[k], Y[15], Y[16]);
    pDC->SelectObject(&thick);
    for (int k = 1; k <= 13; ++k)
        DrawVLine(pDC, X[k], Y[14], Y[15]);
    for (int k : {3, 8, 13})
        DrawVLine(pDC, X[k], Y[15], Y[21]);
    pDC->SelectObject(&thin);
    for (int k = 1; k <= 13; ++k)
        DrawVLine(pDC, X[k], Y[18] + 100, Y[21]);
    // Full-width rows keep only the lines at X[1] and X[2], so the number and station cells stay
    // while the text runs on undivided. The second condition stops the verticals above the bottom
    // block when the page has few lines: with 45 lines n ends at 17.
    for (int n = 0; n < kEntriesPerPage && 22 + n <= lines - 6; ++n) {
        for (int k = 1; k <= 13; ++k) {
            if (k <= 2 || !fullWidth[n])
                DrawVLine(pDC, X[k], Y[21 + n], Y[22 + n]);
        }
    }
    DrawVLine(pDC, X[9], Y[lines - 5], m_nBottom);
    // The pens are local objects, so the old pen must be back in the device context before they
    // are destroyed.
    pDC->SelectObject(oldPen);
    pDC->SetBkMode(oldMode);
}
