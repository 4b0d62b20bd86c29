/*
 * Checks the import of gauge readings from MIT files into a work item. The file is read, filtered
 * by place and prepared; then MitImport writes one sheet per place with its measurements, giving
 * layer codes to slots and lanes to scheme names. The tests cover running numbers across sheets,
 * widening of the station range, and that a place is written completely or not at all. The points
 * of the work item must be loaded before the import runs, as the new numbers follow on from them.
 */
#include "exchange/GaugeImport.h"
#include "exchange/MitFile.h"
#include "tests/exchange/ImportFixture.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace korvalin::test {
namespace {

using namespace korvalin::mit;

class GaugeImportTest : public ImportTest {
protected:
    // An empty place keeps the readings of all places; a given one leaves only its own.
    CArrayMITPkt Points(const char* name, const char* place = "")
    {
        MitReadResult r = ReadMitFile(ReadFileBytes(std::string(KORVALIN_MIT_DIR) + "/" + name));
        EXPECT_TRUE(r.valid) << name;
        FilterByOrt(r.points, place);
        return r.points;
    }
    bool Import(const char* name, const char* place = "")
    {
        CArrayMITPkt points = Points(name, place);
        EXPECT_TRUE(PrepareMitPoints(points));
        // Loads the measuring points before the run, as the import numbers its own in relation to
        // them.
        m_db.LoadMesspunkte(m_work.Bauleistung_ID, TRUE);
        // The import works on m_work itself, so a widened station range shows there as well as in
        // the stored record.
        MitImport import(m_db, m_work);
        return import.Run(points);
    }
    // Gathers the five slot types in one vector, so that a single comparison checks them and
    // prints them all on failure.
    static std::vector<int> Types(const CAufmassblatt& sheet)
    {
        return {sheet.MessType[0], sheet.MessType[1], sheet.MessType[2], sheet.MessType[3], sheet.MessType[4]};
    }
};

TEST_F(GaugeImportTest, TwoCodesFillTwoSlotsAndARepeatedCodeKeepsTheLaterDepthWithANote)
{
    ASSERT_TRUE(Import("two-slots.mit"));
    const std::vector<CAufmassblatt> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    const CAufmassblatt& sheet = sheets[0];
    EXPECT_EQ(Types(sheet), (std::vector<int>{1, 3, 0, 0, 0}));
    EXPECT_EQ(sheet.Ort, "Nord");
    EXPECT_EQ(sheet.LfdNr, 1);
    // The sheet's range is taken from its readings, 1.1 to 1.2, not from the work item.
    EXPECT_FLOAT_EQ(sheet.Station_Anfang, 1.1f);
    EXPECT_FLOAT_EQ(sheet.Station_Ende, 1.2f);
    EXPECT_EQ(sheet.Bemerkungen, "MIT Import Nord P1");
    EXPECT_GT(sheet.aufgestellt_am, 0);
    const std::vector<CMessung> ms = Measurements(sheet.Aufmassblatt_ID);
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_FLOAT_EQ(ms[0].LfdNr, 1.0f);
    EXPECT_FLOAT_EQ(ms[0].Station, 1.1f);
    EXPECT_EQ(ms[0].LZA, "li");
    EXPECT_FLOAT_EQ(ms[0].Schicht[0], 4.0f);
    EXPECT_FLOAT_EQ(ms[0].Schicht[1], 12.0f);
    EXPECT_EQ(ms[0].Bemerkungen, "");
    EXPECT_FLOAT_EQ(ms[1].LfdNr, 2.0f);
    EXPECT_EQ(ms[1].LZA, "re");
    EXPECT_FLOAT_EQ(ms[1].Schicht[0], 4.2f);
    // Two readings share station, lane and code. The later 4.2 is kept as the depth, and the
    // earlier 4.0 survives only in this remark.
    EXPECT_EQ(ms[1].Bemerkungen, "?? 4.0");
    EXPECT_TRUE(m_db.m_bModified);
}

struct SlotCase {
    const char* file;
    // The binder ID written to the work item before the import; 0 stands for a work item without a
    // binder course.
    SHORT binder;
    std::vector<int> types;
    size_t measurements;
    const char* remark;

