// Printing from the selection view: the page list of the measurement
// sheets, "Alle ausdrucken" and the menu's print through the real print
// loop to PDF, and the work-item data sheet with its preview.
#include "tests/app/EvaluationFixture.h"

#include "app/RemarkWrap.h"

#include "tests/support/DialogDriver.h"
#include "tests/support/Screens.h"
#include "tests/support/UserPath.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"

#include "platform/gdi/CRecordingDC.h"
#include "platform/ui/print/CPreviewView.h"
#include "res/resource.h"


#include <set>
#include <sstream>

namespace korvalin::test {
namespace {

// Checks printing from the helpers up to the finished PDF. The line wrapper is tested alone;
// PageListTest fills a database through its own CDb and builds the page list without starting the
// program; SelectionPrintTest starts it and prints by button, menu and preview. Those tests read
// the outcome from m_print, which holds the highest page offered and the output file. The view's
// m_nDruckModus links the steps: 1 selects the work item's data sheet, and it has to be 0 again
// after printing or closing the preview. While the preview is open, View() is null, so the tests
// fetch it anew afterwards.
TEST(RemarkWrapTest, CutsAtBlanksKeepsTheBlankAndBreaksOverlongWords)
{
    // The wrapper measures text through a function; counting characters here instead of device
    // widths makes the limits exact and independent of fonts.
    const auto chars = [](const CString& s) { return s.GetLength(); };
    // "aaaa bbbb" takes 9 of 10 characters. The blank at the cut opens the next line, which is
    // then exactly 10 long and still fits.
    EXPECT_EQ(WrapRemarkLine("aaaa bbbb cccc dddd", 10, chars),
              (std::vector<CString>{"aaaa bbbb", " cccc dddd"}));
    // Without a blank the word is cut at the limit: 16 letters at 5 per line give 5, 5, 5 and 1.
    EXPECT_EQ(WrapRemarkLine("abcdefghijklmnop", 5, chars), (std::vector<CString>{"abcde", "fghij", "klmno", "p"}));
    EXPECT_EQ(WrapRemarkLine("kurz", 10, chars), (std::vector<CString>{"kurz"}));
    // The line breaks at the blank first; the remaining 14 characters, blank included, are still
    // too long for 6 and are cut into 6, 6 and 2.
    EXPECT_EQ(WrapRemarkLine("ab Straßenablauf", 6, chars),
              (std::vector<CString>{"ab", " Straß", "enabla", "uf"}));
}

// A work item whose sheets hold 0, 20, 21 and 40 measurements, and a point without any.
class PageListTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        CreateMain();
        ASSERT_TRUE(m_db.Open(DbPath("Korvalin.mdb").c_str(), ""));
        CBaumassnahme project;
        // An id of -1 marks a record not stored yet; the Add call puts the new id into the record,
        // from where the work item takes it as its parent.
        project.Baumassnahme_ID = -1;
        project.Name = "Seitenliste";
        ASSERT_TRUE(m_db.AddBaumassnahme(project));
        CBauleistung work;
        work.Bauleistung_ID = -1;
        work.Baumassnahme_ID = project.Baumassnahme_ID;
        work.Name = "Los";
        work.Station_Ende = 5.0f;
        ASSERT_TRUE(m_db.AddBauleistung(work));
        m_work = work.Bauleistung_ID;
        // The counts lie around the 20 rows that a page holds: none, exactly one page, one row too
        // many, and exactly two pages.
        const int entries[] = {0, 20, 21, 40};
        // The number runs on across the sheets and is what joins a measurement to its point, so it
        // must not start again for the next sheet. After 20 + 21 + 40 entries it stands at 82.
        float lfdNr = 1;
        for (int i = 0; i < 4; ++i) {
            CAufmassblatt sheet;
            sheet.Aufmassblatt_ID = -1;
            sheet.InitFromBauleistung(work);
            sheet.LfdNr = SHORT(i + 1);
            sheet.Station_Anfang = float(i);
            sheet.Station_Ende = float(i) + 0.9f;
            ASSERT_TRUE(m_db.AddAufmassblatt(sheet));
            m_sheets[i] = sheet.Aufmassblatt_ID;
            for (int k = 0; k < entries[i]; ++k, ++lfdNr) {
                AddPoint(lfdNr, float(i) + 0.01f * float(k));
                CMessung m;
                m.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
                m.LfdNr = lfdNr;
                m.Schicht[0] = 4.0f;
                ASSERT_TRUE(m_db.AddMessung(m));
            }
        }
        // Point 82 lies at 4.5, past the last sheet's end at 3.9 but within the work item's 5.0,
        // and gets no measurement.
        AddPoint(lfdNr, 4.5f);
    }
    void TearDown() override
    {
        m_db.Close();
        AppTest::TearDown();
    }
    void AddPoint(float lfdNr, float station)
    {
        CMesspunkt point;
        point.Bauleistung_ID = m_work;
        point.LfdNr = lfdNr;
        point.Station = station;
        ASSERT_TRUE(m_db.AddMesspunkt(point));
    }

