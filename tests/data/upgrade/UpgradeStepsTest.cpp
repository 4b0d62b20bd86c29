// What the data steps of the upgrade do to the rows of older files: the
// stations of billing areas, the TP D flags, measuring methods, places and
// defaults, the mix-type texts and layer bits of sheets, the merge of the
// sheets of one work item, the client variant, counter-poles, and the
// built-in ZTV Asphalt rule sets with their duplicates and normalisation.
#include "data/upgrade/BuiltInRuleSets.h"
#include "data/tables/CTable_AbrBer.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Gegenpol.h"
#include "data/tables/CTable_Messmethode.h"
#include "data/tables/CTable_Messung.h"
#include "data/tables/CTable_Ort.h"
#include "data/tables/CTable_Standard.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/tables/CTable_ZTVT.h"
#include "data/tables/CTable_Version.h"
#include "data/upgrade/UpdateRows.h"
#include "data/upgrade/CUpdate03.h"
#include "tests/data/FreshDatabase.h"
#include "tests/data/LegacyDatabase.h"
#include "tests/data/UpgradeHelpers.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using korvalin::BuiltInZtva;
using korvalin::BuiltInZtvaRecord;
using korvalin::test::AddBaseRows;
using korvalin::test::DaoErrorText;
using korvalin::test::ExpectMessageBox;
using korvalin::test::ExpectQuestion;
using korvalin::test::FreshDatabase;
using korvalin::test::LegacyDatabase;
using korvalin::test::OpenAndClose;
using korvalin::test::ReadAll;
using korvalin::test::ReadFileBytes;
using korvalin::test::RowOf;
using korvalin::test::Upgrade;

using IdText = std::pair<int, std::string>;

// The upgraded file, opened for reading its rows.
class Upgraded {
public:
    // TRUE asks DAO for exclusive access, so the file must not be open anywhere else at this
    // moment.
    explicit Upgraded(const std::string& path) { m_database.Open(path.c_str(), TRUE); }
    CDaoDatabase& Db() { return m_database; }

    // Keyed by id, so a test can pick a row with at(id) whatever order the table returns. Two rows
    // with the same id would collapse into the later one, so the size of the map counts distinct
    // ids, not rows.
    std::map<int, ZTVA_Data> Ztva()
    {
        std::map<int, ZTVA_Data> rows;
        // The lambda returns m_Data by value, because a deduced lambda return type drops the
        // reference. Each row is therefore a copy that does not change when the recordset moves to
        // the next record.
        for (const ZTVA_Data& row :
             ReadAll<CTable_ZTVA>(m_database, [](CTable_ZTVA& t) { return t.m_Data; }))
            rows[row.ZTV_Asphalt_ID] = row;
        return rows;
    }
    std::map<int, ZTVT_Data> Ztvt()
    {
        std::map<int, ZTVT_Data> rows;
        for (const ZTVT_Data& row : ReadAll<CTable_ZTVT>(m_database, [](CTable_ZTVT& t) { return t.m_Data; }))
            rows[row.ZTVT_ID] = row;
        return rows;
    }
    std::map<LONG, Bauleistung_Data> WorkItems()
    {
        std::map<LONG, Bauleistung_Data> rows;
        for (const Bauleistung_Data& row :
             ReadAll<CTable_Bauleistung>(m_database, [](CTable_Bauleistung& t) { return t.m_Data; }))
            rows[row.Bauleistung_ID] = row;
        return rows;
    }
    std::map<LONG, CAufmassblatt> Sheets()
    {
        std::map<LONG, CAufmassblatt> rows;
        for (const CAufmassblatt& row :
             ReadAll<CTable_Aufmassblatt>(m_database, [](CTable_Aufmassblatt& t) { return t.m_Data; }))
            rows[row.Aufmassblatt_ID] = row;
        return rows;
    }
    // The measurements of one sheet by running number.
    std::map<float, Messung_Data> Measurements(LONG sheet)
    {
        std::map<float, Messung_Data> rows;
        // The whole table is read and filtered here. The running number is a float key, and a
        // lookup such as at(2.0f) works because small whole numbers are exact in a float; a
        // fractional number would need the very same float to be found.
        for (const Messung_Data& row : ReadAll<CTable_Messung>(m_database, [](CTable_Messung& t) { return t.m_Data; }))
            if (row.Aufmassblatt_ID == sheet)
                rows[row.LfdNr] = row;
        return rows;
    }
    // A list instead of a map: it keeps the reading order and any repeated id, so comparing it
    // with the expected list also catches a method that was added twice.
    std::vector<IdText> Methods()
    {
        return ReadAll<CTable_Messmethode>(
            m_database, [](CTable_Messmethode& t) { return IdText(t.Messmethode_ID, t.Messmethode.Str()); });
    }

private:
    CDaoDatabase m_database;
};

// A vector instead of the raw array lets one EXPECT_EQ compare all the layers and print both sides
// when they differ.
std::vector<int> MessTypes(const CAufmassblatt& sheet)
{
    return std::vector<int>(std::begin(sheet.MessType), std::end(sheet.MessType));
}

