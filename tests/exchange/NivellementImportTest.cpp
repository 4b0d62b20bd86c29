/*
 * Reads levelling files into a d66Liste, stores them with StoreNivellement and checks the sheet,
 * measurements and points read back from the database. Several files read together are grouped
 * into one list and so make one sheet. The tests follow the numbering when other sheets or
 * unmeasured points exist, since the import may have to renumber rows that are already stored.
 * Where the import refuses or fails, a dump of the project tables from before must equal the one
 * from after. Expected message boxes are queued before the import that raises them.
 */
#include "exchange/D66File.h"
#include "exchange/NivellementImport.h"
#include "tests/exchange/ImportFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvalin::test {
namespace {

// Narrows the base fixture's three lanes to two. This happens after the base SetUp, so SetLanes
// also updates the stored work item.
class NivellementImportTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        SetLanes("li ; re");
        // The work item has surface and binder course only, as dialog 210 leaves the codes then.
        m_list.m_Codes.code[NIV_TRAGSCHICHT2] = 0;
    }
    void Read(std::initializer_list<const char*> names)
    {
        // Clearing first lets a test call Read again without keeping earlier files. Group runs
        // once, after the last file, because it has to see the stations of all files together.
        m_list.Clear();
        for (const char* name : names)
            ASSERT_TRUE(m_list.ReadFile((std::string(KORVALIN_D66_DIR) + "/" + name).c_str())) << name;
        m_list.Group();
    }
    // The fixed time stamp lets a test compare aufgestellt_am exactly.
    NivImportResult Import() { return StoreNivellement(m_db, m_work.Bauleistung_ID, m_list, 123456); }

    d66Liste m_list;
};

TEST_F(NivellementImportTest, ASheetWithOneMeasurementPerStationAndPosition)
{
    Read({"two-positions.d66"});
    ASSERT_EQ(Import(), NivImportResult::Stored);
    const std::vector<CAufmassblatt> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    const CAufmassblatt& sheet = sheets[0];
    EXPECT_EQ(sheet.LfdNr, 1);
    EXPECT_EQ(std::vector<int>(sheet.MessType, sheet.MessType + 5), (std::vector<int>{1, 3, 0, 0, 0}));
    EXPECT_FLOAT_EQ(sheet.Station_Anfang, 1.1f);
    EXPECT_FLOAT_EQ(sheet.Station_Ende, 1.2f);
    EXPECT_EQ(sheet.aufgestellt_am, 123456);
    EXPECT_EQ(sheet.Ort, m_db.GetOrtText());
    // The import leaves the new sheet as the gateway's current one.
    EXPECT_EQ(m_db.m_AB_ID, sheet.Aufmassblatt_ID);
    const std::vector<CMessung> ms = Measurements(sheet.Aufmassblatt_ID);
    ASSERT_EQ(ms.size(), 4u);
    const char* lanes[] = {"li", "re", "li", "re"};
    // Two stations with two positions each: i = 0 and 1 are li and re at 1.1, i = 2 and 3 are li
    // and re at 1.2. Numbers run on across stations, and the offset from the axis is negative on
    // the left.
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(ms[i].LfdNr, float(i + 1));
        EXPECT_EQ(ms[i].LZA, lanes[i]);
        EXPECT_FLOAT_EQ(ms[i].Station, i < 2 ? 1.1f : 1.2f);
        EXPECT_FLOAT_EQ(ms[i].Schicht[0], 4.0f);
        EXPECT_FLOAT_EQ(ms[i].Schicht[1], i < 2 ? 14.5f : 14.5f);
        EXPECT_EQ(ms[i].LageZurAchse, i % 2 ? 3500 : -3500);
    }
    EXPECT_TRUE(m_db.m_bModified);
}

TEST_F(NivellementImportTest, TwoFilesReadTogetherMakeOneSheet)
{
    Read({"two-positions.d66", "second-file.d66"});
    ASSERT_EQ(Import(), NivImportResult::Stored);
    const std::vector<CAufmassblatt> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    // The second file moves the end from 1.2 to 1.3 and adds two measurements to the four of the
    // first.
    EXPECT_FLOAT_EQ(sheets[0].Station_Ende, 1.3f);
    EXPECT_EQ(Measurements(sheets[0].Aufmassblatt_ID).size(), 6u);
}

