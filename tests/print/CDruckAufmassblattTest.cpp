// The measurement-sheet page: ditto marks within a page and their restart on
// the next, object and intermediate rows, missing readings, the options
// without head and without signatures.
#include "print/CDruck.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/text/MesswertText.h"
#include "tests/print/ReportFixture.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

// The unit is a hundredth of a millimetre, because Print selects MM_HIMETRIC: 19000 by 27000 is an
// area of 190 by 270 mm. The bottom is negative since y grows upwards in the metric mapping modes,
// so moving down the page always means subtracting.
const RECT kPrintable{0, 0, 19000, -27000};

// Each test fills the database with points and objects, prints one page into a recording DC and
// then looks up the recorded texts and lines by their exact position. The expected positions are
// taken from the grid of the same CDruck that drew the page, so the lookup helpers may only be
// called after Print has created m_dc and m_druck.
class MeasurementSheetTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        AddWorkItem();
        CAufmassblatt sheet;
        // The -1 is a placeholder: AddAufmassblatt writes the real number back into the record,
        // and m_sheetId is read from it afterwards.
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = m_work.Bauleistung_ID;
        sheet.LfdNr = 3;
        sheet.Station_Anfang = 12.0f;
        sheet.Station_Ende = 13.0f;
        sheet.Ort = "Musterstadt";
        sheet.PruefOK = TRUE;
        ASSERT_TRUE(m_db.AddAufmassblatt(sheet));
        m_sheetId = sheet.Aufmassblatt_ID;
        // Print passes only a page number and the two options, so the sheet to be printed has to
        // be selected here in the database object.
        m_db.m_AB_ID = m_sheetId;
    }

    // Stores a point of the work item and the reading that belongs to it on the sheet; the shared
    // lfdNr ties the two records together. The second layer value is derived, so ds = 4.0 gives
    // 4.0 and 12.0. The ASSERT macros only leave this helper: after a failure the calling test
    // still runs on.
    void AddPoint(float lfdNr, float station, float ds, const char* remark = "")
    {
        CMesspunkt point;
        point.Bauleistung_ID = m_work.Bauleistung_ID;
        point.LfdNr = lfdNr;
        point.Station = station;
        point.LZA = "re";
        ASSERT_TRUE(m_db.AddMesspunkt(point));
        CMessung m;
        m.Aufmassblatt_ID = m_sheetId;
        m.LfdNr = lfdNr;
        m.Schicht[0] = ds;
        m.Schicht[1] = ds + 8.0f;
        m.Bemerkungen = remark;
        ASSERT_TRUE(m_db.AddMessung(m));
    }

    // Adds an object 0.01 long, starting at the given station. Tests that use it call
    // ReloadObjekte once after the last object and before Print.
    void AddObject(SHORT lfdNr, float station, const char* name)
    {
        CBLObjekt o;
        o.Bauleistung_ID = m_work.Bauleistung_ID;
        o.LfdNr = lfdNr;
        o.Station_Anfang = station;
        o.Station_Ende = station + 0.01f;
        o.Name = name;
        ASSERT_TRUE(m_db.AddObjekt(o));
    }

    // Every call starts with a fresh DC and a fresh CDruck, so the records hold the last printed
    // page only. Anything needed from an earlier page must be copied before the next call.
    void Print(unsigned page, BOOL noHead = FALSE, BOOL noAGAN = FALSE)
    {
        m_dc = LometricDC(MM_HIMETRIC);
        m_druck = std::make_unique<CDruck>(m_dc.get(), kPrintable, 47, false);
        m_druck->PrintMeasurementSheet(m_dc.get(), noHead, noAGAN, page);
    }
    // The distance from a grid line down to an 8 point text that is centred vertically in its row:
    // half of what the line height leaves over beside the text height.
    int Q8() const
    {
        CFormatText text(m_dc.get());
        text.SetPointSize(8);
        return (m_druck->m_nLineHeight - text.GetTextExtent("Abc").cy) / 2;
    }
    // The station column's text of row slot n, or "<none>".
    CString StationOfSlot(int n) const
    {
        const CPoint at(int(m_druck->X.GetCenter(2, -1)), int(m_druck->Y[21 + n]) - Q8());
        for (const DCTextRecord& r : m_dc->Texts()) {
            if (r.position == at)
                return r.text;
        }
        // This differs from an empty string on purpose: a text that was drawn but is empty comes
        // back as "".
        return "<none>";
    }
    // Looks for the vertical rule at X[k] that spans exactly the one slot, drawn from top to
    // bottom. A rule running through several rows in one stroke, or drawn upwards, would not be
    // found.
    bool RuleInSlot(int n, int k) const
    {
        const CPoint from(int(m_druck->X[k]), int(m_druck->Y[21 + n]));
        const CPoint to(int(m_druck->X[k]), int(m_druck->Y[22 + n]));
        for (const DCLineRecord& l : m_dc->Lines()) {
            if (l.from == from && l.to == to)
                return true;
        }
        return false;
    }

    LONG m_sheetId = -1;
    // Declared ahead of m_druck, so that at the end of a test the CDruck is destroyed before the
    // DC whose pointer it was given.
    std::unique_ptr<CRecordingDC> m_dc;
    std::unique_ptr<CDruck> m_druck;
};

