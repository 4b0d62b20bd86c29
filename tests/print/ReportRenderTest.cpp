// Renders one page of every report to PNG (for a person to look at; kept
// under tests/fixtures/screens/) and every page of every report to PDF, in
// the build tree under report-screens/. Each page is drawn through the same
// DC over a QImage and over a QPdfWriter; the test checks that something was
// painted on every page and, on a recording DC, that no text runs into
// another or across a column rule.
#include "print/CDruck.h"

#include "evaluation/CAusgleich.h"
#include "evaluation/CAuswertung.h"

#include "data/records/CAbzugsberechnung.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"

#include "tests/print/ReportFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace korvalin::test {
namespace {

// Draws page n (1-based) on a DC whose logical printable rectangle is given.
using PageFunction = std::function<void(CDC&, RECT, int)>;

const QString kOutFolder = QStringLiteral("report-screens");
// At this resolution an A4 page of 210 x 297 mm is 1240 x 1754 pixels, the image size in
// RenderPng; change both together.
constexpr int kPngDpi = 150;

// The printable area of an A4 page with 5 mm unprintable margins, in the units of the mapping mode.
RECT Printable(int mode)
{
    // MM_HIMETRIC counts hundredths of a millimetre, MM_LOMETRIC tenths, so c keeps the lengths
    // equal in both modes.
    const int c = mode == MM_HIMETRIC ? 10 : 1;
    // A4 less 5 mm on each side is 200 x 287 mm. The bottom is negative because y grows upward in
    // the metric mapping modes.
    return RECT{0, 0, 2000 * c, -2870 * c};
}

// Samples every third pixel of every third row, which is enough for a page of text; only pixels
// darker than mid-grey count, so pale shading alone is not ink.
bool HasInk(const QImage& image)
{
    for (int y = 0; y < image.height(); y += 3) {
        // Reading a row as QRgb needs a 32-bit format, which RenderPng picks with Format_RGB32.
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 3) {
            if (qGray(line[x]) < 128)
                return true;
        }
    }
    return false;
}

// Texts of the page whose cells overlap each other or are crossed by a
// vertical rule by more than a hair (0.2 mm across, 0.4 mm down), as
// "a / b" pairs; empty texts are left out.
std::vector<std::string> TextCollisions(const CRecordingDC& dc, int mode)
{
    struct Cell {
        int left, right, top, bottom;
        std::string text;
    };
    const int c = mode == MM_HIMETRIC ? 10 : 1;
    std::vector<Cell> cells;
    for (const DCTextRecord& t : dc.Texts()) {
        if (t.text.IsEmpty())
            continue;
        // The position is the reference point of the text, so the left edge follows from the
        // alignment: with a width of 100 at x = 500 a cell spans 500 to 600, centred 450 to 550,
        // right-aligned 400 to 500.
        int left = t.position.x;
        // TA_CENTER contains the bit of TA_RIGHT, so it is compared as a whole and tested first;
        // otherwise centred text would be taken for right-aligned.
        if ((t.align & TA_CENTER) == TA_CENTER)
            left -= t.extent.cx / 2;
        else if (t.align & TA_RIGHT)
            left -= t.extent.cx;
        cells.push_back({left, left + t.extent.cx, t.position.y, t.position.y - t.extent.cy, t.text.Str()});
    }
    std::vector<std::string> pairs;
    for (const Cell& a : cells) {
        for (const DCLineRecord& l : dc.Lines()) {
            // Only vertical lines drawn with a visible pen can cut through a text.
            if (l.from.x != l.to.x || l.penStyle == PS_NULL)
                continue;
            // Height shared by text and rule, with y growing upward: a cell from -100 down to -140
            // and a rule from 0 to -130 give -100 - (-130) = 30. It is negative when they lie
            // apart.
            const int down = std::min(a.top, std::max(l.from.y, l.to.y)) - std::max(a.bottom, std::min(l.from.y, l.to.y));
            if (l.from.x > a.left + 2 * c && l.from.x < a.right - 2 * c && down > 4 * c)
                pairs.push_back(a.text + " / rule at " + std::to_string(l.from.x));
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        // Starting at i + 1 tests each pair once and no cell against itself. In tenths of a
        // millimetre, cells 100 to 200 and 198 to 300 share 2 across, which is still allowed.
        for (size_t j = i + 1; j < cells.size(); ++j) {
            const Cell& a = cells[i];
            const Cell& b = cells[j];
            const int across = std::min(a.right, b.right) - std::max(a.left, b.left);
            const int down = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
            if (across > 2 * c && down > 4 * c)
                pairs.push_back(a.text + " / " + b.text);
        }
    }
    return pairs;
}

// Runs the page function twice, first on the recording DC for the collision check and then on the
// image, so a page function must leave its data as it found it.
void RenderPng(const QString& name, int mode, const PageFunction& page, int n)
{
    {
        CRecordingDC recorder;
        recorder.m_bPrinting = TRUE;
        recorder.SetMapMode(mode);
        page(recorder, Printable(mode), n);
        // Comparing with an empty list, not just testing for emptiness, makes a failure print the
        // colliding pairs.
        EXPECT_EQ(TextCollisions(recorder, mode), std::vector<std::string>()) << name.toStdString();
    }
    QImage image(1240, 1754, QImage::Format_RGB32);
    // 150 / 0.0254 is 5905.5, rounded to 5906 dots per metre. It is set before the painter opens
    // so that the metric mapping can work from the image's own resolution.
    image.setDotsPerMeterX(int(kPngDpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(kPngDpi / 0.0254 + 0.5));
    // A new QImage holds undefined pixels, which HasInk could take for ink.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is checked and saved, and destroys the
        // DC before the painter it draws with.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        CDC dc(&painter);
        dc.m_bPrinting = TRUE;
        dc.SetMapMode(mode);
        // Moves the logical origin 5 mm in from the paper's edge, 29 pixels here, because
        // Printable starts at 0,0 and an image has no margins of its own.
        dc.SetViewportOrg(int(5 / 25.4 * kPngDpi), int(5 / 25.4 * kPngDpi));
        page(dc, Printable(mode), n);
    }
    EXPECT_TRUE(HasInk(image)) << name.toStdString();
    QDir().mkpath(kOutFolder);
    EXPECT_TRUE(image.save(kOutFolder + "/" + name + ".png"));
}

// Draws all pages into one document, with a new DC for each page so that no mapping mode or other
// DC state carries over.
void RenderPdf(const QString& name, int mode, const PageFunction& page, int pages)
{
    QDir().mkpath(kOutFolder);
    const QString path = kOutFolder + "/" + name + ".pdf";
    {
        // The block closes the writer, and so completes the file, before it is read back below.
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The margins put the painter's origin at the printable corner, so the DC needs no
        // viewport offset as in RenderPng.
        writer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        writer.setResolution(600);
        QPainter painter(&writer);
        for (int n = 1; n <= pages; ++n) {
            // The writer already stands on its first page; calling newPage for it as well would
            // add an empty page and raise the page count.
            if (n > 1)
                writer.newPage();
            CDC dc(&painter);
            dc.m_bPrinting = TRUE;
            dc.SetMapMode(mode);
            page(dc, Printable(mode), n);
        }
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QByteArray bytes = file.readAll();
    EXPECT_GT(bytes.size(), 1000) << path.toStdString();
    // A PDF's page tree states its number of pages under /Count.
    EXPECT_TRUE(bytes.contains(QByteArray("/Count ") + QByteArray::number(pages))) << path.toStdString();
}

class ReportRenderTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        AddWorkItem();
    }
};

