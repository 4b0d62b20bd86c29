// The deduction report: page 1 with its three tables or the message that
// there is nothing to deduct, the labels of both rule editions, the maximum
// of single-value and mean-value deduction; the fill of the single-value
// pages with its page breaks, carry-over and sums.
#include "print/CDruck.h"

#include "evaluation/CAuswertung.h"

#include "data/records/CAbzugsberechnung.h"
#include "tests/print/ReportFixture.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

// Page area in tenths of a millimetre, 190 by 270 mm. The bottom is negative because y grows
// upwards in MM_LOMETRIC, so positions further down the page have smaller values.
const RECT kPrintable{0, 0, 1900, -2700};

// Prints one report page at a time into a recording device context and looks up the recorded texts
// by content or position. The work item added in SetUp decides which labels and rules the report
// uses, so it has to exist before a test evaluates anything.
class DeductionTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        AddWorkItem();
    }
    // Each call starts with a fresh device context and a fresh CDruck, so the recorded texts
    // belong to the last printed page alone. The old context is destroyed, and record pointers
    // from an earlier page must not be used after another Print. The 49 is the row budget of a
    // page and has to match the value the tests pass to GetAbzugPageCount, or page numbers and
    // contents drift apart.
    void Print(CAuswertung& a, int page, int pages)
    {
        m_dc = LometricDC();
        m_druck = std::make_unique<CDruck>();
        m_druck->Init(m_dc.get(), kPrintable, 63, false);
        m_druck->PrintDeduction(m_dc.get(), &a, page, pages, 49);
    }
    // Needs the exact logical position and returns the first match, or null when nothing starts
    // there; tests use the null to prove that a cell is empty.
    const DCTextRecord* TextAt(int x, int y) const
    {
        for (const DCTextRecord& r : m_dc->Texts()) {
            if (r.position == CPoint(x, y))
                return &r;
        }
        return nullptr;
    }
    // Texts at x between the heights y0 and yB of a table.
    std::vector<CString> TextsAtX(int x, int y0, int yB) const
    {
        std::vector<CString> out;
        for (const DCTextRecord& r : m_dc->Texts()) {
            // Both limits are exclusive. Since y falls down the page, y0 is the upper and larger
            // bound. The texts come back in the order they were drawn, not sorted by height.
            if (r.position.x == x && r.position.y < y0 && r.position.y > yB)
                out.push_back(r.text);
        }
        return out;
    }

    // Replaced by every Print; tests read the recorded texts from the first and the column
    // positions from the second.
    std::unique_ptr<CRecordingDC> m_dc;
    std::unique_ptr<CDruck> m_druck;
};

// Page 1 on the 63-line page of (0, 0, 1900, -2700): lh 40, Y[14] = -642,
// Y[63] = -2602, so s = 1960 / 54 - 1 = 35, t1 = 3, t4 = 14; x1 = 77,
// x2 = 1863, X[2] = 384, u = 29.
TEST_F(DeductionTest, NothingToDeductShowsTheMessageAndTheFootnoteOnly)
{
    CAuswertung& a = Evaluate(10);
    Print(a, 1, 1);
    const DCTextRecord* message = m_dc->FindText("Es gibt keinen Abzug durch Unterschreitung der Einbaudicke");
    ASSERT_NE(message, nullptr);
    // The first table starts at -712, which is 2s below Y[14], and is 15s = 525 high, so it ends
    // at -1237. The message stands 2s = 70 lower, raised by t4 = 14, which gives y = -1293.
    EXPECT_EQ(message->position, CPoint(77, -712 - 525 - 70 + 14));
    EXPECT_EQ(message->height, -42);
    EXPECT_EQ(message->weight, FW_BOLD);
    const DCTextRecord* note = m_dc->FindText("2)  = Berechnung des EP durch Summierung der EP der Einzelschichten");
    ASSERT_NE(note, nullptr);
    // The footnote is indented by t4 from the left edge x1 = 77 and sits 8 units below the end of
    // the table.
    EXPECT_EQ(note->position, CPoint(77 + 14, -1237 - 8));
    EXPECT_EQ(m_dc->FindText("Ermittlung des Abzugs aufgrund der Mittelwerte"), nullptr);
    EXPECT_EQ(m_dc->FindText("Ermittlung des Gesamtabzuges"), nullptr);
    const DCTextRecord* title = m_dc->FindText("Ermittlung der Abrechnungseinheitspreise");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->position, CPoint(77, -712 + 35 + 14));
    EXPECT_NE(m_dc->FindText("Blatt-Nr.: 1 von 1"), nullptr);

    // With the price calculated this way the sum rows need no explanation, so both the footnote
    // and its marker have to vanish.
    a.Abzugsberechnung.EP_berechnen = TRUE;
    Print(a, 1, 1);
    EXPECT_EQ(m_dc->FindText("2)  = Berechnung des EP durch Summierung der EP der Einzelschichten"), nullptr);
    EXPECT_EQ(m_dc->FindText(" 2)"), nullptr);
}