// Starting at 1.0 lets the steps build on each other. The expected rows are the end state after
// the last step, so a change in one step can show up in a check that is labelled with another.
TEST(UpgradeStepsTest, FromOneZeroEveryDataStepFillsItsColumns)
{
    LegacyDatabase fixture(10, "1.0");
    AddBaseRows(fixture, 10);
    // The area names its limits by running number, and the upgrade must turn them into stations.
    // Number 1 is found and gives 0.25; number 7 is not, and the end falls back to 0.
    fixture.Insert("Abrechnungsbereich", {{"Bauleistung_ID", int64_t(1)}, {"AbrBer_ID", int64_t(0)},
                                          {"LfdNr_von", 1.0}, {"LfdNr_bis", 7.0}});
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded file(fixture.Path());

    // 1.2: the point 1 has station 0.25; there is no point 7.
    const auto areas = ReadAll<CTable_AbrBer>(
        file.Db(), [](CTable_AbrBer& t) { return std::make_pair(t.Station_Anfang, t.Station_Ende); });
    ASSERT_EQ(areas.size(), 1u);
    // Comparing floats for equality works because 0.25 has an exact binary form, as have the
    // readings used in the merge tests, such as 4.25 or 8.5.
    EXPECT_EQ(areas[0], std::make_pair(0.25f, 0.0f));

    // 1.4 marks the user's rules, 2.2 adds TP D-StB 12 with the next id.
    const auto rules = ReadAll<CTable_TPD>(file.Db(), [](CTable_TPD& t) {
        // The flag is compared with 0 because a set yes/no column is stored as -1, not 1.
        return std::make_tuple(int(t.TPD_ID), t.Vorschrift.Str(), t.eigene_Def != 0);
    });
    EXPECT_EQ(rules, (std::vector<std::tuple<int, std::string, bool>>{
                         {0, "TPD - StB 89", false}, {1, "Eigene TPD", true}, {2, "TP D-StB 12", false}}));

    // 1.5, 2.1 and 4.0 add the measuring methods; the work item takes the first.
    EXPECT_EQ(file.Methods(), (std::vector<IdText>{{0, "elektromagnetisch"},
                                                   {1, "Wirbelstromverfahren"},
                                                   {2, "Puls-Induktionsverfahren"},
                                                   {3, "Nivellement"}}));
    const auto places = ReadAll<CTable_Ort>(file.Db(), [](CTable_Ort& t) { return IdText(t.Ort_ID, t.Ort.Str()); });
    EXPECT_EQ(places, (std::vector<IdText>{{0, CUpdate03::kDefaultOrt}}));
    const auto defaults = ReadAll<CTable_Standard>(file.Db(), [](CTable_Standard& t) { return t.m_Data; });
    ASSERT_EQ(defaults.size(), 1u);
    EXPECT_EQ(defaults[0].Waehrungs_ID, 1);
    EXPECT_EQ(defaults[0].OrtAuswertung_ID, 0);

    // 2.3: the single base course becomes base course 2.
    const Bauleistung_Data item = file.WorkItems().at(1);
    EXPECT_EQ(item.Messmethode_ID, 0);
    EXPECT_EQ(item.Tragschicht2_ID, 3);
    EXPECT_EQ(item.Soll_Tragschicht2, 14.0f);
    EXPECT_EQ(item.AD_Tragschicht2, 1.5f);
    EXPECT_EQ(item.Tragschicht_ID, 0);
    EXPECT_EQ(item.Soll_Tragschicht, 0.0f);
    // The move clears the id and the Soll value of the first base course but not this column: 1.5
    // stands in both places afterwards.
    EXPECT_EQ(item.AD_Tragschicht, 1.5f);
    EXPECT_EQ(item.BlOld, 1);
    EXPECT_FALSE(item.RautiefeOK);

    const auto measurements = file.Measurements(1);
    ASSERT_EQ(measurements.size(), 1u);
    EXPECT_EQ(measurements.at(1.0f).Schicht[0], 4.5f);
    EXPECT_EQ(measurements.at(1.0f).LageZurAchse, LAGE_ZUR_ACHSE_NONE);

    // 4.0: the ten counter-poles from id 1 on.
    const auto poles =
        ReadAll<CTable_Gegenpol>(file.Db(), [](CTable_Gegenpol& t) { return IdText(t.Gegenpol_ID, t.Gegenpol.Str()); });
    ASSERT_EQ(poles.size(), 10u);
    EXPECT_EQ(poles.front(), IdText(1, "AL 30x50"));
    EXPECT_EQ(poles.back(), IdText(10, "ST RO 30"));
}

TEST(UpgradeStepsTest, UpgradedAndFreshFilesHoldTheSameRuleSets)
{
    LegacyDatabase fixture(10, "1.0");
    AddBaseRows(fixture, 10);
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded upgraded(fixture.Path());
    FreshDatabase fresh;
    // The fresh file has to be closed before Upgraded opens it exclusively by its path.
    fresh.Close();
    Upgraded created(fresh.Path());

    const auto ztva = upgraded.Ztva();
    EXPECT_EQ(ztva.size(), 10u);
    // Comparing the maps checks ids and contents together. A built-in rule set must end up with
    // the same id and the same values in an old file as in a new one, so a change to the built-in
    // data has to reach both.
    EXPECT_EQ(ztva, created.Ztva());
    EXPECT_EQ(upgraded.Ztvt(), created.Ztvt());
    // StB 07 links to ZTVT - StB 95, the superstructure rule sets to its Asphaltoberbau sibling.
    const auto ztvt = upgraded.Ztvt();
    // ASSERT stops the test here when a row is missing; the at() calls below would otherwise throw
    // std::out_of_range.
    ASSERT_EQ(ztvt.size(), 2u);
    EXPECT_EQ(ztvt.at(0).Vorschrift, "ZTVT - StB 95 (Asphaltoberbau)");
    EXPECT_EQ(ztvt.at(1).Vorschrift, "ZTVT - StB 95");
    EXPECT_EQ(ztva.at(0).Vorschrift, "ZTV Asphalt - StB 07");
    EXPECT_EQ(ztva.at(0).def_ZTVT_ID, 1);
    EXPECT_EQ(ztva.at(2).Vorschrift, "ZTV Asphalt - StB 07 (Vollgeb. Oberbau)");
    EXPECT_EQ(ztva.at(2).def_ZTVT_ID, 0);
    EXPECT_EQ(ztva.at(3).Vorschrift, "ZTV Asphalt - StB 07 / 13");
    EXPECT_EQ(ztva.at(5).Vorschrift, "ZTV LW 16");
    EXPECT_EQ(ztva.at(6).Vorschrift, "ZTV BEA");
    // The 4.3 normalisation has reset the StB 26 options; the superstructure bit stays.
    const ZTVA_Data& vollgeb = ztva.at(8);
    EXPECT_EQ(vollgeb.Vorschrift, "ZTV Asphalt - StB 26, Teil 1 (Vollgeb. Oberbau)");
    EXPECT_EQ(vollgeb.OptZTVA_2026, 0);
    EXPECT_EQ(vollgeb.Option1, 1);
    // The superstructure row has 3.0 here, while the plain "Teil 1" row has 2.5 in the test that
    // starts from 3.9.
    EXPECT_EQ(vollgeb.CM_KL_TS, 3.0f);
    EXPECT_EQ(vollgeb.CM_KL_DS_TS, 0.0f);
    EXPECT_EQ(ztva.at(9).ED_DS_PA, 15.0f);
}