    friend void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.file; }
};

// Joins the database fixture with the parameter interface, so each table row runs on a fresh
// set-up of its own.
class GaugeSlots : public GaugeImportTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(GaugeSlots, TheSheetsSlotsAndMeasurementsFollowTheCodesAndLanes)
{
    const SlotCase& c = GetParam();
    // The binder decides which slots may be filled, so it is changed in m_work and in the table
    // before the import starts.
    m_work.Binderschicht_ID = c.binder;
    ASSERT_TRUE(m_db.UpdateBauleistung(m_work));
    ASSERT_TRUE(Import(c.file));
    const std::vector<CAufmassblatt> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(Types(sheets[0]), c.types);
    EXPECT_EQ(Measurements(sheets[0].Aufmassblatt_ID).size(), c.measurements);
    EXPECT_EQ(sheets[0].Bemerkungen, c.remark);
}

// Without a binder, slot 1 stays 0 and the deeper codes go to slots 2 and 3; with one, slot 1 is
// filled first.
INSTANTIATE_TEST_SUITE_P(
    Table, GaugeSlots,
    ::testing::Values(
        // The empty lane counts for slots, range and remark only.
        SlotCase{"empty-lane.mit", 1, {1, 8, 0, 0, 0}, 1, "MIT Import Nord P1 P2"},
        SlotCase{"no-binder.mit", 0, {1, 0, 8, 9, 0}, 1, "MIT Import Nord P1"},
        SlotCase{"bt-last.mit", 1, {1, 10, 0, 0, 0}, 1, "MIT Import Nord P1"},
        // Two lanes the scheme lacks, at one station: one measurement.
        SlotCase{"unknown-lanes.mit", 1, {1, 0, 0, 0, 0}, 1, "MIT Import Nord P1"},
        SlotCase{"lane-blank.mit", 1, {1, 3, 0, 0, 0}, 1, "MIT Import Nord P1"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in a parameter name, so
        // "no-binder.mit" becomes "nobinder".
        std::string name = info.param.file;
        name.erase(name.find('.'));
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

TEST_F(GaugeImportTest, ALaneWithBlanksOnLineOneIsMappedAndMergedWithTheLaterReading)
{
    ASSERT_TRUE(Import("lane-blank.mit"));
    const std::vector<CMessung> ms = Measurements(Sheets()[0].Aufmassblatt_ID);
    // The blanks around the lane must not matter: both readings land in one record, each depth in
    // its own slot.
    ASSERT_EQ(ms.size(), 1u);
    EXPECT_EQ(ms[0].LZA, "li");
    EXPECT_FLOAT_EQ(ms[0].Schicht[0], 4.0f);
    EXPECT_FLOAT_EQ(ms[0].Schicht[1], 12.0f);
}

TEST_F(GaugeImportTest, ABlankMiddleLineMakesNoSheetAndDoesNotWidenTheWorkItem)
{
    ASSERT_TRUE(Import("blank-middle.mit"));
    const std::vector<CAufmassblatt> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_FLOAT_EQ(sheets[0].Station_Anfang, 1.1f);
    // The range is still the 1.0 to 2.0 it was before, so the blank line was not taken for a
    // reading at station 0.
    EXPECT_FLOAT_EQ(StoredWork().Station_Anfang, 1.0f);
    EXPECT_FLOAT_EQ(StoredWork().Station_Ende, 2.0f);
}

TEST_F(GaugeImportTest, ReadingsOutsideTheRangeWidenItOnceAfterAllPlacesOneSheetEach)
{
    // One message for both places: the new limits 0.5 and 2.5 km appear as "0 + 500" and "2 +
    // 500". It is announced before the import because the box opens during the run.
    ExpectMessageBox("Die Stationierung der Bauleistung wurde auf 0 + 500 - 2 + 500 angepasst\n", IDOK, MB_OK);
    ASSERT_TRUE(Import("widen.mit"));
    const std::vector<CAufmassblatt> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].Ort, "Nord");
    EXPECT_EQ(sheets[1].Ort, "Süd");
    EXPECT_EQ(sheets[1].LfdNr, 2);
    EXPECT_FLOAT_EQ(StoredWork().Station_Anfang, 0.5f);
    EXPECT_FLOAT_EQ(StoredWork().Station_Ende, 2.5f);
    EXPECT_FLOAT_EQ(m_work.Station_Anfang, 0.5f);
    // Running numbers go on across the places.
    EXPECT_FLOAT_EQ(Measurements(sheets[1].Aufmassblatt_ID)[0].LfdNr, 2.0f);
}

TEST_F(GaugeImportTest, AChosenPlaceImportsThatPlaceOnly)
{
    ASSERT_TRUE(Import("two-places.mit", "Süd"));
    const std::vector<CAufmassblatt> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].Ort, "Süd");
}