TEST_F(NivellementImportTest, ATwoItemSchemeWithFourPositionsStoresTheOuterLeftAndTheThirdAsRight)
{
    Read({"four-positions.d66"});
    ASSERT_EQ(Import(), NivImportResult::Stored);
    const std::vector<CMessung> ms = Measurements(Sheets()[0].Aufmassblatt_ID);
    // With two lanes only two of the four positions are stored, and they are numbered 1 and 2
    // without a gap.
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_EQ(ms[0].LZA, "li");
    EXPECT_EQ(ms[1].LZA, "re");
    EXPECT_EQ(ms[1].LageZurAchse, 1000);
    EXPECT_FLOAT_EQ(ms[1].LfdNr, 2.0f);
}

TEST_F(NivellementImportTest, TheNewSheetTakesItsPlaceByStationAndTheLaterSheetsMoveUp)
{
    // Stored as sheet 1 with points 1 to 3. The import starts at 1.1, before this sheet's 1.5, so
    // it takes first place and this sheet becomes number 2.
    const LONG later = AddSheet(1.5f, 1.9f, {1.5f, 1.6f, 1.7f}, 1.0f);
    Read({"two-positions.d66"});
    ASSERT_EQ(Import(), NivImportResult::Stored);
    const std::vector<CAufmassblatt> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_FLOAT_EQ(sheets[0].Station_Anfang, 1.1f);
    EXPECT_EQ(sheets[1].Aufmassblatt_ID, later);
    EXPECT_EQ(sheets[1].LfdNr, 2);
    // The gateway gives a sheet without points the numbers after all others.
    const std::vector<CMessung> kept = Measurements(later);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_FLOAT_EQ(kept[0].LfdNr, 1.0f);
    EXPECT_FLOAT_EQ(kept[0].Station, 1.5f);
    const std::vector<CMessung> added = Measurements(sheets[0].Aufmassblatt_ID);
    ASSERT_EQ(added.size(), 4u);
    // Sheet order and point numbers part here: the first sheet holds points 4 to 7, the second
    // keeps 1 to 3.
    EXPECT_FLOAT_EQ(added[0].LfdNr, 4.0f);
    EXPECT_FLOAT_EQ(added[3].LfdNr, 7.0f);
}

// from and to are the range of the sheet already stored; file is what gets imported against it.
struct OverlapCase {
    const char* name;
    float from, to;
    const char* file;
    bool refused;

    friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
};
// WithParamInterface and not TestWithParam, which would bring in a second ::testing::Test base
// beside the fixture's own.
class NivellementOverlap : public NivellementImportTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(NivellementOverlap, ARangeThatAnExistingSheetTakesIsRefusedAndNothingChanges)
{
    const OverlapCase& c = GetParam();
    AddSheet(c.from, c.to, {c.from}, 1.0f);
    Read({c.file});
    // Taken after AddSheet, so the dump holds the existing sheet too.
    const std::string before = DumpProjectTables(m_db);
    if (c.refused) {
        // The list keeps stations in millimetres, so 1100000 / 1e6 prints as km 1.100. The 1 is
        // the number of the existing sheet.
        CString text;
        text.Format("Der Stationsbereich km %.3f - %.3f ist von:\nAufmaßblatt %d Stationen km %.3f - %.3f belegt",
                    m_list.m_nStart / 1e6, m_list.m_nEnd / 1e6, 1, double(c.from), double(c.to));
        ExpectMessageBox(text, IDOK, MB_ICONWARNING);
        EXPECT_EQ(Import(), NivImportResult::Overlap);
        EXPECT_EQ(DumpProjectTables(m_db), before);
    } else {
        EXPECT_EQ(Import(), NivImportResult::Stored);
        EXPECT_EQ(Sheets().size(), 2u);
    }
}