TEST_F(MeasurementSheetTest, RepeatedStationsShowDittoMarksAndObjectsDoNotBreakTheChain)
{
    // The object at 12.15 lies between the stations 12.1 and 12.2, so the slots are: two points,
    // the object, two points. The second point of each pair repeats its station and shows the
    // ditto mark.
    AddPoint(1, 12.1f, 4.0f);
    AddPoint(2, 12.1f, 4.1f);
    AddObject(1, 12.15f, "Schacht");
    AddPoint(3, 12.2f, 4.2f);
    AddPoint(4, 12.2f, 4.3f);
    m_db.ReloadObjekte(m_work.Bauleistung_ID);
    Print(1);
    const CString s1 = FormatZahl(12.1f, m_work);
    EXPECT_EQ(StationOfSlot(0), s1);
    EXPECT_EQ(StationOfSlot(1), "\"");
    EXPECT_EQ(StationOfSlot(2), FormatZahl(12.15f, m_work)); // the object's start
    EXPECT_EQ(StationOfSlot(3), FormatZahl(12.2f, m_work));
    EXPECT_EQ(StationOfSlot(4), "\"");
    const DCTextRecord* object = m_dc->FindText("Schacht");
    ASSERT_NE(object, nullptr);
    // Object names are printed with widened letter spacing and centred between the left and right
    // margins instead of within a column.
    EXPECT_EQ(object->charExtra, 30);
    EXPECT_EQ(object->position.x, m_druck->m_nLeft + (m_druck->m_nRight - m_druck->m_nLeft) / 2);
    // The object's row keeps only the rules at X[1] and X[2].
    EXPECT_TRUE(RuleInSlot(2, 1));
    EXPECT_TRUE(RuleInSlot(2, 2));
    EXPECT_FALSE(RuleInSlot(2, 3));
    EXPECT_FALSE(RuleInSlot(2, 13));
    // The ordinary point row above serves as the counter-check: there the rule at X[13] is
    // present, so its absence in slot 2 is due to the object.
    EXPECT_TRUE(RuleInSlot(1, 13));
}

// At most five objects precede a point, a sixth comes before the next
// point; an object beyond the last point of the sheet is not printed.
TEST_F(MeasurementSheetTest, FiveObjectsAtMostBeforeAPointAndNoneAfterTheLast)
{
    const char* names[6] = {"Objekt A", "Objekt B", "Objekt C", "Objekt D", "Objekt E", "Objekt F"};
    // The six objects get the stations 12.01 to 12.06, all before the first point at 12.1. The
    // seventh at 12.5 is still inside the sheet's range of 12 to 13, but behind the last point at
    // 12.2.
    for (int i = 0; i < 6; ++i)
        AddObject(SHORT(i + 1), 12.01f + 0.01f * float(i), names[i]);
    AddObject(7, 12.5f, "Hinter dem letzten Punkt");
    AddPoint(1, 12.1f, 4.0f);
    AddPoint(2, 12.2f, 4.1f);
    m_db.ReloadObjekte(m_work.Bauleistung_ID);
    Print(1);
    for (int i = 0; i < 5; ++i) {
        const DCTextRecord* object = m_dc->FindText(names[i]);
        ASSERT_NE(object, nullptr) << names[i];
        EXPECT_EQ(object->position.y, int(m_druck->Y[21 + i]) - Q8()) << names[i];
    }
    EXPECT_EQ(StationOfSlot(5), FormatZahl(12.1f, m_work));
    const DCTextRecord* sixth = m_dc->FindText(names[5]);
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(sixth->position.y, int(m_druck->Y[27]) - Q8());
    EXPECT_EQ(StationOfSlot(7), FormatZahl(12.2f, m_work));
    EXPECT_EQ(StationOfSlot(8), "<none>");
    EXPECT_EQ(m_dc->FindText("Hinter dem letzten Punkt"), nullptr);
}