TEST_F(DeductionTest, PriceTableRowsAndTheSumMarkers)
{
    CAuswertung& a = Evaluate(10);
    a.Abzugsberechnung.AEP_DS = 20.0f;
    a.Abzugsberechnung.AEP_BS = 15.0f;
    Print(a, 1, 1);
    // Labels at X[1] from y1 = y0 - 3s - t4 = -831, 2s apart.
    const std::vector<CString> labels = TextsAtX(m_druck->X[1], -712, -1237);
    const std::vector<CString> expected = {m_work.GetTragschicht1Label(), m_work.GetTragschicht2Label(),
                                           "Binderschicht", "Deckschicht", "Decke", "Decke + TS"};
    // Compares the whole list, so a missing, additional or reordered row fails too.
    EXPECT_EQ(labels, expected);
    // Rows are 2s = 70 apart and Deckschicht is the fourth, so it lies three steps down at -831 -
    // 210 = -1041.
    EXPECT_EQ(TextAt(m_druck->X[1], -831 - 6 * 35)->text, "Deckschicht");
    // One marker for each of the two sum rows, Decke and Decke + TS; the 2026 labels have a single
    // sum row and so a single marker.
    EXPECT_EQ(m_dc->FindTexts(" 2)").size(), 2u);
    // AEP of DS right-aligned at c(5) + c8 / 4 with c8 = (1863 - 384) / 8 = 184.
    const DCTextRecord* aep = TextAt(384 + 5 * 184 + 46, -831 - 6 * 35);
    ASSERT_NE(aep, nullptr);
    EXPECT_EQ(aep->text, "20,00");
    EXPECT_EQ(aep->align, TA_RIGHT);
    // No currency record has been assigned yet, so the unit line must not show one.
    EXPECT_EQ(m_dc->FindText("[EUR]"), nullptr);

    // The unit lines of the prices name the record's currency.
    AddWaehrung(1, "EUR");
    a.Abzugsberechnung.Waehrungs_ID = 1;
    Print(a, 1, 1);
    const std::vector<const DCTextRecord*> units = m_dc->FindTexts("[EUR]");
    ASSERT_EQ(units.size(), 2u);
    // Column 5 starts at 384 + 920 = 1304; the unit line lies 2s + 3 below the top of the table,
    // at -785.
    EXPECT_EQ(units[0]->position, CPoint(384 + 5 * 184, -712 - 70 - 3));
    EXPECT_EQ(units[0]->height, -30);
}

