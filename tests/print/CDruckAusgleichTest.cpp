// The billing-thickness page: layer rows without gaps, the suppressed and
// kept zero texts, the extra layers, the compensation mode texts and the
// signature options.
#include "print/CDruck.h"

#include "evaluation/CAusgleich.h"
#include "evaluation/CAuswertung.h"

#include "tests/print/ReportFixture.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

// Prints the billing-thickness page from a hand-filled CAusgleich and checks the recorded texts
// and lines. A test first sets layers, remarks or options, then calls Print, which evaluates five
// rows, draws into a new recording DC and keeps the CDruck, so that the expected positions can be
// read from its grid. The layer values are therefore free of the evaluated rows, while the
// compensation mode and the rule edition come from the work item stored in the database.
class BillingThicknessTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        AddWorkItem();
        m_ausgleich.Ort = "Musterstadt";
    }

    // Marks a layer as present and gives it its four thicknesses. The billing thickness is set
    // equal to the target, so a cell that shows it can be told apart from the actual thickness
    // whenever soll and ist differ.
    static void SetLayer(CAusgleichSchicht& s, double soll, double ist, double mehr, double minder)
    {
        s.vorhanden = 1;
        s.Solldicke = soll;
        s.Istdicke = ist;
        s.Mehrdicke = mehr;
        s.Minderdicke = minder;
        s.Abrechnungsdicke = soll;
    }

    void Print()
    {
        // The evaluation is made anew on each call, so changes to the work item have to be stored
        // in m_db before Print.
        CAuswertung& a = Evaluate(5);
        m_dc = LometricDC();
        m_druck = std::make_unique<CDruck>(m_dc.get(), RECT{0, 0, 1900, -2700}, 63, false);
        m_druck->PrintBillingThickness(m_dc.get(), &a, &m_ausgleich);
    }
    // The text at the label column of cell n (0-based) of the layer table.
    CString LabelOfCell(int n) const { return TextAt(m_druck->X[1], RowY(n)); }
    int RowY(int n) const { return m_druck->Y[19 + 2 * n] - m_druck->m_nLineHeight / 2; }
    CString TextAt(long x, long y) const
    {
        for (const DCTextRecord& r : m_dc->Texts()) {
            if (r.position == CPoint(int(x), int(y)))
                return r.text;
        }
        // Tells a text that was never drawn from one that was drawn empty, which matters for the
        // suppressed zeros.
        return "<none>";
    }
    int W() const { return m_druck->m_nColumnWidth; }

    CAusgleich m_ausgleich;
    std::unique_ptr<CRecordingDC> m_dc;
    std::unique_ptr<CDruck> m_druck;
};

TEST_F(BillingThicknessTest, PresentLayersFillTheCellsWithoutGaps)
{
    // Both layers get the same surplus of 0.004, which rounds to 0,00. The surface course prints
    // that text, the base course gets an empty one instead.
    SetLayer(m_ausgleich.Deckschicht, 4.0, 4.1, 0.004, 0);
    SetLayer(m_ausgleich.Tragschicht1, 14.0, 14.2, 0.004, 0);
    // The extra layer is not marked as present like the others; a target thickness and a name are
    // enough to give it a cell.
    m_ausgleich.OB1.Solldicke = 2.0;
    m_ausgleich.NameOB1 = "Schutzschicht";
    Print();
    EXPECT_EQ(LabelOfCell(0), "Deckschicht");
    // No binder course was set, and the base course moves up into cell 1 instead of leaving a gap.
    EXPECT_EQ(LabelOfCell(1), m_work.GetTragschicht1Label());
    EXPECT_EQ(LabelOfCell(2), "Schutzschicht");
    EXPECT_EQ(LabelOfCell(3), "<none>");
    const long mehr = m_druck->X[5] + W() / 8;
    EXPECT_EQ(TextAt(mehr, RowY(0)), "0,00");
    EXPECT_EQ(TextAt(mehr, RowY(1)), "");
    // The target thickness of the extra layer has one decimal, while actual thicknesses such as
    // 4,10 have two. Its actual thickness was never set and is drawn as an empty text.
    EXPECT_EQ(TextAt(m_druck->X[2] + 5 * W() / 8, RowY(2)), "2,0");
    EXPECT_EQ(TextAt(m_druck->X[3] + 7 * W() / 8, RowY(2)), "");
    EXPECT_EQ(TextAt(m_druck->X[3] + 7 * W() / 8, RowY(0)), "4,10");
    // The 14,00 is the billing thickness; the actual thickness of this layer is 14.2.
    EXPECT_EQ(TextAt(m_druck->X[8], RowY(1)), "14,00");
}

TEST_F(BillingThicknessTest, FoundationPrintsZeroDifferencesAndAnEmptyExtraLayerTakesNoCell)
{
    SetLayer(m_ausgleich.Binderschicht, 8.0, 7.6, 0, 0.4);
    SetLayer(m_ausgleich.Fundschicht, 20.0, 20.0, 0, 0);
    // OB2 has only an actual thickness, and OB1 nothing at all. OB1 takes no cell, so OB2 follows
    // directly in cell 2.
    m_ausgleich.OB2.Istdicke = 1.5;
    Print();
    EXPECT_EQ(LabelOfCell(0), "Binderschicht");
    EXPECT_EQ(LabelOfCell(1), "Fundationssch.");
    EXPECT_EQ(TextAt(m_druck->X[5] + W() / 8, RowY(1)), "0,00");
    EXPECT_EQ(TextAt(m_druck->X[6] + 3 * W() / 8, RowY(1)), "0,00");
    EXPECT_EQ(TextAt(m_druck->X[6] + 3 * W() / 8, RowY(0)), "0,40");
    EXPECT_EQ(LabelOfCell(2), ""); // OB2 without a name, in the cell after the last layer
    EXPECT_EQ(TextAt(m_druck->X[3] + 7 * W() / 8, RowY(2)), "1,50");
}