TEST(UpgradeStepsTest, FromOneEightMixTypeCodesBecomeTextsAndLayerBits)
{
    LegacyDatabase fixture(18, "1.8");
    AddBaseRows(fixture, 18);
    // Work item 2 has a Rautiefe and work item 3 leaves it out. The pair shows that RautiefeOK is
    // derived from whether the old file held a value.
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(2)}, {"Rautiefe", int64_t(3)}});
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(3)}});
    fixture.Insert("Aufmassblatt", {{"Aufmassblatt_ID", int64_t(2)}, {"Bauleistung_ID", int64_t(2)},
                                    {"Teilleistung1_ID", int64_t(2)}, {"Teilleistung3_ID", int64_t(3)}});
    // Code 9 in the third layer is the unknown one; code 1 in the second layer is valid, so the
    // same sheet covers both outcomes.
    fixture.Insert("Aufmassblatt", {{"Aufmassblatt_ID", int64_t(3)}, {"Bauleistung_ID", int64_t(3)},
                                    {"Teilleistung2_ID", int64_t(1)}, {"Teilleistung3_ID", int64_t(9)}});
    // These two methods are there before the upgrade. The steps that add methods must notice them,
    // or the list at the end would hold them twice.
    fixture.Insert("Messmethode", {{"Messmethode_ID", int64_t(0)}, {"Messmethode", std::string("elektromagnetisch")}});
    fixture.Insert("Messmethode",
                   {{"Messmethode_ID", int64_t(1)}, {"Messmethode", std::string("Wirbelstromverfahren")}});
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded file(fixture.Path());

    const auto sheets = file.Sheets();
    EXPECT_EQ(sheets.at(2).Teilleistung1, "SMA");
    EXPECT_EQ(sheets.at(2).Teilleistung3, "Abi1");
    // MessType has one entry per layer, set together with the text: "SMA" in layer 1 gives 1,
    // "Abi1" in layer 3 gives 9, and a layer without a code stays 0.
    EXPECT_EQ(MessTypes(sheets.at(2)), (std::vector<int>{1, 0, 9, 0, 0}));
    // An unknown code gives the empty text.
    EXPECT_EQ(sheets.at(3).Teilleistung2, "Abi2");
    EXPECT_EQ(sheets.at(3).Teilleistung3, "");
    // The unknown code leaves its layer entry at 0 as well, so neither text nor bits claim a mix
    // type that could not be resolved.
    EXPECT_EQ(MessTypes(sheets.at(3)), (std::vector<int>{0, 2, 0, 0, 0}));
    EXPECT_EQ(MessTypes(sheets.at(1)), (std::vector<int>{0, 0, 0, 0, 0}));

    const auto items = file.WorkItems();
    EXPECT_TRUE(items.at(2).RautiefeOK);
    EXPECT_EQ(items.at(2).Rautiefe, 3.0f);
    EXPECT_FALSE(items.at(3).RautiefeOK);
    // Only the missing method is added, with the id after the first free one.
    EXPECT_EQ(file.Methods(), (std::vector<IdText>{{0, "elektromagnetisch"},
                                                   {1, "Wirbelstromverfahren"},
                                                   {3, "Puls-Induktionsverfahren"},
                                                   {4, "Nivellement"}}));
}

TEST(UpgradeStepsTest, FromTwoZeroTheCalibrationDatesStay)
{
    LegacyDatabase fixture(20, "2.0");
    AddBaseRows(fixture, 20);
    fixture.Insert("Aufmassblatt", {{"Aufmassblatt_ID", int64_t(2)}, {"LastKalDate", int64_t(12345)}});
    ASSERT_TRUE(Upgrade(fixture));
    // The file object and the map are temporaries that live until the end of the full expression,
    // so reading a member of one row here is valid.
    EXPECT_EQ(Upgraded(fixture.Path()).Sheets().at(2).LastKalDate, 12345);
}

// A sheet of the 2.2 fixture: id, work item, number, layer texts, MessType.
void AddSheet(LegacyDatabase& fixture, int id, int workItem, int number, const char* t1, const char* t2,
              const char* t3, int m1, int m2, int m3)
{
    fixture.Insert("Aufmassblatt",
                   {{"Aufmassblatt_ID", int64_t(id)}, {"Bauleistung_ID", int64_t(workItem)},
                    {"LfdNr", int64_t(number)}, {"Teilleistung1", std::string(t1)}, {"Teilleistung2", std::string(t2)},
                    {"Teilleistung3", std::string(t3)}, {"MessType1", int64_t(m1)}, {"MessType2", int64_t(m2)},
                    {"MessType3", int64_t(m3)}});
}

// The layer argument is a column name such as "Schicht2", and the row sets just this one reading.
// A reading that a test later finds in another layer of the same point therefore comes from the
// merge.
void AddMeasurement(LegacyDatabase& fixture, int sheet, double number, const char* layer, double value,
                    const char* remark = "")
{
    fixture.Insert("Messung", {{"Aufmassblatt_ID", int64_t(sheet)}, {"LfdNr", number}, {layer, value},
                               {"Bemerkungen", std::string(remark)}});
}