TEST_F(ReportRenderTest, EvaluationPages)
{
    CAuswertung& a = Evaluate(40);
    a.GetZeile(3).Bemerkung = "Schacht, Messung neben Deckel";
    a.OrtText = "Musterstadt";
    a.DatumText = "21.12.2026";
    const int pageCount = 2;
    PageFunction page = [&](CDC& dc, RECT rect, int n) {
        CDruck d;
        // The last page is laid out with 63 lines and the one before it with 56.
        d.Init(&dc, rect, n == pageCount ? 63 : 56, true);
        d.PrintEvaluationPage(&dc, &a, n, pageCount);
    };
    // The view's screen page: one long page of all rows at 9 pt.
    PageFunction screen = [&](CDC& dc, RECT, int) {
        // 20 lines for the rows of the range set below and 35 for the rest make 55; at 43 units
        // each the rectangle is 2365 units, or 236.5 mm, deep.
        const int lines = 20 + 35;
        CDruck d(&dc, RECT{0, 0, 1850, -43 * lines}, lines, false);
        a.SetRange(0, 19);
        d.DrawEvaluationPage(&dc, &a);
        // The evaluation is shared with the page function, which runs later, so the full range has
        // to be restored after each drawing.
        a.SetRange(0, 39);
    };
    RenderPng("evaluation-screen", MM_LOMETRIC, screen, 1);
    RenderPng("evaluation-page1", MM_LOMETRIC, page, 1);
    RenderPng("evaluation-page2", MM_LOMETRIC, page, 2);
    RenderPdf("evaluation", MM_LOMETRIC, page, pageCount);
}

TEST_F(ReportRenderTest, BillingThicknessPage)
{
    CAuswertung& a = Evaluate(40);
    CAusgleich ausgleich;
    a.FuelleAusgleich(ausgleich);
    ausgleich.Ort = "Musterstadt";
    ausgleich.Datum = 1797811200; // 21.12.2026
    PageFunction page = [&](CDC& dc, RECT rect, int) {
        CDruck d(&dc, rect, 63, false);
        d.PrintBillingThickness(&dc, &a, &ausgleich);
    };
    RenderPng("billing-thickness", MM_LOMETRIC, page, 1);
    RenderPdf("billing-thickness", MM_LOMETRIC, page, 1);
}