    CDb m_db;
    LONG m_work = -1;
    LONG m_sheets[4] = {};
};

TEST_F(PageListTest, SheetsOf0_20_21And40EntriesPrintFivePagesAndAnOrphanPointNone)
{
    CAbPageList list;
    list.Build(&m_db, m_work);
    // The sheet without measurements has no entry, so list index 0 is the second sheet created.
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[0].Aufmassblatt_ID, m_sheets[1]);
    EXPECT_EQ(list[0].Zeilen, 20);
    EXPECT_EQ(list[1].Zeilen, 21);
    EXPECT_EQ(list[2].Zeilen, 40);
    EXPECT_EQ(list.GetPageCount(), 5);

    struct Expected {
        int page;
        LONG sheet;
        int within;
    };
    // Page 1 is the sheet with 20 rows, pages 2 and 3 the one with 21, pages 4 and 5 the one with
    // 40. Page 6 is past the end and yields sheet id 0 with page 1.
    const Expected cases[] = {{1, m_sheets[1], 1}, {2, m_sheets[2], 1}, {3, m_sheets[2], 2},
                              {4, m_sheets[3], 1}, {5, m_sheets[3], 2}, {6, 0, 1}};
    for (const Expected& c : cases) {
        CABItem item;
        list.FindPage(c.page, item);
        EXPECT_EQ(item.Aufmassblatt_ID, c.sheet) << c.page;
        EXPECT_EQ(item.Seite, c.within) << c.page;
    }
}

class SelectionPrintTest : public EvaluationTest {
protected:
    void StartInSelection()
    {
        // With its rule sets, so that the work-item editor accepts it.
        StartOn([](CBauleistung& work) {
            work.ZTV_Asphalt_ID = 1;
            work.TPD_ID = 1;
            work.ZTVT_ID = 1;
            work.Soll_Deckschicht = 4.0f;
            work.Soll_Abi1 = 5.0f;
        });
        // The size is fixed and the pending layout work done before a test clicks on controls or
        // saves a picture.
        Frame()->GetQWidget()->resize(1400, 900);
        Settle();
    }
};

TEST_F(SelectionPrintTest, AlleAusdruckenPrintsEverySheetOfTheWorkItem)
{
    StartInSelection();
    auto* button = View()->GetDlgItem(IDC_ALLE_AUSDRUCKEN);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsWindowEnabled());
    userpath::Click(button->GetQWidget());
    EXPECT_EQ(m_print.shown, 1);
    EXPECT_EQ(m_print.shownMax, 2u);
    EXPECT_EQ(PdfPages(m_print.output), 2);
    // The current sheet is the one printed last.
    EXPECT_EQ(Db()->m_AB_ID, m_ids.sheetB);
    ExpectRenderedPages(2, "print_alle_aufmassblaetter");
}