TEST(UpgradeStepsTest, FromTwoTwoTheLayerSheetsOfAWorkItemAreMergedIntoTheFirst)
{
    LegacyDatabase fixture(22, "2.2");
    AddBaseRows(fixture, 22);
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(2)}});
    // Three sheets of one work item describe one layer each. Sheet 10 has the lowest running
    // number and becomes the target; the texts and MessType entries of the others fill its empty
    // layers.
    AddSheet(fixture, 10, 2, 1, "AB", "", "", 1, 0, 0);
    AddSheet(fixture, 11, 2, 2, "", "Abi", "", 0, 2, 0);
    AddSheet(fixture, 12, 2, 3, "", "", "ATS", 0, 0, 8);
    AddMeasurement(fixture, 10, 1, "Schicht1", 4.0);
    AddMeasurement(fixture, 10, 2, "Schicht1", 4.25);
    AddMeasurement(fixture, 10, 3, "Schicht1", 0.0);
    AddMeasurement(fixture, 11, 1, "Schicht2", 3.0);
    AddMeasurement(fixture, 11, 2, "Schicht2", 3.25, "Riss");
    // The target has 0 in this layer for point 3, so -1 replaces it. A merge that copied just
    // positive readings would lose this mark.
    AddMeasurement(fixture, 11, 3, "Schicht1", -1.0);
    // This reading competes with the 4.0 that sheet 10 already has for point 1 in the same layer.
    // The first sheet wins, and 9.5 disappears together with sheet 12.
    AddMeasurement(fixture, 12, 1, "Schicht1", 9.5);
    AddMeasurement(fixture, 12, 2, "Schicht3", 8.25);
    AddMeasurement(fixture, 12, 3, "Schicht3", 8.5);
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded file(fixture.Path());

    const auto sheets = file.Sheets();
    // Sheets 11 and 12 hold the points 1 to 3, and all of these exist in sheet 10 too. Nothing is
    // left in them after the merge, so their rows go.
    EXPECT_EQ(sheets.count(11), 0u);
    EXPECT_EQ(sheets.count(12), 0u);
    const CAufmassblatt& merged = sheets.at(10);
    EXPECT_EQ(merged.Teilleistung1, "AB");
    EXPECT_EQ(merged.Teilleistung2, "Abi");
    EXPECT_EQ(merged.Teilleistung3, "ATS");
    EXPECT_EQ(MessTypes(merged), (std::vector<int>{1, 2, 8, 0, 0}));

    const auto points = file.Measurements(10);
    ASSERT_EQ(points.size(), 3u);
    // A reading that is not 0 stays; a 0 takes a later "#" (-1).
    EXPECT_EQ(points.at(1.0f).Schicht[0], 4.0f);
    EXPECT_EQ(points.at(1.0f).Schicht[1], 3.0f);
    EXPECT_EQ(points.at(2.0f).Schicht[2], 8.25f);
    // A merged remark is appended after a blank, even when the target's own remark is empty, which
    // explains the leading blank.
    EXPECT_EQ(points.at(2.0f).Bemerkungen, " Riss");
    EXPECT_EQ(points.at(3.0f).Schicht[0], -1.0f);
    EXPECT_EQ(points.at(3.0f).Schicht[2], 8.5f);
    // The merged measurements must go as well; rows left behind would refer to a sheet that no
    // longer exists.
    EXPECT_TRUE(file.Measurements(11).empty());
    EXPECT_TRUE(file.Measurements(12).empty());
}

TEST(UpgradeStepsTest, MergedSheetThatKeepsPointsKeepsItsLayerAttribution)
{
    LegacyDatabase fixture(22, "2.2");
    AddBaseRows(fixture, 22);
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(3)}});
    AddSheet(fixture, 20, 3, 1, "AB", "", "", 1, 0, 0);
    AddSheet(fixture, 21, 3, 2, "", "Abi", "", 0, 2, 0);
    AddMeasurement(fixture, 20, 1, "Schicht1", 4.0);
    AddMeasurement(fixture, 20, 2, "Schicht1", 4.0);
    // Point 2 exists in both sheets and moves into sheet 20. Point 3 has no counterpart there, so
    // it is not transferred and keeps sheet 21 alive.
    AddMeasurement(fixture, 21, 2, "Schicht2", 3.0);
    AddMeasurement(fixture, 21, 3, "Schicht2", 3.5);
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded file(fixture.Path());

    const auto sheets = file.Sheets();
    EXPECT_EQ(sheets.at(20).Teilleistung2, "Abi");
    EXPECT_EQ(MessTypes(sheets.at(20)), (std::vector<int>{1, 2, 0, 0, 0}));
    ASSERT_EQ(sheets.count(21), 1u);
    // The layer text and MessType are copied to sheet 20, not moved. Without them on sheet 21, its
    // remaining reading of 3.5 would no longer say which mix it belongs to.
    EXPECT_EQ(sheets.at(21).Teilleistung2, "Abi");
    EXPECT_EQ(MessTypes(sheets.at(21)), (std::vector<int>{0, 2, 0, 0, 0}));
    EXPECT_EQ(file.Measurements(20).at(2.0f).Schicht[1], 3.0f);
    const auto kept = file.Measurements(21);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.at(3.0f).Schicht[1], 3.5f);
}