// The import runs from 1.1 to 1.2 in the first three cases. Touching ends are not treated alike:
// an import ending at 1.2, where a sheet starts, is refused, but one starting at 1.1, where a
// sheet ends, is stored.
INSTANTIATE_TEST_SUITE_P(Table, NivellementOverlap,
                         ::testing::Values(OverlapCase{"startInside", 1.0f, 1.15f, "two-positions.d66", true},
                                           OverlapCase{"endAtItsStart", 1.2f, 1.5f, "two-positions.d66", true},
                                           OverlapCase{"startAtItsEnd", 1.0f, 1.1f, "two-positions.d66", false},
                                           OverlapCase{"enclosing", 1.3f, 1.5f, "enclosing.d66", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NivellementImportTest, FilesWhollyOutsideTheWorkItemWarnAndWriteNothing)
{
    Read({"outside.d66"});
    const std::string before = DumpProjectTables(m_db);
    // A single station gives the same start and end. The warning names the work item's own range,
    // 1.000 to 2.000 from SetUp.
    ExpectMessageBox("Der Stationsbereich km 5.100 - 5.100 der Dateien liegt außerhalb der Bauleistung (km 1.000 - "
                     "2.000).",
                     IDOK, MB_ICONWARNING);
    EXPECT_EQ(Import(), NivImportResult::OutsideRange);
    EXPECT_EQ(DumpProjectTables(m_db), before);
}

TEST_F(NivellementImportTest, BehindAnUnmeasuredPointTheLaterSheetsPointsMoveUpToMakeRoom)
{
    AddUnmeasuredPoint(1.0f, 1.0f);
    // Points 2 to 4 stand behind the unmeasured point 1. The new sheet takes numbers 1 to 4, so
    // these move up by three to 5, 6 and 7.
    const LONG later = AddSheet(1.5f, 1.9f, {1.5f, 1.6f, 1.7f}, 2.0f);
    Read({"two-positions.d66"});
    ASSERT_EQ(Import(), NivImportResult::Stored);
    const std::vector<CMessung> moved = Measurements(later);
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_FLOAT_EQ(moved[0].LfdNr, 5.0f);
    // Still 1.5 under the new number: point and measurement moved together.
    EXPECT_FLOAT_EQ(moved[0].Station, 1.5f);
    EXPECT_FLOAT_EQ(moved[2].LfdNr, 7.0f);
    const std::vector<CMessung> added = Measurements(Sheets()[0].Aufmassblatt_ID);
    ASSERT_EQ(added.size(), 4u);
    EXPECT_FLOAT_EQ(added[0].LfdNr, 1.0f);
    EXPECT_FLOAT_EQ(added[3].LfdNr, 4.0f);
    EXPECT_FLOAT_EQ(added[3].Station, 1.2f);
}

TEST_F(NivellementImportTest, AFailedWriteAnywhereUndoesTheSheetItsNumbersAndTheRenumbering)
{
    // The unmeasured point makes the reservation move the later points, so its writes can fail too.
    AddUnmeasuredPoint(1.0f, 1.0f);
    AddSheet(1.5f, 1.9f, {1.5f, 1.6f, 1.7f}, 2.0f);
    Read({"two-positions.d66"});
    const std::string before = DumpProjectTables(m_db);
    // The writes of a whole import, counted on a copy of the file.
    m_db.Close();
    const std::string copy = m_fresh.Path() + ".count";
    std::filesystem::copy_file(m_fresh.Path(), copy);
    int writes = 0;
    {
        // The inner block closes the copy before the file is removed.
        CDb count;
        ASSERT_TRUE(count.Open(copy.c_str(), ""));
        // A number that is never reached: writes are counted but none fails. The count is read
        // before 0 switches the hook off.
        korvalin::dao::FailNthRowWrite(1 << 30);
        ASSERT_EQ(StoreNivellement(count, m_work.Bauleistung_ID, m_list, 123456), NivImportResult::Stored);
        writes = korvalin::dao::RowWritesCounted();
        korvalin::dao::FailNthRowWrite(0);
    }
    std::filesystem::remove(copy);
    ASSERT_TRUE(m_db.Open(m_fresh.Path().c_str(), ""));
    // Guards the loop below, which would pass without testing anything if no writes were counted.
    ASSERT_GT(writes, 10);
    // Fails the first write, then the second, up to the last. Each round relies on the one before
    // having been undone completely, as all start from the same dump and the same list.
    for (int failing = 1; failing <= writes; ++failing) {
        ExpectMessageBox(DaoErrorBox(3026).c_str(), IDOK);
        korvalin::dao::FailNthRowWrite(failing);
        EXPECT_EQ(Import(), NivImportResult::Failed) << failing;
        // Switched off before the dump and the next round, so that only the import under test
        // meets the failure.
        korvalin::dao::FailNthRowWrite(0);
        EXPECT_EQ(DumpProjectTables(m_db), before) << failing;
        EXPECT_EQ(m_db.m_AB_ID, -1);
    }
}

} // namespace
} // namespace korvalin::test