TEST_F(ReportRenderTest, DeductionReport)
{
    m_daten.punkte.clear();
    for (int i = 0; i < 60; ++i) {
        // Every third point is thin in this layer, from 2.6 to 2.8, and the others have 4.3. Point
        // i = 3 gets 2.75 here and 5.5 in the next layer, so it is thin in both.
        const float ds = i % 3 == 0 ? 2.6f + 0.05f * float(i % 5) : 4.3f;
        const float bs = i % 7 == 3 ? 5.5f : 8.2f;
        m_daten.AddPunkt(float(i + 1), 12.0f + 0.02f * float(i), ds, bs, 14.2f);
        Messpunkt_Data stored;
        stored.Clear();
        stored.LfdNr = float(i + 1);
        stored.Flaeche_DS = 12.5f;
        stored.Flaeche_BS = 12.5f;
        // The key is the same number as in AddPunkt and LfdNr; whole numbers this small are exact
        // as float, so equal numbers give equal keys.
        m_daten.gespeichert[float(i + 1)] = stored;
    }
    CAuswertung& a = EvaluateDaten();
    CAusgleich ausgleich;
    a.FuelleAusgleich(ausgleich);
    AddWaehrung(1, "EUR");
    CAbzugsberechnung& abzug = a.Abzugsberechnung;
    abzug.Waehrungs_ID = 1;
    abzug.AEP_DS = 18.5f;
    abzug.AEP_BS = 15.0f;
    abzug.AEP_TS = 22.0f;
    abzug.Flaeche_DS = 250.0f;
    abzug.Einzel[ABR_DS] = TRUE;
    abzug.Einzel[ABR_BS] = TRUE;
    abzug.Mittel[ABR_DS] = TRUE;
    // The tables are built from the evaluation as it stands, so prices, areas and switches are set
    // before this loop. The sum of each table without ausgleich is taken from its last row.
    for (const AbzugEinzelTabelle& t : BuildAbzugEinzelTabellen(a)) {
        if (!t.ausgleich)
            abzug.EinzelSummen[t.reihe].Format("%.2f", t.zeilen.back().Summe);
    }
    // The 49 must match the one passed to PrintDeduction, or the count and the printed pages would
    // be split differently.
    const int pages = CDruck::GetAbzugPageCount(a, 49);
    // Page 2 is rendered on its own below, so the test cannot go on with fewer.
    ASSERT_GE(pages, 2);
    PageFunction page = [&](CDC& dc, RECT rect, int n) {
        CDruck d(&dc, rect, 63, false);
        d.PrintDeduction(&dc, &a, n, pages, 49);
    };
    RenderPng("deduction-page1", MM_LOMETRIC, page, 1);
    RenderPng("deduction-page2", MM_LOMETRIC, page, 2);
    RenderPdf("deduction", MM_LOMETRIC, page, pages);
}

TEST_F(ReportRenderTest, MeasurementSheet)
{
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = -1;
    sheet.Bauleistung_ID = m_work.Bauleistung_ID;
    sheet.LfdNr = 1;
    sheet.Station_Anfang = 12.0f;
    sheet.Station_Ende = 12.5f;
    sheet.Ort = "Musterstadt";
    sheet.PruefOK = TRUE;
    sheet.aufgestellt_am = 1797811200;
    ASSERT_TRUE(m_db.AddAufmassblatt(sheet));
    // The id is read back from the record after the add. The print call below is given no sheet,
    // so the current one is set on the database.
    m_db.m_AB_ID = sheet.Aufmassblatt_ID;
    for (int i = 0; i < 18; ++i) {
        CMesspunkt point;
        point.Bauleistung_ID = m_work.Bauleistung_ID;
        point.LfdNr = float(i + 1);
        // Every sixth point repeats the station of the one before: i = 4 and i = 5 both lie at
        // 12.1, on different sides. The last point lies at 12.4, inside the sheet's 12.0 to 12.5.
        point.Station = 12.0f + 0.025f * float(i - (i % 6 == 5 ? 1 : 0));
        point.LZA = i % 2 ? "re" : "li";
        ASSERT_TRUE(m_db.AddMesspunkt(point));
        CMessung m;
        m.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
        m.LfdNr = point.LfdNr;
        m.Schicht[0] = 4.0f + 0.1f * float(i % 3);
        m.Schicht[1] = i == 7 ? -1.0f : 12.1f + 0.1f * float(i % 4);
        m.Schicht[2] = 26.0f + 0.2f * float(i % 5);
        m.Bemerkungen = i == 4 ? "Randbereich" : "";
        ASSERT_TRUE(m_db.AddMessung(m));
    }
    CBLObjekt object;
    object.Bauleistung_ID = m_work.Bauleistung_ID;
    object.LfdNr = 1;
    // The object lies between the points at 12.1 and 12.15, so no measuring point falls within it.
    object.Station_Anfang = 12.11f;
    object.Station_Ende = 12.12f;
    object.Name = "Brücke";
    ASSERT_TRUE(m_db.AddObjekt(object));
    PageFunction page = [&](CDC& dc, RECT rect, int n) {
        CDruck d(&dc, rect, 47, false);
        d.PrintMeasurementSheet(&dc, FALSE, FALSE, unsigned(n));
    };
    RenderPng("measurement-sheet", MM_HIMETRIC, page, 1);
    RenderPdf("measurement-sheet", MM_HIMETRIC, page, 1);
}

} // namespace
} // namespace korvalin::test