TEST(UpgradeStepsTest, PointInThreeSheetsMergesIntoTheFirstAndTheEmptiedMiddleSheetGoes)
{
    LegacyDatabase fixture(22, "2.2");
    AddBaseRows(fixture, 22);
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(5)}});
    AddSheet(fixture, 40, 5, 1, "AB", "", "", 1, 0, 0);
    AddSheet(fixture, 41, 5, 2, "", "Abi", "", 0, 2, 0);
    AddSheet(fixture, 42, 5, 3, "", "", "ATS", 0, 0, 8);
    AddMeasurement(fixture, 40, 1, "Schicht1", 4.0);
    AddMeasurement(fixture, 40, 2, "Schicht1", 4.5);
    // Point 2 is the single point of sheet 41 and also occurs in sheets 40 and 42. Both readings
    // must go to sheet 40; a merge that compared just neighbouring sheets could put the one from
    // sheet 42 into sheet 41, which is about to vanish.
    AddMeasurement(fixture, 41, 2, "Schicht2", 3.5);
    AddMeasurement(fixture, 42, 2, "Schicht3", 8.5);
    AddMeasurement(fixture, 42, 3, "Schicht3", 8.0);
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded file(fixture.Path());

    const auto sheets = file.Sheets();
    EXPECT_EQ(sheets.count(41), 0u);
    ASSERT_EQ(sheets.count(42), 1u);
    EXPECT_EQ(MessTypes(sheets.at(40)), (std::vector<int>{1, 2, 8, 0, 0}));
    const Messung_Data point = file.Measurements(40).at(2.0f);
    EXPECT_EQ(point.Schicht[0], 4.5f);
    EXPECT_EQ(point.Schicht[1], 3.5f);
    EXPECT_EQ(point.Schicht[2], 8.5f);
    // Sheet 42 gave its point 2 away and keeps point 3, which sheet 40 does not have.
    EXPECT_EQ(file.Measurements(42).size(), 1u);
}

TEST(UpgradeStepsTest, MergedLayerTextTooLongForItsColumnFailsTheUpgradeAndKeepsTheFile)
{
    LegacyDatabase fixture(22, "2.2");
    AddBaseRows(fixture, 22);
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(4)}});
    // Both sheets describe layer 1, so their texts are joined instead of filling different layers:
    // 40 and 20 letters make at least 60, more than the column takes.
    AddSheet(fixture, 30, 4, 1, std::string(40, 'A').c_str(), "", "", 1, 0, 0);
    AddSheet(fixture, 31, 4, 2, std::string(20, 'B').c_str(), "", "", 1, 0, 0);
    AddMeasurement(fixture, 30, 1, "Schicht1", 4.0);
    AddMeasurement(fixture, 31, 1, "Schicht1", 4.0);
    // The fixture is closed first so that its data is on disk and the bytes read next are the
    // complete state before the upgrade.
    fixture.Close();
    const std::string bytes = ReadFileBytes(fixture.Path());

    FreshDatabase scratch;
    CTable_Aufmassblatt sheets(&scratch.Open());
    sheets.Open();
    ExpectQuestion(IDYES);
    // The expected text is taken from the engine itself: storing 60 letters in the same column of
    // a scratch file raises the error that the merged text should raise. The argument is evaluated
    // before ExpectMessageBox is called, so this trial runs before the real upgrade and the test
    // needs no fixed wording.
    ExpectMessageBox(DaoErrorText([&] {
                         sheets.AddNew();
                         sheets.m_Data.Teilleistung1 = std::string(60, 'A').c_str();
                         sheets.Update();
                     }).c_str(),
                     IDOK, MB_OK);
    // The failed Update leaves the AddNew pending, and it has to be dropped before the recordset
    // is used or closed.
    sheets.CancelUpdate();
    ExpectMessageBox("Fehler bei Update!", IDOK, MB_OK | MB_ICONERROR);
    EXPECT_FALSE(OpenAndClose(fixture.Path()));
    // Comparing bytes is stricter than reading rows: a sheet merged halfway or a raised version
    // number would show here too.
    EXPECT_EQ(ReadFileBytes(fixture.Path()), bytes);
}

TEST(UpgradeStepsTest, FromThreeTwoTheSwitchBecomesClientVariantOne)
{
    LegacyDatabase fixture(32, "3.2");
    // The switch passed as extra column ends up in the defaults row and not in work item 1, which
    // is why the checks below expect 1 for the defaults and 0 for that item. Work item 2 sets the
    // switch itself.
    AddBaseRows(fixture, 32, {{"DeckSchicht48", int64_t(-1)}});
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(2)}, {"DeckSchicht48", int64_t(-1)}});
    // The user's rule set takes id 0 and has the name of a built-in one. The check whether the
    // built-in exists must look at eigene_Def besides the name; the built-in then gets 0 + 1 = 1.
    fixture.Insert("ZTV_Asphalt", {{"ZTV_Asphalt_ID", int64_t(0)},
                                   {"Vorschrift", std::string("ZTV LW 16")},
                                   {"eigene_Def", int64_t(-1)}});
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded file(fixture.Path());

    const auto items = file.WorkItems();
    EXPECT_EQ(items.at(1).SpAuswertung, 0);
    EXPECT_EQ(items.at(2).SpAuswertung, 1);
    const auto defaults = ReadAll<CTable_Standard>(file.Db(), [](CTable_Standard& t) { return t.m_Data; });
    EXPECT_EQ(defaults.at(0).SpAuswertung, 1);
    // A user's own "ZTV LW 16" does not stop the built-in one.
    const auto ztva = file.Ztva();
    ASSERT_EQ(ztva.count(1), 1u);
    EXPECT_EQ(ztva.at(1).Vorschrift, "ZTV LW 16");
    EXPECT_FALSE(ztva.at(1).eigene_Def);
    EXPECT_TRUE(ztva.at(0).eigene_Def);
}