TEST_F(GaugeImportTest, TheNewSheetsPointsFollowThoseOfTheSheetsBeforeIt)
{
    // The existing sheet holds points 1 to 3 at higher stations than the imported ones. The new
    // points still get 4 and 5, since the order follows the sheets and not the stations.
    const LONG earlier = AddSheet(1.5f, 1.9f, {1.5f, 1.6f, 1.7f}, 1.0f);
    ASSERT_TRUE(Import("two-slots.mit"));
    const std::vector<CMessung> kept = Measurements(earlier);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_FLOAT_EQ(kept[0].LfdNr, 1.0f);
    EXPECT_FLOAT_EQ(kept[0].Station, 1.5f);
    EXPECT_FLOAT_EQ(kept[2].LfdNr, 3.0f);
    EXPECT_FLOAT_EQ(kept[2].Station, 1.7f);
    const std::vector<CAufmassblatt> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1].Ort, "Nord");
    const std::vector<CMessung> ms = Measurements(sheets[1].Aufmassblatt_ID);
    ASSERT_EQ(ms.size(), 2u);
    EXPECT_FLOAT_EQ(ms[0].LfdNr, 4.0f);
    EXPECT_FLOAT_EQ(ms[1].LfdNr, 5.0f);
    EXPECT_FLOAT_EQ(ms[1].Station, 1.2f);
}