TEST_F(DeductionTest, DeckeRowShowsItsPriceOnlyWhenTheDeckeIsDeducted)
{
    CAuswertung& a = Evaluate(10);
    a.Spalten[SPALTE_BS].Abrechnungsdicke = "8.00";
    a.Spalten[SPALTE_DS].Abrechnungsdicke = "4.00";
    a.Abzugsberechnung.AEP_DS = 20.0f;
    a.Abzugsberechnung.AEP_BS = 15.0f;
    // The price cell is in column 7, right-aligned at 384 + 1288 + 46 = 1718. The Decke row is the
    // fifth, so four steps of 70 below -831, at -1111.
    const int x = 384 + 7 * 184 + 46;
    const int deckeRow = -831 - 8 * 35;
    Print(a, 1, 1);
    // Layer prices are set, but neither deduction flag is, so the price cell stays empty.
    EXPECT_EQ(TextAt(x, deckeRow), nullptr);
    // The first pass sets just the single-value flag, the second just the mean-value flag; either
    // one is enough to show the price.
    for (int flag = 0; flag < 2; ++flag) {
        a.Abzugsberechnung.Einzel[ABR_DECKE] = flag == 0;
        a.Abzugsberechnung.Mittel[ABR_DECKE] = flag == 1;
        Print(a, 1, 1);
        const DCTextRecord* ep = TextAt(x, deckeRow);
        ASSERT_NE(ep, nullptr) << flag;
        EXPECT_EQ(ep->text, "35,00"); // 8/8 x 15 + 4/4 x 20, the sum of the layer prices
        EXPECT_EQ(TextAt(384 + 184 + 46, deckeRow), nullptr); // no thickness without EP_berechnen
    }
}

TEST_F(DeductionTest, SingleValuesAgainstMeanValuesTakeTheStrictlyGreater)
{
    CAuswertung& a = EvaluateThin(10, 3);
    a.Abzugsberechnung.AEP_DS = 20.0f;
    a.Abzugsberechnung.Flaeche_DS = 100.0f;
    a.Abzugsberechnung.Mittel[ABR_DS] = TRUE;
    // The shortfall is limit minus billed thickness, 4.00 - 3.50 = 0.50. The thicknesses are
    // stored as text with a decimal point, while the report prints a comma.
    a.Spalten[SPALTE_DS].MittelGrenzwert = "4.00";
    a.Spalten[SPALTE_DS].Abrechnungsdicke = "3.50";
    a.Spalten[SPALTE_DS].Solldicke = "4.0";
    // 0.50 / 4.0 x 3.75 x (3.50 / 4.0 x 20 = 17.50) x 100 = 820.3125.
    for (const char* einzel : {"820.31", "900.00"}) {
        a.Abzugsberechnung.EinzelSummen[3] = einzel;
        Print(a, 1, 1);
        ASSERT_NE(m_dc->FindText("Ermittlung des Gesamtabzuges"), nullptr);
        // With 900.00 the mean-value amount appears just at its own two places. With 820.31 the
        // single-value amount and the total read the same, which brings the count to five.
        EXPECT_EQ(m_dc->FindTexts("820,31").size(), CString(einzel) == "820.31" ? 5u : 2u) << einzel;
        const DCTextRecord* total = m_dc->FindText(CString(einzel) == "820.31" ? "820,31" : "900,00");
        ASSERT_NE(total, nullptr);
        const DCTextRecord* label = m_dc->FindText("Gesamtabzug");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->align, TA_RIGHT);
        // The amount also stands in other cells, so finding it somewhere proves nothing about the
        // total; it has to share the line of the label.
        bool totalShown = false;
        for (const DCTextRecord& r : m_dc->Texts())
            totalShown |= r.position.y == label->position.y && r.text == (CString(einzel) == "820.31" ? "820,31" : "900,00");
        EXPECT_TRUE(totalShown) << einzel;
    }
    EXPECT_NE(m_dc->FindText("1)  = Schicht(enpaket) wurde in der Abzugsberechnung berücksichtigt"), nullptr);
}