TEST(UpgradeStepsTest, FromThreeOneTheSuperstructureRuleSetsLinkToZtvtIdZero)
{
    LegacyDatabase fixture(31, "3.1");
    AddBaseRows(fixture, 31);
    fixture.Insert("ZTVT", {{"ZTVT_ID", int64_t(0)}, {"Vorschrift", std::string("ZTVT - StB 95 (Asphaltoberbau)")}});
    // The rule set starts with a link to ZTVT 1, and the work item below has the same link. Both
    // must change to 0, since a work item stores its own ZTVT_ID and does not follow its rule set.
    fixture.Insert("ZTV_Asphalt", {{"ZTV_Asphalt_ID", int64_t(3)},
                                   {"Vorschrift", std::string("ZTV Asphalt - StB 07 (Vollgeb. Oberbau)")},
                                   {"def_ZTVT_ID", int64_t(1)}});
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(2)}, {"ZTV_Asphalt_ID", int64_t(3)},
                                   {"ZTVT_ID", int64_t(1)}});
    // No rule set has the id -1. If the search for the absent rule set returned -1 and the step
    // used that as an id, this work item would match and be changed by mistake.
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(3)}, {"ZTV_Asphalt_ID", int64_t(-1)},
                                   {"ZTVT_ID", int64_t(1)}});
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded file(fixture.Path());

    EXPECT_EQ(file.Ztva().at(3).def_ZTVT_ID, 0);
    const auto items = file.WorkItems();
    EXPECT_EQ(items.at(2).ZTVT_ID, 0);
    // The missing "07 / 13 (Vollgeb. Oberbau)" links nothing.
    EXPECT_EQ(items.at(3).ZTVT_ID, 1);
}

TEST(UpgradeStepsTest, FromThreeOneWithoutTheAsphaltSuperstructureZtvtTheLinksStayAndTheVersionRises)
{
    LegacyDatabase fixture(31, "3.1");
    AddBaseRows(fixture, 31);
    // Id 0 is taken by a ZTVT without "(Asphaltoberbau)". The step must find its target by name;
    // relying on id 0 would link the superstructure rule set to the wrong ZTVT.
    fixture.Insert("ZTVT", {{"ZTVT_ID", int64_t(0)}, {"Vorschrift", std::string("ZTVT - StB 95")}});
    fixture.Insert("ZTV_Asphalt", {{"ZTV_Asphalt_ID", int64_t(3)},
                                   {"Vorschrift", std::string("ZTV Asphalt - StB 07 (Vollgeb. Oberbau)")},
                                   {"def_ZTVT_ID", int64_t(1)}});
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(2)}, {"ZTV_Asphalt_ID", int64_t(3)},
                                   {"ZTVT_ID", int64_t(1)}});
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded file(fixture.Path());

    EXPECT_EQ(file.Ztva().at(3).def_ZTVT_ID, 1);
    EXPECT_EQ(file.WorkItems().at(2).ZTVT_ID, 1);
    CTable_Version version(&file.Db());
    version.Open();
    // A missing target is no error: the step leaves the links alone, the later steps still run and
    // the file reaches the final version.
    EXPECT_EQ(version.VersNr, "4.3");
}

TEST(UpgradeStepsTest, FromTwoFiveOnAnEmptyTableTheFamilyTakesTheIdsFromZero)
{
    // The base rows contain no rule set here, so the first one added gets id 0 and the others
    // follow in the order in which the steps add them.
    LegacyDatabase fixture(25, "2.5");
    AddBaseRows(fixture, 25);
    ASSERT_TRUE(Upgrade(fixture));
    // Ztva() returns the map by value, so the rows outlive the temporary whose database is closed
    // at the end of this statement.
    const auto ztva = Upgraded(fixture.Path()).Ztva();
    EXPECT_EQ(ztva.at(0).Vorschrift, "ZTV Asphalt - StB 07 (Vollgeb. Oberbau)");
    EXPECT_EQ(ztva.at(1).Vorschrift, "ZTV Asphalt - StB 07 / 13");
    EXPECT_EQ(ztva.at(2).Vorschrift, "ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)");
    EXPECT_EQ(ztva.at(2).Fassung, "13");
    EXPECT_EQ(ztva.at(3).Vorschrift, "ZTV LW 16");
}

TEST(UpgradeStepsTest, FromTwoFiveExistingSuperstructureRowIsNotAddedAgain)
{
    LegacyDatabase fixture(25, "2.5");
    AddBaseRows(fixture, 25);
    // This is the last of the three rows the family would add. The other two must still be added,
    // which rules out skipping the whole family as soon as one member is found.
    fixture.Insert("ZTV_Asphalt", {{"ZTV_Asphalt_ID", int64_t(0)},
                                   {"Vorschrift", std::string("ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)")}});
    ASSERT_TRUE(Upgrade(fixture));
    const auto ztva = Upgraded(fixture.Path()).Ztva();
    EXPECT_EQ(ztva.at(1).Vorschrift, "ZTV Asphalt - StB 07 (Vollgeb. Oberbau)");
    EXPECT_EQ(ztva.at(2).Vorschrift, "ZTV Asphalt - StB 07 / 13");
    // Id 3 for the next rule set shows that just two rows were added before it: 1 and 2 after the
    // existing 0.
    EXPECT_EQ(ztva.at(3).Vorschrift, "ZTV LW 16");
}