TEST_F(SelectionPrintTest, DruckenFromTheMenuPrintsTheSheetsToo)
{
    StartInSelection();
    ASSERT_TRUE(userpath::ChooseMenu(Frame()->GetQWidget(), {"Datei", "Drucken..."}));
    EXPECT_EQ(m_print.shownMax, 2u);
    EXPECT_EQ(PdfPages(m_print.output), 2);
    EXPECT_EQ(View()->m_nDruckModus, 0);
}

TEST_F(SelectionPrintTest, SeitenansichtShowsTheSheetsAndClosesBackToTheSelection)
{
    StartInSelection();
    ASSERT_TRUE(userpath::ChooseMenu(Frame()->GetQWidget(), {"Datei", "Seitenansicht"}));
    // Fatal, because the following lines use the preview pointer.
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->GetPageCount(), 2);
    ClickPreview("Schließen");
    EXPECT_NE(View(), nullptr);
    EXPECT_EQ(View()->m_nDruckModus, 0);
}

TEST_F(SelectionPrintTest, DataSheetPreviewPrintsOnePageAndClosesToModeZero)
{
    StartInSelection();
    // Set by hand because this test calls the preview directly and not through the editor's
    // button.
    View()->m_nDruckModus = 1;
    View()->PreviewBauleistung();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->GetPageCount(), 1);
    Settle();
    EXPECT_TRUE(SaveScreen(Frame()->GetQWidget(), "preview_bauleistung"));
    ClickPreview("Drucken");
    EXPECT_EQ(m_print.shownMax, 1u);
    EXPECT_EQ(PdfPages(m_print.output), 1);
    // Printing from the preview also closes it, so the selection view must be back before its mode
    // can be read.
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->m_nDruckModus, 0);
    EXPECT_FALSE(View()->m_bDruckAusVorschau);
    ExpectRenderedPages(1, "print_bauleistung");

    View()->m_nDruckModus = 1;
    View()->PreviewBauleistung();
    // Closing the data sheet's preview without printing opens the work-item editor again, so its
    // script has to be waiting before the click.
    DialogDriver::Expect(IDD_BAULEISTUNG, [](DialogScript& ui) { ui.Click(IDCANCEL); });
    ClickPreview("Schließen");
    EXPECT_EQ(View()->m_nDruckModus, 0);
}

TEST_F(SelectionPrintTest, EditorsDruckvorschauShowsTheDataSheetAndItsCloseReopensTheEditor)
{
    StartInSelection();
    // Shared by both rounds below: the editor's preview button must itself close the dialog, since
    // the preview takes the place of the selection view.
    auto preview = [](DialogScript& ui) {
        ui.Click(IDC_BL_DRUCKVORSCHAU);
        EXPECT_FALSE(ui.IsOpen());
    };
    DialogDriver::Expect(IDD_BAULEISTUNG, preview);
    ClickButton(IDC_BL_BEARBEITEN);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->GetPageCount(), 1);
    EXPECT_EQ(View(), nullptr);
    // Set from inside the script, so the test can tell that the editor really came up during the
    // click on the close button.
    bool reopened = false;
    DialogDriver::Expect(IDD_BAULEISTUNG, [&](DialogScript& ui) {
        reopened = true;
        EXPECT_EQ(ui.Text(IDC_BL_NAME), "Deckschicht");
        ui.Click(IDCANCEL);
    });
    ClickPreview("Schließen");
    EXPECT_TRUE(reopened);
    ASSERT_NE(View(), nullptr);
    EXPECT_EQ(View()->m_nDruckModus, 0);

    // Printed from the preview: the data sheet, and no editor afterwards.
    DialogDriver::Expect(IDD_BAULEISTUNG, preview);
    ClickButton(IDC_BL_BEARBEITEN);
    ASSERT_NE(Preview(), nullptr);
    ClickPreview("Drucken");
    EXPECT_EQ(m_print.shownMax, 1u);
    EXPECT_EQ(PdfPages(m_print.output), 1);
    EXPECT_EQ(View()->m_nDruckModus, 0);
}