TEST_F(DeductionTest, EqualMeanLimitGivesNoMeanValueFigures)
{
    CAuswertung& a = EvaluateThin(10, 3);
    a.Abzugsberechnung.AEP_DS = 20.0f;
    a.Abzugsberechnung.Mittel[ABR_DS] = TRUE;
    a.Abzugsberechnung.Einzel[ABR_DS] = TRUE;
    a.Abzugsberechnung.EinzelSummen[3] = "0.00";
    // Limit and billed thickness are equal, so there is no shortfall and no factor may be printed,
    // although the deduction is switched on and the section appears.
    a.Spalten[SPALTE_DS].MittelGrenzwert = "3.50";
    a.Spalten[SPALTE_DS].Abrechnungsdicke = "3.50";
    Print(a, 1, 2);
    ASSERT_NE(m_dc->FindText("Ermittlung des Gesamtabzuges"), nullptr);
    EXPECT_EQ(m_dc->FindText("3,75"), nullptr); // no factor in table 2
    EXPECT_EQ(m_dc->FindText("Gesamtabzug")->text, "Gesamtabzug");
    const int y = m_dc->FindText("Gesamtabzug")->position.y;
    // Counts the texts at the height of the label; each comparison adds 0 or 1.
    int onTotalLine = 0;
    for (const DCTextRecord& r : m_dc->Texts())
        onTotalLine += r.position.y == y;
    EXPECT_EQ(onTotalLine, 1); // the label; a total of 0.00 stays empty
}

// A target thickness that reads 0 (a text "0.0") gives no mean-value figure
// instead of a division by zero.
TEST_F(DeductionTest, TargetThatReadsZeroGivesNoMeanValueFigures)
{
    CAuswertung& a = EvaluateThin(10, 3);
    a.Abzugsberechnung.AEP_DS = 20.0f;
    a.Abzugsberechnung.Flaeche_DS = 100.0f;
    a.Abzugsberechnung.Mittel[ABR_DS] = TRUE;
    a.Spalten[SPALTE_DS].MittelGrenzwert = "4.00";
    a.Spalten[SPALTE_DS].Abrechnungsdicke = "3.50";
    // The text is not empty but reads as 0, so a check for an empty text alone would still divide
    // by it. The limit and billed thickness would otherwise give a shortfall of 0,50.
    a.Spalten[SPALTE_DS].Solldicke = "0.0";
    Print(a, 1, 1);
    ASSERT_NE(m_dc->FindText("Ermittlung des Abzugs aufgrund der Mittelwerte"), nullptr);
    EXPECT_EQ(m_dc->FindText("0,50"), nullptr); // no shortfall
    EXPECT_EQ(m_dc->FindText("3,75"), nullptr); // no factor
    // A division by zero would show up as inf or nan in a formatted number; Find returns -1 when
    // the text holds neither.
    for (const DCTextRecord& r : m_dc->Texts()) {
        EXPECT_EQ(r.text.Find("inf"), -1) << r.text;
        EXPECT_EQ(r.text.Find("nan"), -1) << r.text;
    }
    // As with equal limits, the label must stand alone on its line because there is no total to
    // print.
    const int y = m_dc->FindText("Gesamtabzug")->position.y;
    int onTotalLine = 0;
    for (const DCTextRecord& r : m_dc->Texts())
        onTotalLine += r.position.y == y;
    EXPECT_EQ(onTotalLine, 1);
}

class Deduction2026Test : public DeductionTest {
protected:
    // Calls the base of the base on purpose: going through DeductionTest::SetUp would also add the
    // work item of the older edition.
    void SetUp() override
    {
        ReportTest::SetUp();
        AddWorkItem(true);
    }
};

TEST_F(Deduction2026Test, LabelsReadDsBsTsAndDeckeIsLeftOut)
{
    CAuswertung& a = Evaluate(10);
    Print(a, 1, 1);
    EXPECT_NE(m_dc->FindText("DS+BS+TS"), nullptr);
    EXPECT_EQ(m_dc->FindText("Decke + TS"), nullptr);
    EXPECT_EQ(m_dc->FindText("Decke"), nullptr);
    // Without the Decke row a single sum row is left to carry the marker.
    EXPECT_EQ(m_dc->FindTexts(" 2)").size(), 1u);
}