TEST_F(BillingThicknessTest, CompensationModeChoosesTheModeLineAndTheLegend)
{
    m_work.Ausgleich_nur1Schicht = 1;
    // The mode has to reach the database, since Print evaluates from there and does not take
    // m_work.
    ASSERT_TRUE(m_db.UpdateBauleistung(m_work));
    Print();
    EXPECT_NE(m_dc->FindText("(Ausgleich der Minderdicke mit der Mehrdicke der unmittelbar darüberliegenden Schicht)"),
              nullptr);
    const DCTextRecord* legend =
        m_dc->FindText("der Abzugsberechnung die Mehreinbaudicke der unmittelbar darüberliegenden Schicht");
    ASSERT_NE(legend, nullptr);
    // The legend line stands 20 units, that is 2 mm, above its grid line.
    EXPECT_EQ(legend->position, CPoint(m_druck->X[2], m_druck->Y[55] + 20));
    EXPECT_EQ(legend->height, -33);
    EXPECT_EQ(m_dc->FindText("Ausnahme: Mehreinbaudicken von Deckschichten werden nicht zum Ausgleich herangezogen."),
              nullptr);

    m_work.Ausgleich_nur1Schicht = 0;
    ASSERT_TRUE(m_db.UpdateBauleistung(m_work));
    Print();
    EXPECT_NE(m_dc->FindText("(Ausgleich der Minderdicke mit der Mehrdicke aller darüberliegender Schichten)"), nullptr);
    EXPECT_NE(m_dc->FindText("der Abzugsberechnung die Mehreinbaudicken aller darüberliegenden Schichten"), nullptr);
}

TEST_F(BillingThicknessTest, RemarksStandInPairsAboveTheirDottedLines)
{
    m_ausgleich.Bemerkung[0] = "erste";
    m_ausgleich.Bemerkung[3] = "vierte";
    Print();
    const int lh = m_druck->m_nLineHeight;
    EXPECT_EQ(m_dc->FindText("erste")->position, CPoint(m_druck->X[2] + W() / 10, m_druck->Y[35] + lh / 6));
    // The offsets are kept as two whole-number divisions, because merging them would change the
    // result: with a line height of 44, 7 - 22 gives -15, but -44 / 3 gives -14.
    EXPECT_EQ(m_dc->FindText("vierte")->position, CPoint(m_druck->X[2] + W() / 10, m_druck->Y[39] + lh / 6 - lh / 2));
    EXPECT_EQ(m_dc->FindText("Bemerkungen:    ")->align, TA_RIGHT);
}

TEST_F(BillingThicknessTest, SignatureOptionsLeaveOnlyPlaceAndDate)
{
    // A value of 1 leaves the signature field of that party out.
    m_db.m_Standard.Ausw_AG = 1;
    m_db.m_Standard.Ausw_AN = 1;
    Print();
    EXPECT_EQ(m_dc->FindText("Aufgestellt AN:"), nullptr);
    EXPECT_EQ(m_dc->FindText("Geprüft AG:"), nullptr);
    ASSERT_NE(m_dc->FindText("Ort / Datum:"), nullptr);
    EXPECT_EQ(m_dc->FindText("Ort / Datum:")->position.y, m_druck->Y[58]);
    const DCTextRecord* place = m_dc->FindText("Musterstadt, den 01.01.2000");
    ASSERT_NE(place, nullptr);
    // The division by 1.8 is done in floating point and then cut off: a line height of 40 gives
    // 22. The value stays valid for the second Print, which uses the same area and line count.
    const int ysig = m_druck->m_nBottom + int(m_druck->m_nLineHeight / 1.8);
    int signatureLines = 0;
    for (const DCLineRecord& l : m_dc->Lines())
        signatureLines += l.from.y == ysig && l.to.y == ysig;
    // The one remaining line belongs to place and date; with both parties switched on again there
    // are three at the same height.
    EXPECT_EQ(signatureLines, 1);

    m_db.m_Standard.Ausw_AG = 0;
    m_db.m_Standard.Ausw_AN = 0;
    Print();
    signatureLines = 0;
    for (const DCLineRecord& l : m_dc->Lines())
        signatureLines += l.from.y == ysig && l.to.y == ysig;
    EXPECT_EQ(signatureLines, 3);
}

class BillingThickness2026Test : public BillingThicknessTest {
protected:
    void SetUp() override
    {
        // Calls the grandparent's SetUp directly. Going through BillingThicknessTest would first
        // add a work item under the other rule edition; the price is that Ort stays unset here.
        ReportTest::SetUp();
        AddWorkItem(true);
    }
};

TEST_F(BillingThickness2026Test, LegendHasTheSurfaceCourseException)
{
    Print();
    const DCTextRecord* line =
        m_dc->FindText("Ausnahme: Mehreinbaudicken von Deckschichten werden nicht zum Ausgleich herangezogen.");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->position.y, m_druck->Y[57] + 20);
}

} // namespace
} // namespace korvalin::test