TEST(UpgradeStepsTest, FromThreeNineDuplicatesGoTheirWorkItemsMoveAndCounterPolesComplete)
{
    LegacyDatabase fixture(39, "3.9");
    AddBaseRows(fixture, 39);
    // These three rows differ in nothing but their id and count as duplicates. The lowest id
    // stays, and work items that use 1 or 2 must move to 0.
    for (int id : {0, 1, 2})
        fixture.Insert("ZTV_Asphalt", {{"ZTV_Asphalt_ID", int64_t(id)},
                                       {"Vorschrift", std::string("ZTV Asphalt - StB 07 / 13")},
                                       {"def_ZTVT_ID", int64_t(1)}});
    // Same name, but the user's own rule set: it is not a duplicate, and work item 4 keeps its
    // link to it.
    fixture.Insert("ZTV_Asphalt", {{"ZTV_Asphalt_ID", int64_t(3)},
                                   {"Vorschrift", std::string("ZTV Asphalt - StB 07 / 13")},
                                   {"eigene_Def", int64_t(-1)}});
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(2)}, {"ZTV_Asphalt_ID", int64_t(1)},
                                   {"Geraetetyp_ID", int64_t(7)}});
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(3)}, {"ZTV_Asphalt_ID", int64_t(2)}});
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(4)}, {"ZTV_Asphalt_ID", int64_t(3)}});
    fixture.Insert("Aufmassblatt", {{"Aufmassblatt_ID", int64_t(2)}, {"Bauleistung_ID", int64_t(2)}});
    // Work item 99 does not exist, so this sheet has nowhere to take a device type from and ends
    // with 0. Sheet 2 takes the 7 of its work item.
    fixture.Insert("Aufmassblatt", {{"Aufmassblatt_ID", int64_t(9)}, {"Bauleistung_ID", int64_t(99)}});
    fixture.Insert("Gegenpol", {{"Gegenpol_ID", int64_t(0)}, {"Gegenpol", std::string("AL 30x60")}});
    fixture.Insert("Gegenpol", {{"Gegenpol_ID", int64_t(5)}, {"Gegenpol", std::string("ST RO 30")}});
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded file(fixture.Path());

    const auto ztva = file.Ztva();
    EXPECT_EQ(ztva.count(1), 0u);
    EXPECT_EQ(ztva.count(2), 0u);
    EXPECT_FALSE(ztva.at(0).eigene_Def);
    EXPECT_TRUE(ztva.at(3).eigene_Def);
    const auto items = file.WorkItems();
    EXPECT_EQ(items.at(2).ZTV_Asphalt_ID, 0);
    EXPECT_EQ(items.at(3).ZTV_Asphalt_ID, 0);
    EXPECT_EQ(items.at(4).ZTV_Asphalt_ID, 3);
    // The StB 26 rows follow the highest id, normalised by 4.3.
    EXPECT_EQ(ztva.at(4).Vorschrift, "ZTV Asphalt - StB 26, Teil 1");
    EXPECT_EQ(ztva.at(4).CM_KL_TS, 2.5f);
    EXPECT_EQ(ztva.at(4).vergueteter_ME_R, 0.0f);
    EXPECT_EQ(ztva.at(6).Vorschrift, "ZTV Asphalt - StB 26, Teil 2");
    EXPECT_EQ(ztva.at(6).AD_KL_DS_PA, 15.0f);

    const auto sheets = file.Sheets();
    EXPECT_EQ(sheets.at(2).GeraeteTyp_ID, 7);
    EXPECT_EQ(sheets.at(9).GeraeteTyp_ID, 0);
    const auto poles =
        ReadAll<CTable_Gegenpol>(file.Db(), [](CTable_Gegenpol& t) { return IdText(t.Gegenpol_ID, t.Gegenpol.Str()); });
    // Two of the ten built-in poles exist already and keep their ids. The other eight follow the
    // highest id, 5, as 6 to 13; the gap from 1 to 4 is not filled.
    EXPECT_EQ(poles, (std::vector<IdText>{{0, "AL 30x60"},
                                          {5, "ST RO 30"},
                                          {6, "AL 30x50"},
                                          {7, "AL 30x70"},
                                          {8, "AL 30x100"},
                                          {9, "AL 33x33"},
                                          {10, "AL 16,5x16,5"},
                                          {11, "AL RO 07"},
                                          {12, "AL RO 12"},
                                          {13, "AL RO 30"}}));
}

TEST(UpgradeStepsTest, FromThreeNineAUserRuleSetListedFirstNeitherKeepsNorGoes)
{
    LegacyDatabase fixture(39, "3.9");
    AddBaseRows(fixture, 39);
    // The user's row has the lowest id and the shared name. If it were taken as the one to keep,
    // the built-in rows would be removed in its favour and their work items would switch to the
    // user's values.
    fixture.Insert("ZTV_Asphalt", {{"ZTV_Asphalt_ID", int64_t(0)},
                                   {"Vorschrift", std::string("ZTV Asphalt - StB 07 / 13")},
                                   {"eigene_Def", int64_t(-1)},
                                   {"ED_DE", 30.0}});
    for (int id : {1, 2, 3})
        fixture.Insert("ZTV_Asphalt", {{"ZTV_Asphalt_ID", int64_t(id)},
                                       {"Vorschrift", std::string("ZTV Asphalt - StB 07 / 13")},
                                       {"def_ZTVT_ID", int64_t(1)}});
    // Each pair is a work item and its rule set: item 2 uses the user's row, items 3 and 4 use the
    // two duplicates that are removed.
    const int pointsTo[][2] = {{2, 0}, {3, 2}, {4, 3}};
    for (const auto& [item, ztva] : pointsTo)
        fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(item)}, {"ZTV_Asphalt_ID", int64_t(ztva)}});
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded file(fixture.Path());

    const auto ztva = file.Ztva();
    ASSERT_EQ(ztva.count(0), 1u);
    EXPECT_TRUE(ztva.at(0).eigene_Def);
    // The unusual 30.0 identifies the row: it is still the user's record and not a built-in one
    // written under the same id.
    EXPECT_EQ(ztva.at(0).ED_DE, 30.0f);
    ASSERT_EQ(ztva.count(1), 1u);
    EXPECT_FALSE(ztva.at(1).eigene_Def);
    // 2 and 3 are gone; the StB 26 rows of 4.1 take the ids from 2 on.
    int named = 0;
    // Two rows may carry the name in the end, the user's and one built-in.
    for (const auto& [id, row] : ztva)
        named += row.Vorschrift == "ZTV Asphalt - StB 07 / 13" ? 1 : 0;
    EXPECT_EQ(named, 2);
    EXPECT_EQ(ztva.at(2).Vorschrift, "ZTV Asphalt - StB 26, Teil 1");
    // Freed ids are used again, so a work item left on 2 or 3 would now silently point to another
    // rule set. The links therefore have to be moved before the new rows are added.
    const auto items = file.WorkItems();
    EXPECT_EQ(items.at(2).ZTV_Asphalt_ID, 0);
    EXPECT_EQ(items.at(3).ZTV_Asphalt_ID, 1);
    EXPECT_EQ(items.at(4).ZTV_Asphalt_ID, 1);
}