TEST_F(Deduction2026Test, BracketNoteStandsExactlyOnPagesWithBracketedAmounts)
{
    m_daten.punkte.clear();
    for (int i = 0; i < 45; ++i) {
        // 4.2 and 8.2 exceed the thicknesses 4.00 and 8.00 set below, so the shortfall comes from
        // the last value, 11.0 and 9.0 in turn against 14.00. The sums 23.4 and 21.4 also fall
        // short of the 26.00 for the whole.
        m_daten.AddPunkt(float(i + 1), 12.0f + 0.02f * float(i), 4.2f, 8.2f, i % 2 ? 9.0f : 11.0f);
        Messpunkt_Data stored;
        stored.Clear();
        stored.LfdNr = float(i + 1);
        stored.Flaeche_TS = 10.0f;
        stored.Flaeche_Gesamt = 10.0f;
        // The key is the same float as the point's number; small whole numbers are exact in float,
        // so the stored areas are found again.
        m_daten.gespeichert[float(i + 1)] = stored;
    }
    // The evaluation has to follow the changes to the points; the billed thicknesses are then set
    // on its result.
    CAuswertung& a = EvaluateDaten();
    a.Spalten[SPALTE_TS1].Abrechnungsdicke = "14.00";
    a.Spalten[SPALTE_BS].Abrechnungsdicke = "8.00";
    a.Spalten[SPALTE_DS].Abrechnungsdicke = "4.00";
    a.Spalten[SPALTE_GESAMT].Abrechnungsdicke = "26.00";
    CAbzugsberechnung& abzug = a.Abzugsberechnung;
    abzug.AEP_TS = 20.0f;
    abzug.AEP_BS = 15.0f;
    abzug.AEP_DS = 18.0f;
    abzug.Einzel[ABR_TS] = TRUE;
    abzug.Einzel[ABR_GESAMT] = TRUE;
    const int pages = CDruck::GetAbzugPageCount(a, 49);
    // Page 1 holds the overview tables, so at least two single-value pages are needed for one with
    // brackets and one without.
    ASSERT_GE(pages, 3);
    const char* note =
        "Spalte Abzug = In Klammern gesetzte Werte ergeben keinen Abzug aufgrund der angewendeten Vorschrift.";
    int pagesWithBrackets = 0;
    for (int page = 2; page <= pages; ++page) {
        Print(a, page, pages);
        // A bracketed amount is recognised by a text that begins with an opening bracket.
        bool bracketed = false;
        for (const DCTextRecord& r : m_dc->Texts())
            bracketed |= r.text.Left(1) == "(";
        pagesWithBrackets += bracketed;
        // Checks both directions: the note is there when the page has brackets and absent when it
        // has none.
        EXPECT_EQ(m_dc->FindText(note) != nullptr, bracketed) << page;
    }
    // Guards the loop against proving one direction alone: of the pages - 1 single-value pages at
    // least one must have brackets and at least one must not.
    EXPECT_GT(pagesWithBrackets, 0);
    EXPECT_LT(pagesWithBrackets, pages - 1);
}

// Input and expected result for the page breaks: the tables in order, then for each page the
// pieces placed on it.
struct LayoutCase {
    const char* name;
    std::vector<std::pair<bool, int>> tables; // compensation?, rows
    std::vector<std::vector<std::tuple<int, int, int>>> pages; // table, first row, row count
};