TEST_F(MeasurementSheetTest, EveryPageStartsWithTheFullStation)
{
    // A page holds 20 rows, so 22 points at one station leave two for the second page. Only the
    // first row of each page spells the station out.
    for (int i = 0; i < 22; ++i)
        AddPoint(float(i + 1), 12.5f, 4.0f);
    Print(1);
    EXPECT_EQ(StationOfSlot(0), FormatZahl(12.5f, m_work));
    EXPECT_EQ(StationOfSlot(19), "\"");
    // The sheet number from SetUp, 3, and the page number are printed joined by a dot.
    EXPECT_NE(m_dc->FindText("3.1"), nullptr);
    Print(2);
    EXPECT_EQ(StationOfSlot(0), FormatZahl(12.5f, m_work));
    EXPECT_EQ(StationOfSlot(1), "\"");
    EXPECT_EQ(StationOfSlot(2), "<none>");
    EXPECT_NE(m_dc->FindText("3.2"), nullptr);
    EXPECT_NE(m_dc->FindText("22"), nullptr);
    // Page 0 is accepted and carries the same number as page 1.
    Print(0);
    EXPECT_NE(m_dc->FindText("3.1"), nullptr);
    // A page past the last point still prints its title, just without rows.
    Print(3);
    EXPECT_EQ(StationOfSlot(0), "<none>");
    EXPECT_NE(m_dc->FindText("Aufmaßblatt"), nullptr);
}

TEST_F(MeasurementSheetTest, MissingReadingPrintsHashAndZeroPrintsNothing)
{
    // In slot order: a negative reading stands for a missing one, zero is a value that is left
    // blank, and 4.25 can be represented exactly in binary, so it is a true tie between 4,2 and
    // 4,3.
    AddPoint(1, 12.1f, -1.0f);
    AddPoint(2, 12.2f, 0.0f);
    AddPoint(3, 12.3f, 4.25f);
    Print(1);
    // Readings of the first layer are looked up one millimetre to the left of the grid line X[4].
    const int x = int(m_druck->X[4]) - 100;
    auto reading = [&](int slot) {
        for (const DCTextRecord& r : m_dc->Texts()) {
            if (r.position == CPoint(x, int(m_druck->Y[21 + slot]) - Q8()))
                return r.text;
        }
        // The explicit CString is needed because all return statements of a lambda with a deduced
        // type must agree, and r.text is a CString.
        return CString("<none>");
    };
    EXPECT_EQ(reading(0), "#");
    EXPECT_EQ(reading(1), "");
    EXPECT_EQ(reading(2), "4,3"); // an exact tie rounds away from zero
}

TEST_F(MeasurementSheetTest, IntermediatePointShowsItsRemarkAcrossTheRow)
{
    AddPoint(1, 12.1f, 4.0f);
    // The number 1.5 sorts between points 1 and 2, so this row takes slot 1 and point 2 moves to
    // slot 2. Its remark replaces the columns, hence the missing rule at X[5].
    AddPoint(1.5f, 12.12f, 0.0f, "Zwischenpunkt an der Einmündung");
    AddPoint(2, 12.2f, 4.0f);
    Print(1);
    const DCTextRecord* remark = m_dc->FindText("Zwischenpunkt an der Einmündung");
    ASSERT_NE(remark, nullptr);
    EXPECT_EQ(remark->charExtra, 30);
    EXPECT_EQ(remark->align, TA_CENTER);
    EXPECT_FALSE(RuleInSlot(1, 5));
    EXPECT_EQ(StationOfSlot(2), FormatZahl(12.2f, m_work));
}

TEST_F(MeasurementSheetTest, WithoutAgAnTheSignatureFieldsGoButTheAddressesStay)
{
    AddPoint(1, 12.1f, 4.0f);
    Print(1, FALSE, TRUE);
    EXPECT_EQ(m_dc->FindText("für den Auftragnehmer:"), nullptr);
    EXPECT_EQ(m_dc->FindText("für den Auftraggeber:"), nullptr);
    EXPECT_NE(m_dc->FindText("Niederlassung Süd"), nullptr);
    // Pen width 0 is the hairline. No horizontal one may start at X[13], where the signature lines
    // begin when the fields are printed.
    for (const DCLineRecord& l : m_dc->Lines())
        EXPECT_FALSE(l.penWidth == 0 && l.from.y == l.to.y && l.from.x == int(m_druck->X[13]));
    Print(1);
    EXPECT_NE(m_dc->FindText("für den Auftragnehmer:"), nullptr);
    int hairlines = 0;
    for (const DCLineRecord& l : m_dc->Lines())
        hairlines += l.penWidth == 0 && l.from.x == int(m_druck->X[13]) && l.to.x == m_druck->m_nRight - m_druck->m_nLineHeight;
    EXPECT_EQ(hairlines, 2);
    // The "Ja" corresponds to PruefOK = TRUE from SetUp.
    const DCTextRecord* pruef = m_dc->FindText("Prüfergebnis der Funktonskontrolle bestanden:  Ja");
    ASSERT_NE(pruef, nullptr);
    EXPECT_EQ(pruef->weight, FW_BOLD);
}