TEST_F(GaugeImportTest, AFailedWriteOfAPlaceKeepsNothingOfItAndTheEarlierPlacesStay)
{
    // The unmeasured point makes the reservation move the other sheet's points, so its writes can fail too.
    AddUnmeasuredPoint(1.0f, 1.0f);
    const LONG other = AddSheet(1.5f, 1.9f, {1.5f, 1.6f, 1.7f}, 2.0f);
    // A dump of the project tables, taken before any attempt, is what each failed import must
    // leave behind.
    const std::string before = DumpProjectTables(m_db);
    // Imports into whichever database it is given, on a copy of m_work, so no attempt passes a
    // changed work item on to the next.
    auto importNord = [&](CDb& db) {
        CArrayMITPkt points = Points("two-places.mit", "Nord");
        PrepareMitPoints(points);
        db.LoadMesspunkte(m_work.Bauleistung_ID, TRUE);
        CBauleistung work = m_work;
        return MitImport(db, work).Run(points);
    };
    // The writes of one place, counted on a copy of the file.
    m_db.Close();
    // The file is copied while the database is closed, so the copy starts from the same state as
    // the original and needs the same number of writes.
    const std::string copy = m_fresh.Path() + ".count";
    std::filesystem::copy_file(m_fresh.Path(), copy);
    int writes = 0;
    {
        CDb count;
        ASSERT_TRUE(count.Open(copy.c_str(), ""));
        // A limit far beyond any real number of writes: nothing fails, but the writes are counted.
        // The count is read before the call with 0 ends the counting.
        korvalin::dao::FailNthRowWrite(1 << 30);
        ASSERT_TRUE(importNord(count));
        writes = korvalin::dao::RowWritesCounted();
        korvalin::dao::FailNthRowWrite(0);
    }
    std::filesystem::remove(copy);
    ASSERT_TRUE(m_db.Open(m_fresh.Path().c_str(), ""));
    // Makes sure the loop below has several points of failure to go through.
    ASSERT_GT(writes, 5);
    // Lets each write fail once in turn, from the first to the last. After each attempt the dump
    // must match, which also gives the next round the same starting point.
    for (int failing = 1; failing <= writes; ++failing) {
        ExpectMessageBox(DaoErrorBox(3026).c_str(), IDOK);
        korvalin::dao::FailNthRowWrite(failing);
        EXPECT_FALSE(importNord(m_db)) << failing;
        korvalin::dao::FailNthRowWrite(0);
        EXPECT_EQ(DumpProjectTables(m_db), before) << failing;
    }
    // The second place of a two-place import fails at its first write: the first stays.
    korvalin::dao::FailNthRowWrite(writes + 1);
    ExpectMessageBox(DaoErrorBox(3026).c_str(), IDOK);
    EXPECT_FALSE(Import("two-places.mit"));
    korvalin::dao::FailNthRowWrite(0);
    const std::vector<CAufmassblatt> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[1].Ort, "Nord");
    EXPECT_EQ(Measurements(sheets[1].Aufmassblatt_ID).size(), 2u);
    // Its measurements took the numbers in front of the other sheet's, which moved up.
    EXPECT_FLOAT_EQ(Measurements(other)[0].LfdNr, 3.0f);
}

TEST_F(GaugeImportTest, AssemblingFindsMeasurementsByStationAndLaneAsALinearSearchWould)
{
    // Many stations and lanes in an order that mixes them.
    CArrayMITPkt points;
    // 37 and 100 share no factor, so stations repeat only every 100 readings, while lanes repeat
    // every 3. Together they give 300 different pairs of station and lane, hence the 300
    // measurements expected at the end.
    for (int i = 0; i < 300; ++i) {
        CMITPunkt p;
        p.Ort = "O";
        p.Position.Format("1 km%d m", (i * 37) % 100);
        p.Feld7 = (i % 3 == 0) ? "L" : (i % 3 == 1 ? "M" : "R");
        p.Schicht = (i % 2) ? "D" : "B";
        p.Tiefe = float(i);
        // Each reading starts out selected, so the 0 checked below shows that the mark was taken
        // off on the way.
        p.Auswahl = 1;
        points.Add(p);
    }
    PrepareMitPoints(points);
    CBauleistung work = m_work;
    bool widened = false;
    const MitPlace place = AssembleMitPlace(points, "O", work, widened);
    for (int i = 0; i < points.GetCount(); ++i) {
        const CMITPunkt& p = *points.GetAt(i);
        CMessung found;
        // The lookup uses the lane text as it stands in the points after both calls, which is the
        // name the measurement carries.
        ASSERT_TRUE(place.measurements.FindByStationAndName(p.GetStationKm(), p.Feld7, found));
        // The last reading of the station, lane and code wins.
        int last = i;
        for (int j = i + 1; j < points.GetCount(); ++j)
            if (points.GetAt(j)->Position == p.Position && points.GetAt(j)->Feld7 == p.Feld7 &&
                points.GetAt(j)->Schicht == p.Schicht)
                last = j;
        // The slot is looked up through the layer mask, as which code gets which slot is decided
        // during assembling.
        EXPECT_FLOAT_EQ(found.Schicht[place.slots.IndexOf(p.SchichtMaske)], points.GetAt(last)->Tiefe);
        EXPECT_EQ(p.Auswahl, 0);
    }
    EXPECT_EQ(place.measurements.GetCount(), 300);
}

} // namespace
} // namespace korvalin::test