TEST(AbzugEinzelLayoutTest, PagesBreakWhereTheBudgetRulesSay)
{
    // Of the 49 lines a full page takes 39 deduction or 41 compensation rows. By the case names a
    // finished compensation table of n rows leaves 42 - n lines: 32 rows leave 10, enough to start
    // another compensation, and 30 leave 12, enough for a deduction. One line less sends the next
    // table to a new page.
    const LayoutCase cases[] = {
        {"deduction 39", {{false, 39}}, {{{0, 0, 39}}}},
        {"deduction 40", {{false, 40}}, {{{0, 0, 39}}, {{0, 39, 1}}}},
        {"compensation 41", {{true, 41}}, {{{0, 0, 41}}}},
        {"compensation 42", {{true, 42}}, {{{0, 0, 41}}, {{0, 41, 1}}}},
        {"ten left starts a compensation", {{true, 32}, {true, 2}}, {{{0, 0, 32}, {1, 0, 2}}}},
        {"nine left does not", {{true, 33}, {true, 2}}, {{{0, 0, 33}}, {{1, 0, 2}}}},
        {"twelve left starts a deduction", {{true, 30}, {false, 2}}, {{{0, 0, 30}, {1, 0, 2}}}},
        {"eleven left does not", {{true, 31}, {false, 2}}, {{{0, 0, 31}}, {{1, 0, 2}}}},
        {"deduction 90", {{false, 90}}, {{{0, 0, 39}}, {{0, 39, 39}}, {{0, 78, 12}}}},
    };
    for (const LayoutCase& c : cases) {
        std::vector<AbzugEinzelTabelle> tables;
        for (const auto& [ausgleich, rows] : c.tables)
            tables.push_back({ausgleich, 0, 0, rows, {}, {}});
        const auto layout = AbzugEinzelLayout(tables, 49);
        // The sizes are asserted before indexing, both for the pages and for the pieces on each
        // page.
        ASSERT_EQ(layout.size(), c.pages.size()) << c.name;
        for (size_t p = 0; p < layout.size(); ++p) {
            ASSERT_EQ(layout[p].size(), c.pages[p].size()) << c.name << " page " << p;
            for (size_t i = 0; i < layout[p].size(); ++i) {
                const auto& [table, first, count] = c.pages[p][i];
                EXPECT_EQ(layout[p][i].table, table) << c.name;
                EXPECT_EQ(layout[p][i].firstRow, first) << c.name;
                EXPECT_EQ(layout[p][i].rowCount, count) << c.name;
                // A piece closes its table when it reaches the last row: for 40 rows the first
                // piece ends at 39 and does not, the second ends at 39 + 1 = 40 and does.
                EXPECT_EQ(layout[p][i].closesTable, first + count == tables[size_t(table)].rows) << c.name;
            }
        }
    }
}

TEST_F(DeductionTest, FortyDeductionRowsContinueWithCarryOverOnTheNextPage)
{
    // 45 points of which 40 are too thin, giving 40 deduction rows, one more than a page holds.
    CAuswertung& a = EvaluateThin(45, 40);
    a.Spalten[SPALTE_DS].Abrechnungsdicke = "3.80";
    a.Abzugsberechnung.AEP_DS = 20.0f;
    a.Abzugsberechnung.Einzel[ABR_DS] = TRUE;
    ASSERT_EQ(a.CountAbzugZeilen(ABR_DS), 40);
    // Page 1 plus two single-value pages, the second holding just the fortieth row.
    ASSERT_EQ(CDruck::GetAbzugPageCount(a, 49), 3);
    const std::vector<AbzugEinzelTabelle> tables = BuildAbzugEinzelTabellen(a);
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].rows, 40);
    CString after39;
    // Summe is a running sum, so row index 38 holds the subtotal after 39 rows and index 39 the
    // grand total. The dot is replaced because the report prints a decimal comma.
    after39.Format("%.2f", tables[0].zeilen[38].Summe);
    after39.Replace('.', ',');
    CString total;
    total.Format("%.2f", tables[0].zeilen[39].Summe);
    total.Replace('.', ',');
    // If both texts were equal, the checks below could not tell the carried amount from the final
    // sum.
    ASSERT_NE(after39, total);

    Print(a, 2, 3);
    EXPECT_NE(m_dc->FindText("Blatt-Nr.: 2 von 3"), nullptr);
    EXPECT_NE(m_dc->FindText("Abzüge Einzelwerte Deckschicht"), nullptr);
    const DCTextRecord* sub = m_dc->FindText("Zwischensumme");
    ASSERT_NE(sub, nullptr);
    // The table is not finished on this page, so it ends with a subtotal and must not show the
    // closing label.
    EXPECT_EQ(m_dc->FindText("Summe"), nullptr);
    const DCTextRecord* subValue = m_dc->FindText(after39);
    ASSERT_NE(subValue, nullptr);
    // The amount must stand on the line of its label, not merely somewhere on the page.
    EXPECT_EQ(subValue->position.y, sub->position.y);
    EXPECT_NE(m_dc->FindText("39"), nullptr);
    EXPECT_EQ(m_dc->FindText("40"), nullptr);
    EXPECT_NE(m_dc->FindText("3.75"), nullptr); // the stored factor text in the heading
    EXPECT_NE(m_dc->FindText("3,75"), nullptr); // and localised in the rows

    Print(a, 3, 3);
    EXPECT_NE(m_dc->FindText("Abzüge Einzelwerte Deckschicht (Fortsetzung)"), nullptr);
    const DCTextRecord* carry = m_dc->FindText("Übertrag");
    ASSERT_NE(carry, nullptr);
    // The amount carried over must be the very subtotal that closed the page before.
    const DCTextRecord* carryValue = m_dc->FindText(after39);
    ASSERT_NE(carryValue, nullptr);
    EXPECT_EQ(carryValue->position.y, carry->position.y);
    EXPECT_NE(m_dc->FindText("40"), nullptr);
    const DCTextRecord* sum = m_dc->FindText("Summe");
    ASSERT_NE(sum, nullptr);
    const DCTextRecord* sumValue = m_dc->FindText(total);
    ASSERT_NE(sumValue, nullptr);
    EXPECT_EQ(sumValue->position.y, sum->position.y);
    // This work item follows the older edition, so the bracket note must not appear.
    EXPECT_EQ(m_dc->FindText("Spalte Abzug = In Klammern gesetzte Werte ergeben keinen Abzug aufgrund der angewendeten "
                             "Vorschrift."),
              nullptr);
}