TEST(UpgradeStepsTest, NextIdIsTheHighestIdPlusOneWhateverTheOrderOfTheRows)
{
    FreshDatabase fresh;
    CDaoDatabase& database = fresh.Open();
    auto next = [&](const char* sort) {
        CTable_ZTVA table(&database);
        // The sort order takes effect when the recordset is opened, so it has to be set before
        // Open.
        table.m_strSort = sort;
        table.Open(dbOpenDynaset);
        return korvalin::update::NextId(table, [](CTable_ZTVA& t) { return t.m_Data.ZTV_Asphalt_ID; });
    };
    // The fresh file holds the rule sets 0 to 9; sorted by name the last row is not the highest id.
    CTable_ZTVA byName(&database);
    byName.m_strSort = "eigene_Def DESC, Vorschrift, Fassung";
    byName.Open(dbOpenDynaset);
    byName.MoveLast();
    // Guards the test itself: if the last row in this order had id 9, a NextId that just took the
    // last row plus one would pass unnoticed.
    EXPECT_NE(byName.m_Data.ZTV_Asphalt_ID, 9);
    // The highest id is 9, so both orders must give 10. A lower result could collide with an
    // existing rule set.
    EXPECT_EQ(next("eigene_Def DESC, Vorschrift, Fassung"), 10);
    EXPECT_EQ(next(""), 10);
}

TEST(UpgradeStepsTest, FromFourOneCopiesOfTheBuiltInStB26AreRemovedButEditedOnesStay)
{
    LegacyDatabase fixture(41, "4.1");
    AddBaseRows(fixture, 41);
    ZTVA_Data teil1 = BuiltInZtvaRecord(BuiltInZtva::StB26Teil1);
    // Both rows are exact copies of the built-in record except for the id. The second one is
    // removed, and the work item that used 6 moves to 5.
    for (int id : {5, 6}) {
        teil1.ZTV_Asphalt_ID = SHORT(id);
        fixture.Insert("ZTV_Asphalt", RowOf(teil1));
    }
    ZTVA_Data teil2 = BuiltInZtvaRecord(BuiltInZtva::StB26Teil2);
    teil2.ZTV_Asphalt_ID = 7;
    // ED_DE is 7 in one row and 8 in the other, so the two rows differ from each other although
    // they share the name. Removing by name alone would lose one of them and the values entered
    // there.
    teil2.ED_DE = 7.0f;
    fixture.Insert("ZTV_Asphalt", RowOf(teil2));
    teil2.ZTV_Asphalt_ID = 8;
    teil2.ED_DE = 8.0f;
    fixture.Insert("ZTV_Asphalt", RowOf(teil2));
    fixture.Insert("Bauleistung", {{"Bauleistung_ID", int64_t(2)}, {"ZTV_Asphalt_ID", int64_t(6)}});
    ASSERT_TRUE(Upgrade(fixture));
    Upgraded file(fixture.Path());

    const auto ztva = file.Ztva();
    EXPECT_EQ(ztva.count(5), 1u);
    EXPECT_EQ(ztva.count(6), 0u);
    EXPECT_EQ(ztva.count(7), 1u);
    EXPECT_EQ(ztva.count(8), 1u);
    EXPECT_EQ(file.WorkItems().at(2).ZTV_Asphalt_ID, 5);
}

TEST(UpgradeStepsTest, FromFourTwoEveryRuleSetIsNormalised)
{
    LegacyDatabase fixture(42, "4.2");
    AddBaseRows(fixture, 42);
    ZTVA_Data own;
    own.ZTV_Asphalt_ID = 0;
    own.Vorschrift = "Eigene Regel";
    // Normalisation does not spare the user's own rule sets: the 4, 3, -5 and 1 set below are all
    // expected to be 0 afterwards.
    own.eigene_Def = TRUE;
    own.def_ZTVT_ID = 2;
    own.CM_KL_TS = 4.0f;
    own.ED_TS = 3.0f;
    own.AD_KL_DE3 = -5.0f;
    own.OptZTVA_2026 = 1;
    fixture.Insert("ZTV_Asphalt", RowOf(own));
    ZTVA_Data vollgeb;
    // This row sets nothing but id, name and ZTVT link. The values checked for it at the end were
    // not entered by the fixture, in contrast to the first row, whose entries are cleared.
    vollgeb.ZTV_Asphalt_ID = 1;
    vollgeb.Vorschrift = "Regel (Vollgeb. Oberbau)";
    vollgeb.def_ZTVT_ID = 4;
    fixture.Insert("ZTV_Asphalt", RowOf(vollgeb));
    ASSERT_TRUE(Upgrade(fixture));
    const auto ztva = Upgraded(fixture.Path()).Ztva();

    const ZTVA_Data& a = ztva.at(0);
    EXPECT_EQ(a.CM_KL_TS, 0.0f);
    EXPECT_EQ(a.AD_GR_TS, 0.0f);
    EXPECT_EQ(a.ED_TS, 0.0f);
    EXPECT_EQ(a.AD_KL_DE3, 0.0f);
    EXPECT_EQ(a.OptZTVA_2026, 0);
    EXPECT_EQ(a.Option1, 0);
    EXPECT_EQ(a.ED_DS_PA, 15.0f);
    const ZTVA_Data& b = ztva.at(1);
    // The superstructure rule set ends with 10, 10 and 3 in the TS columns and with Option1 set,
    // where the first rule set has 0 in AD_GR_TS, CM_KL_TS and Option1.
    EXPECT_EQ(b.AD_GR_TS, 10.0f);
    EXPECT_EQ(b.AD_KL_TS, 10.0f);
    EXPECT_EQ(b.CM_KL_TS, 3.0f);
    EXPECT_EQ(b.Option1, 1);
    EXPECT_EQ(b.AD_GR_TDS2, 25.0f);
}

} // namespace
