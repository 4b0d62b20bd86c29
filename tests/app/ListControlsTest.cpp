/*
 * Drives the project and sheet lists of the selection view through a started application and
 * checks their headings, widths, sort order and layer flags. Tests that need other records first
 * change them through a CDb of their own, close it and only then call Start; those that look at
 * the sheet list's rows or flags also write the last selection to the profile beforehand. Clicks
 * are sent to the header and the row order is read back as record ids. Two tests count key reads
 * and comparisons, and two others check day keys and station texts without an application.
 */
#include "tests/app/AppFixture.h"

#include "app/ListSortKeys.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBaumassnahme.h"
#include "platform/core/CTime.h"
#include "platform/core/Profile.h"
#include "platform/core/WorkCount.h"

#include "res/resource.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>

#include <string>

namespace korvalin::test {
namespace {

class ListControlsTest : public AppTest {
protected:
    // Emits the header's sectionClicked signal directly, so the reaction connected to it is tested
    // and no mouse position is involved. A failed ASSERT_NE leaves only this helper; the calling
    // test goes on.
    void ClickHeader(CListCtrl& list, int column)
    {
        auto* tree = qobject_cast<QTreeWidget*>(list.GetQWidget());
        ASSERT_NE(tree, nullptr);
        emit tree->header()->sectionClicked(column);
    }
    // Rows carry their record id as item data, so the ids from top to bottom give the shown order
    // independently of the texts.
    std::vector<LONG> Order(CListCtrl& list)
    {
        std::vector<LONG> ids;
        for (int i = 0; i < list.GetItemCount(); ++i)
            ids.push_back(LONG(list.GetItemData(i)));
        return ids;
    }
};

TEST_F(ListControlsTest, ColumnsHaveTheirHeadingsAlignmentAndWidths)
{
    CreateMain();
    ASSERT_TRUE(Start());
    struct Expected {
        CListCtrl* list;
        std::vector<const char*> headings;
        std::vector<int> widths;
    };
    const Expected lists[] = {
        {&View()->GetProjectList(),
         {" Nr", "Baumaßnahme", "Erstellungsdatum", "letzte Änderung", "Bemerkungen"},
         {30, 200, 100, 100, 400}},
        {&View()->GetSheetList(),
         {" Nr", "Station von", "Station bis", "Eingaben", "Ort", "Datum", "Angelegt am", "Letzte Änderung",
          "Bemerkungen"},
         {46, 110, 110, 200, 120, 103, 103, 140, 400}},
    };
    for (const Expected& e : lists) {
        ASSERT_EQ(e.list->GetHeaderCtrl()->GetItemCount(), int(e.headings.size()));
        auto* tree = qobject_cast<QTreeWidget*>(e.list->GetQWidget());
        for (size_t i = 0; i < e.headings.size(); ++i) {
            EXPECT_EQ(e.list->GetColumnWidth(int(i)), e.widths[i]) << i;
            EXPECT_EQ(tree->headerItem()->text(int(i)), QString::fromUtf8(e.headings[i])) << i;
        }
    }
}

// Each heading, measured with the header's font, fits its column at the
// default width with the style's margins on both sides; the header speaks
// in the form's dialog font.
TEST_F(ListControlsTest, HeadingsFitTheirColumnsAtTheDefaultWidths)
{
    CreateMain();
    ASSERT_TRUE(Start());
    QFont dialogFont = View()->GetDlgItem(IDC_BM_INFO)->GetQWidget()->font();
    CListCtrl* lists[] = {&View()->GetProjectList(), &View()->GetSheetList()};
    for (CListCtrl* list : lists) {
        auto* tree = qobject_cast<QTreeWidget*>(list->GetQWidget());
        ASSERT_NE(tree, nullptr);
        QHeaderView* header = tree->header();
        EXPECT_EQ(header->font().family().toStdString(), dialogFont.family().toStdString());
        EXPECT_EQ(header->font().pointSizeF(), dialogFont.pointSizeF());
        QFontMetrics metrics(header->font());
        int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; i < header->count(); ++i) {
            QString heading = tree->headerItem()->text(i);
            EXPECT_LE(metrics.horizontalAdvance(heading) + margins, header->sectionSize(i))
                << heading.toStdString() << " in " << header->sectionSize(i) << " px";
        }
    }
}

TEST_F(ListControlsTest, ProjectsStartDescendingByNumberAndSortNumbersAsNumbers)
{
    CreateMain();
    {
        CDb db;
        ASSERT_TRUE(db.Open(DbPath("Korvalin.mdb").c_str(), ""));
        // The row with -1 has to come first: it gets id 0 only while the table is empty. The other
        // ids tell number order from text order: descending as text, 999 and 5 would stand before
        // 1000.
        const struct {
            LONG id;
            const char* name;
        } rows[] = {{-1, "Null"}, {999, "Zuletzt"}, {1000, "Anfang"}, {5, "Mitte"}};
        for (const auto& row : rows) {
            CBaumassnahme project;
            project.Baumassnahme_ID = row.id;
            project.Name = row.name;
            ASSERT_TRUE(db.AddBaumassnahme(project));
        }
        db.Close();
    }
    ASSERT_TRUE(Start());
    ListBM& list = View()->GetProjectList();
    // An empty table gives the first project id 0 whatever it asks for.
    EXPECT_EQ(Order(list), (std::vector<LONG>{1000, 999, 5, 0}));
    ClickHeader(list, 0);
    EXPECT_EQ(Order(list), (std::vector<LONG>{0, 5, 999, 1000}));
    ClickHeader(list, 0);
    EXPECT_EQ(Order(list), (std::vector<LONG>{1000, 999, 5, 0}));
    // The first click on this column sorts ascending, although the number column was left
    // descending: Anfang, Mitte, Null, Zuletzt are ids 1000, 5, 0, 999. The second click reverses
    // this.
    ClickHeader(list, 1);
    EXPECT_EQ(Order(list), (std::vector<LONG>{1000, 5, 0, 999}));
    ClickHeader(list, 1);
    EXPECT_EQ(Order(list), (std::vector<LONG>{999, 0, 5, 1000}));
}

TEST_F(ListControlsTest, SheetsSortByTheClickedVisibleColumn)
{
    Seeded ids = SeedMain();
    {
        CDb db;
        ASSERT_TRUE(db.Open(DbPath("Korvalin.mdb").c_str(), ""));
        // Sheet 1 ends last, so "Station bis" orders it after the others.
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = ids.sheet[0];
        ASSERT_TRUE(db.GetAufmassblatt(sheet));
        sheet.Station_Ende = 20.0f;
        sheet.Teilleistung1 = "Deckschicht";
        ASSERT_TRUE(db.UpdateAufmassblatt(sheet, true));
        db.Close();
    }
    // Both ids have to be in the profile before Start, which selects the project and the work item
    // from them; the sheet list shows the sheets of that work item.
    AfxWriteProfileInt("Last Selection", "BM_ID", ids.projectNord);
    AfxWriteProfileInt("Last Selection", "BL_ID", ids.workLos1);
    ASSERT_TRUE(Start());
    CListAufmassblaetter& list = View()->GetSheetList();
    const std::vector<LONG> byNumber{ids.sheet[0], ids.sheet[1], ids.sheet[2]};
    EXPECT_EQ(Order(list), byNumber);
    ClickHeader(list, 2);
    EXPECT_EQ(Order(list), (std::vector<LONG>{ids.sheet[1], ids.sheet[2], ids.sheet[0]}));
    ClickHeader(list, 2);
    EXPECT_EQ(Order(list), (std::vector<LONG>{ids.sheet[0], ids.sheet[2], ids.sheet[1]}));
    ClickHeader(list, 0);
    EXPECT_EQ(Order(list), byNumber);
    // The sheet with partial-work text comes first.
    ClickHeader(list, 3);
    // Only the first row is checked, because sheets can compare as equal in this column. For the
    // same reason the next check uses the order read just before the click and not a written list.
    EXPECT_EQ(list.GetItemData(0), DWORD_PTR(ids.sheet[0]));
    // Columns without key leave the order as it is.
    std::vector<LONG> before = Order(list);
    ClickHeader(list, 7);
    EXPECT_EQ(Order(list), before);
}

// Sorting reads no record: the fill takes each row's keys from the row it
// has just read, and a header click compares n log n times without reading.
TEST_F(ListControlsTest, ProjectListSortsWithoutReadingRecords)
{
    CreateMain();
    const int n = 300;
    {
        CDb db;
        ASSERT_TRUE(db.Open(DbPath("Korvalin.mdb").c_str(), ""));
        db.m_Database.BeginTrans();
        for (int i = 0; i < n; ++i) {
            CBaumassnahme project;
            project.Baumassnahme_ID = i + 1;
            // 37 and 300 share no factor, so (i * 37) % n takes each value from 0 to 299 once, in
            // scattered order: 0, 37, 74 and, at i = 9, 333 % 300 = 33. The names are therefore
            // all different, which the strict comparison at the end relies on.
            project.Name.Format("Projekt %03d", (i * 37) % n);
            ASSERT_TRUE(db.AddBaumassnahme(project));
        }
        db.m_Database.CommitTrans();
        db.Close();
    }
    ASSERT_TRUE(Start());
    ListBM& list = View()->GetProjectList();
    korvalin::work::ResetSteps();
    ASSERT_TRUE(list.Fill());
    EXPECT_EQ(korvalin::work::Steps(korvalin::work::ListKeyRead), 0);
    korvalin::work::ResetSteps();
    ClickHeader(list, 1);
    EXPECT_EQ(korvalin::work::Steps(korvalin::work::ListKeyRead), 0);
    // For 300 rows the limit is 3300 comparisons. n log2 n is about 2470, so a sort of that order
    // fits, while comparing all pairs would take 44850.
    EXPECT_LE(korvalin::work::Steps(korvalin::work::ListCompare), long(n * 11));
    ASSERT_EQ(list.GetItemCount(), n);
    for (int i = 1; i < n; ++i)
        ASSERT_LT(list.GetItemText(i - 1, 1).Compare(list.GetItemText(i, 1)), 0) << i;
}

TEST_F(ListControlsTest, SheetListSortsWithoutReadingRecords)
{
    Seeded ids = SeedMain();
    const int added = 200;
    {
        CDb db;
        ASSERT_TRUE(db.Open(DbPath("Korvalin.mdb").c_str(), ""));
        for (int i = 0; i < added; ++i) {
            CAufmassblatt sheet;
            sheet.Aufmassblatt_ID = -1;
            sheet.Bauleistung_ID = ids.workLos1;
            sheet.LfdNr = SHORT(10 + i);
            // 53 and 200 share no factor, so the end stations are the numbers 0 to 199 in
            // scattered order (0, 53, 106, 159, 12) and the sort gets unordered input.
            sheet.Station_Ende = float((i * 53) % added);
            ASSERT_TRUE(db.AddAufmassblatt(sheet));
        }
        db.Close();
    }
    AfxWriteProfileInt("Last Selection", "BM_ID", ids.projectNord);
    AfxWriteProfileInt("Last Selection", "BL_ID", ids.workLos1);
    ASSERT_TRUE(Start());
    CListAufmassblaetter& list = View()->GetSheetList();
    const int n = list.GetItemCount();
    ASSERT_GE(n, added);
    korvalin::work::ResetSteps();
    ASSERT_TRUE(list.Fill(ids.workLos1));
    EXPECT_EQ(korvalin::work::Steps(korvalin::work::ListKeyRead), 0);
    korvalin::work::ResetSteps();
    ClickHeader(list, 2);
    EXPECT_EQ(korvalin::work::Steps(korvalin::work::ListKeyRead), 0);
    EXPECT_LE(korvalin::work::Steps(korvalin::work::ListCompare), long(n * 11));
}

// The day keys order every pair of times as their "%Y%m%d" texts do: around
// local midnight, the switches to and from summer time, before 1970 and at
// the ends of the LONG range.
TEST(ListSortKeysTest, DayKeysOrderAsTheirDayTexts)
{
    const LONG times[] = {
        LONG(0x80000000), -1, 0, 1, 82800 - 1, 82800, // 1970-01-01/02 at local midnight
        1616893199, 1616893200, 1616896800,            // 2021-03-28 01:59:59, 03:00, 04:00 local
        1635634799, 1635638400, 1635642000,            // 2021-10-31 around 03:00 local
        1609455599, 1609455600,                        // 2020-12-31 23:59:59 and 2021-01-01 00:00 local
        -2000000000, 951782400, 0x7fffffff,
    };
    for (LONG a : times) {
        // A key is the day text read as a number: with local time one hour ahead of UTC, 82799
        // gives 19700101 and 82800 gives 19700102. All times here have four-digit years, so the
        // eight-digit numbers order just as the texts do.
        EXPECT_EQ(DayKey(a), std::stol(CTime(a).Format("%Y%m%d").GetString())) << a;
        for (LONG b : times) {
            const int byText = CTime(a).Format("%Y%m%d").Compare(CTime(b).Format("%Y%m%d"));
            const int byKey = CompareNumbers(DayKey(a), DayKey(b));
            EXPECT_EQ(byKey, (byText > 0) - (byText < 0)) << a << " " << b;
        }
    }
}

// Partial-work texts: at the first text where two sheets differ, the one
// with a text comes first; two different texts leave them equal. Every pair
// answers the opposite of its reverse.
TEST_F(ListControlsTest, PartialWorkComparisonIsAntisymmetric)
{
    Seeded ids = SeedMain();
    const char* texts[3][3] = {{"Deckschicht", "", ""}, {"Binderschicht", "", ""}, {"Deckschicht", "Rand", ""}};
    {
        CDb db;
        ASSERT_TRUE(db.Open(DbPath("Korvalin.mdb").c_str(), ""));
        for (int i = 0; i < 3; ++i) {
            CAufmassblatt sheet;
            sheet.Aufmassblatt_ID = ids.sheet[i];
            ASSERT_TRUE(db.GetAufmassblatt(sheet));
            sheet.Teilleistung1 = texts[i][0];
            sheet.Teilleistung2 = texts[i][1];
            sheet.Teilleistung3 = texts[i][2];
            ASSERT_TRUE(db.UpdateAufmassblatt(sheet, true));
        }
        db.Close();
    }
    ASSERT_TRUE(Start());
    auto compare = [&](int a, int b) {
        return CListAufmassblaetter::CompareItems(LPARAM(ids.sheet[a]), LPARAM(ids.sheet[b]), 3);
    };
    ASSERT_TRUE(Db()->m_bAufmassblattAufsteigend);
    struct Case {
        int a, b, sign;
    };
    // The signs are those of ascending order. Sheets 0 and 1 differ at the first text with both
    // filled, which gives 0. Sheets 0 and 2 share Deckschicht; at the second text only sheet 2 has
    // one, so it comes first and the sign is 1. Sheets 1 and 2 already part at the first text, so
    // Rand no longer counts.
    const Case cases[] = {{0, 1, 0}, {0, 2, 1}, {1, 2, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        int forward = compare(c.a, c.b);
        EXPECT_EQ((forward > 0) - (forward < 0), c.sign) << c.a << " vs " << c.b;
        EXPECT_EQ(compare(c.b, c.a), -forward) << c.b << " vs " << c.a;
    }
}

TEST_F(ListControlsTest, LayerFlagsFollowTheWorkItemsLayersAndTheSheets)
{
    Seeded ids = SeedMain();
    {
        CDb db;
        ASSERT_TRUE(db.Open(DbPath("Korvalin.mdb").c_str(), ""));
        // Sheet 3 alone measures the binder course, which Los 1 does not have,
        // and base course 1, which it has.
        CAufmassblatt sheet;
        for (LONG id : ids.sheet) {
            sheet.Aufmassblatt_ID = id;
            ASSERT_TRUE(db.GetAufmassblatt(sheet));
            // Every entry of the array gets the same value: 1 on the first two sheets, 1 | 2 | 4 =
            // 7 on the third. A flag that needs more than the lowest bit can thus come from the
            // third sheet only.
            for (BYTE& type : sheet.MessType)
                type = id == ids.sheet[2] ? BYTE(1 | 2 | 4) : BYTE(1);
            ASSERT_TRUE(db.UpdateAufmassblatt(sheet, true));
        }
        db.Close();
    }
    AfxWriteProfileInt("Last Selection", "BM_ID", ids.projectNord);
    AfxWriteProfileInt("Last Selection", "BL_ID", ids.workLos1);
    ASSERT_TRUE(Start());
    const BYTE* flags = View()->GetSheetList().m_Messwerte;
    EXPECT_EQ(flags[0], 1); // surface course
    EXPECT_EQ(flags[1], 0); // binder course: not a layer of the work item
    EXPECT_EQ(flags[2], 0); // base course 2
    EXPECT_EQ(flags[3], 1); // base course 1, from the third sheet
    EXPECT_EQ(flags[4], 0); // foundation layer
}

TEST_F(ListControlsTest, ColumnWidthsAreWrittenAtTheEndAndRestoredUpToAnEmptyField)
{
    CreateMain();
    ASSERT_TRUE(Start());
    View()->GetProjectList().SetColumnWidth(1, 222);
    // Destroying the frame is what writes the widths, so the profile is read only afterwards; the
    // 222 set above appears as the second field.
    Frame()->DestroyWindow();
    EXPECT_EQ(AfxGetProfileString("Spaltenbreiten", "Baumasnahme", ""), "30;222;100;100;400;");
    EXPECT_EQ(AfxGetProfileString("Spaltenbreiten", "Aufmassblaetter", ""), "46;110;110;200;120;103;103;140;400;");

    // A second session within one test: tearing down and setting up by hand renews the fixture,
    // and gtest's own TearDown later ends this one. The profile has to be written after SetUp and
    // before Start, which restores the widths.
    TearDown();
    SetUp();
    CreateMain();
    // Restoring stops at the empty field: column 0 gets 31, and column 2 keeps its default 100
    // instead of taking 77. The second string has more fields than the list has columns; column 8
    // takes the ninth, 49, and 50 and 51 find no column.
    AfxWriteProfileString("Spaltenbreiten", "Baumasnahme", "31;;77;");
    AfxWriteProfileString("Spaltenbreiten", "Aufmassblaetter", "41;42;43;44;45;46;47;48;49;50;51;");
    ASSERT_TRUE(Start());
    EXPECT_EQ(View()->GetProjectList().GetColumnWidth(0), 31);
    EXPECT_EQ(View()->GetProjectList().GetColumnWidth(2), 100);
    EXPECT_EQ(View()->GetSheetList().GetColumnWidth(8), 49);
}

TEST(FormatStationTest, ProfileNumbersPlusNotationAndDecimalComma)
{
    // The first flag leaves the whole kilometres only, even with the second one set. Without it,
    // the second chooses between plus notation and a decimal comma; the fraction then has three
    // digits, so 0.05 gives 0,050.
    EXPECT_EQ(CListAufmassblaetter::FormatStation(12.345f, TRUE, TRUE), "12");
    EXPECT_EQ(CListAufmassblaetter::FormatStation(12.345f, FALSE, TRUE), "12 + 345");
    EXPECT_EQ(CListAufmassblaetter::FormatStation(12.345f, FALSE, FALSE), "12,345");
    EXPECT_EQ(CListAufmassblaetter::FormatStation(0.05f, FALSE, FALSE), "0,050");
}

} // namespace
} // namespace korvalin::test