TEST_F(SelectionPrintTest, DataSheetTextsStandAtTheirRowsAndALongRemarkWrapsOnThreeRows)
{
    StartInSelection();
    CBauleistung work;
    ASSERT_TRUE(Db()->LoadBauleistung(work, m_ids.work));
    std::ostringstream remark;
    std::vector<std::string> words;
    // 35 words joined by single blanks give 234 characters, enough to fill three rows.
    for (int i = 0; i < 35; ++i) {
        words.push_back("Wort" + std::to_string(i));
        remark << (i ? " " : "") << words.back();
    }
    // The line break inside the remark must start a new printed row, however much room the row
    // before it has left.
    work.Bemerkungen = CString(remark.str().c_str()) + "\r\nzweite Zeile";
    work.Kostenstelle = "KS 12";
    // Stored first, because PrintBauleistung receives just the device context and takes the work
    // item from the database.
    ASSERT_TRUE(Db()->UpdateBauleistung(work));

    CRecordingDC dc;
    View()->PrintBauleistung(&dc);
    // Rows are 600 HIMETRIC units (6 mm) apart, starting at 1000; row 5 is thus at 4000. The
    // conversion through the same dc gives the device units in which the records hold their
    // positions.
    auto at = [&](int x, int row) {
        CSize pos(x, 1000 + 600 * row);
        dc.HIMETRICtoDP(&pos);
        return CPoint(pos.cx, pos.cy);
    };
    const DCTextRecord* title = dc.FindText("Baumaßnahme:");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->position, at(2000, 0));
    EXPECT_EQ(title->weight, 700);
    const DCTextRecord* name = dc.FindText("Kreisstraße 12");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->position, at(8000, 0));
    const DCTextRecord* work1 = dc.FindText("Bauleistung:");
    ASSERT_NE(work1, nullptr);
    // No client or contractor lines: rows 2 and 3, then row 5.
    EXPECT_EQ(work1->position, at(2000, 5));
    const DCTextRecord* cost = dc.FindText("KS 12");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->position, at(8000, 7));
    // Values are printed in normal weight (400), the headings beside them in bold (700).
    EXPECT_EQ(cost->weight, 400);
    const DCTextRecord* layerHead = dc.FindText("Solldicke");
    ASSERT_NE(layerHead, nullptr);
    // TA_CENTER shares a bit with TA_RIGHT, so the masked value is compared with the whole
    // constant; a test for nonzero would accept right-aligned text too.
    EXPECT_EQ(layerHead->align & TA_CENTER, UINT(TA_CENTER));
    EXPECT_NE(dc.FindText("0,000 km"), nullptr);

    const DCTextRecord* head = dc.FindText("Bemerkungen:");
    ASSERT_NE(head, nullptr);
    std::vector<const DCTextRecord*> after;
    for (const DCTextRecord& t : dc.Texts()) {
        // Device y grows downwards, so this collects what stands below the heading. The remark is
        // the last block of the sheet, hence four texts: three wrapped rows and the separate last
        // line.
        if (t.position.y > head->position.y)
            after.push_back(&t);
    }
    ASSERT_EQ(after.size(), 4u);
    std::string joined;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(after[size_t(i)]->position.x, head->position.x);
        if (i > 0) {
            EXPECT_EQ(after[size_t(i)]->text.GetAt(0), ' ') << i;
        }
        // Since a wrapped row keeps the blank at which it was cut, joining the rows without a
        // separator must give back the original text.
        joined += after[size_t(i)]->text.Str();
    }
    EXPECT_EQ(joined, remark.str());
    EXPECT_EQ(after[3]->text, "zweite Zeile");
    EXPECT_GT(after[1]->position.y, after[0]->position.y);
}

} // namespace
} // namespace korvalin::test