TEST_F(MeasurementSheetTest, SheetHeadPlacesLetterheadLogosAndImprintOnTheSheetGrid)
{
    auto dc = LometricDC(MM_HIMETRIC);
    CDruck d(dc.get(), kPrintable, 47, false);
    // The head is drawn on its own here, without PrintMeasurementSheet, so the test has to set up
    // the grid itself before drawing and before reading X and Y.
    d.SetupGridAufmassblatt();
    d.DrawAufmassblattKopf(dc.get());
    const int lh = d.m_nLineHeight;
    const int x2s = int(d.X[2]) + d.m_nColumnWidth;
    // The middle between the separator at x2s and X[8]; both letterhead lines have their reference
    // point there.
    const int m = x2s + (int(d.X[8]) - x2s) / 2;
    bool line1 = false;
    bool line2 = false;
    for (const DCTextRecord& r : dc->Texts()) {
        // Adding lh / 8 raises the text above the grid line. The font height is 18 points at 36
        // units each, negative as usual for a height that means the characters without internal
        // leading.
        line1 |= r.position == CPoint(m, int(d.Y[1]) + lh / 8) && r.height == -18 * 36;
        line2 |= r.position == CPoint(m, int(d.Y[3]) + lh / 2) && r.face == "Arial";
    }
    EXPECT_TRUE(line1);
    EXPECT_TRUE(line2);
    int separators = 0;
    for (const DCLineRecord& l : dc->Lines())
        separators += l.from == CPoint(x2s, d.m_nTop) && l.to == CPoint(x2s, int(d.Y[4]));
    EXPECT_EQ(separators, 2); // no logos: the logo box edge falls on the same place
    const DCTextRecord* imprint = dc->FindText("   Korvalin 2.6.47 ");
    ASSERT_NE(imprint, nullptr);
    EXPECT_EQ(imprint->position, CPoint(int(d.X[1]), d.m_nBottom + 100));
    EXPECT_EQ(imprint->height, -6 * 36);
}

TEST_F(MeasurementSheetTest, WithoutHeadTheGridStartsTwoLinesHigherInAThickFrame)
{
    AddPoint(1, 12.1f, 4.0f);
    Print(1);
    // Copied now, because the second Print replaces m_druck and the new positions are compared
    // with these.
    const int top = m_druck->m_nTop;
    const int lh = m_druck->m_nLineHeight;
    EXPECT_EQ(top, -800);
    EXPECT_NE(m_dc->FindText("   Korvalin 2.6.47 "), nullptr);
    Print(1, TRUE);
    EXPECT_EQ(m_druck->m_nTop, top + 2 * lh);
    EXPECT_EQ(m_druck->Y[0], top + 2 * lh);
    // The bottom moves up by the same two lines, so the grid keeps its 47 lines: it is shifted,
    // not stretched.
    EXPECT_EQ(m_druck->m_nBottom, top + 2 * lh - 47 * lh);
    const CPoint corner(m_druck->m_nLeft, int(m_druck->Y[4]));
    ASSERT_FALSE(m_dc->Lines().empty());
    // The frame must be the very first thing drawn with lines, starting at the left margin on
    // Y[4]. Its pen width of 70 units is 0.7 mm.
    EXPECT_EQ(m_dc->Lines()[0].from, corner);
    EXPECT_EQ(m_dc->Lines()[0].penWidth, 70);
    const DCTextRecord* imprint = m_dc->FindText("   Korvalin 2.6.47 ");
    ASSERT_NE(imprint, nullptr);
    EXPECT_EQ(imprint->position, CPoint(int(m_druck->X[1]), m_druck->m_nBottom + 100));
    EXPECT_EQ(m_dc->FindText("Dickenmessung mit elektromagnetischen Messverfahren")->position.y, int(m_druck->Y[4]) - lh / 3);
}

} // namespace
} // namespace korvalin::test