// 41 compensation rows fit on the first single-value page; a 42nd goes to
// the next page under the title with " (Fortsetzung)".
TEST_F(DeductionTest, FortyTwoCompensationRowsContinueOnTheNextPage)
{
    // One run on each side of the limit, both from newly filled points.
    for (const int n : {41, 42}) {
        m_daten.punkte.clear();
        for (int i = 0; i < n; ++i)
            m_daten.AddPunkt(float(i + 1), 12.0f + 0.02f * float(i), 4.3f, 5.5f, 14.2f);
        CAuswertung& a = EvaluateDaten();
        a.Abzugsberechnung.Einzel[ABR_BS] = TRUE;
        // Confirms that every point gives a compensation row, so n really is the table length.
        ASSERT_EQ(a.CountAusgleichZeilen(ABR_BS), n);
        const int pages = CDruck::GetAbzugPageCount(a, 49);
        ASSERT_GE(pages, 3) << n;

        Print(a, 2, pages);
        ASSERT_NE(m_dc->FindText("Ausgleich Einzelwerte Binderschicht"), nullptr) << n;
        EXPECT_NE(m_dc->FindText("41"), nullptr) << n;
        EXPECT_EQ(m_dc->FindText("42"), nullptr) << n;
        EXPECT_EQ(m_dc->FindText("Abzüge Einzelwerte Binderschicht"), nullptr) << n;
        // Every point has 5.5 for this layer, so counting that text counts the rows: 41 on this
        // page in both runs.
        EXPECT_EQ(m_dc->FindTexts("5,5").size(), 41u) << n;

        Print(a, 3, pages);
        const DCTextRecord* continued = m_dc->FindText("Ausgleich Einzelwerte Binderschicht (Fortsetzung)");
        // With 41 rows the compensation table is finished, but the one line left is too few to
        // start a deduction table, so that table opens page 3. With 42 rows the page begins with
        // the single remaining row under the continued title.
        if (n == 41) {
            EXPECT_EQ(continued, nullptr);
            EXPECT_EQ(m_dc->FindText("Ausgleich Einzelwerte Binderschicht"), nullptr);
            EXPECT_NE(m_dc->FindText("Abzüge Einzelwerte Binderschicht"), nullptr);
        } else {
            ASSERT_NE(continued, nullptr);
            EXPECT_EQ(m_dc->FindTexts("5,5").size(), 1u);
            EXPECT_NE(m_dc->FindText("42"), nullptr);
        }
    }
}

} // namespace
} // namespace korvalin::test
