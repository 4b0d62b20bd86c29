// Loading a measurement sheet, as tables of small work items: the rows the
// grid is filled with for each lane-scheme type and direction, the station
// range a new sheet gets, the measuring-system combos, the calibration
// field, and how a grid row is read back as a measurement.
#include "tests/app/SheetFixture.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CGeraetetyp.h"
#include "data/records/CMessung.h"
#include "platform/ui/controls/CComboBox.h"
#include "res/resource.h"
#include "tests/platform/grid/GridInput.h"
#include "tests/support/MessageBoxQueue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTest>

#include <string>
#include <vector>

namespace korvalin::test {
namespace {

// The arguments of one AddMeasurement call. The cases number from 10, clear of the readings 1 to 6
// that StartOn stores under the same work item.
struct Measured {
    float lfdNr;
    float station;
    const char* lane;
    float surface;
};

struct Object {
    float station;
    const char* name;
};

// One load of the grid: scheme and direction of the work item, range and contents of the sheet,
// and the rows expected from them. Descending cases also give the range from low to high; their
// rows start at its upper end.
struct FillCase {
    const char* name;
    SHORT lzaTyp;
    bool descending;
    SHORT scheme;
    float from;
    float to;
    std::vector<Measured> measured;
    std::vector<Object> objects;
    // Rows from 3 on: "Nr|Station|Lage|DS|Bemerkungen", "!" after a red station.
    std::vector<std::string> rows;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface instead of TestWithParam, because SheetTest already brings the testing::Test
// base and a second one would make it ambiguous.
class SheetFillTest : public SheetTest, public testing::WithParamInterface<FillCase> {
protected:
    // A third sheet of the work item over [from, to] with the case's measurements and objects.
    LONG AddSheet(const FillCase& c)
    {
        CBauleistung work;
        Db()->GetCurrentBauleistung(work);
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.InitFromBauleistung(work);
        sheet.LfdNr = 3;
        sheet.Station_Anfang = c.from;
        sheet.Station_Ende = c.to;
        // EXPECT instead of ASSERT, since a function that returns a value cannot hold the ASSERT
        // macros.
        EXPECT_TRUE(Db()->AddAufmassblatt(sheet));
        for (const Measured& m : c.measured)
            AddMeasurement(sheet.Aufmassblatt_ID, m.lfdNr, m.station, m.lane, m.surface);
        // Objects are numbered in the order of the case: in Typ0ObjectsBetweenMeasurements
        // "Schacht" gets 1 and "Hydrant" 2, and the grid shows them in that order.
        SHORT number = 0;
        for (const Object& o : c.objects) {
            CBLObjekt object;
            object.Bauleistung_ID = m_ids.work;
            object.LfdNr = ++number;
            object.Station_Anfang = object.Station_Ende = o.station;
            object.Name = o.name;
            EXPECT_TRUE(Db()->AddObjekt(object));
        }
        return sheet.Aufmassblatt_ID;
    }
    std::vector<std::string> Shown()
    {
        // Reads from the first data row to the first empty one, so spare rows at the grid's end do
        // not count, while a gap in the middle cuts the list short and fails the comparison. A row
        // is red by the colour of its station cell.
        std::vector<std::string> rows;
        for (int row = CViewAufmass2::FIXED_ROWS; row < Grid().GetRowCount() && !Grid().IsRowEmpty(row); ++row) {
            const bool red = Grid().GetItemBkColour(row, 1) == CJGridCtrl::kMarkColour;
            rows.push_back(Cell(row, 0) + "|" + Cell(row, 1) + "|" + Cell(row, 2) + "|" + Cell(row, 3) + "|" +
                           Cell(row, 13) + (red ? "!" : ""));
        }
        return rows;
    }
};

TEST_P(SheetFillTest, GridShowsTheRowsOfTheSheet)
{
    const FillCase& c = GetParam();
    // StartOn takes a plain function pointer, to which a lambda with captures does not convert, so
    // the case reaches it through a static. The assignment stands apart because a static's
    // initialiser would run for the first case and not again.
    static FillCase current;
    current = c;
    StartOn([](CBauleistung& work) {
        work.LZA_Typ = current.lzaTyp;
        work.LZA_ID = current.scheme;
        work.SetFlagBits(FLAG_ABSTEIGEND, current.descending);
    });
    const LONG sheet = AddSheet(c);
    ASSERT_NE(OpenSheet(sheet), nullptr);
    EXPECT_EQ(Shown(), c.rows);
    // Filling in stations and lanes on load must not count as a change by the user.
    EXPECT_FALSE(Sheet()->IsModified());
}

const char kDitto[] = "\"\"";

// Builds a row in the format of Shown(), with the mark for red at the very end: station "0,500" of
// reading 12 gives "12|0,500|li|1,0|!".
std::string R(const char* nr, const char* station, const char* lane, const char* ds = "", const char* remark = "",
              bool red = false)
{
    return std::string(nr) + "|" + station + "|" + lane + "|" + ds + "|" + remark + (red ? "!" : "");
}

// In Typ0OffGridAndOutOfRange the reading at 0,370 comes before the step to 0,400, so the next
// stations are 0,420 and 0,470. The latter lies past the end 0,450 and is red, yet it is generated
// because reading 12 follows at 0,500. In Typ1MeasurementsOfOneStation the lane cycle goes on from
// the last reading: after "re" at 0,350 comes "li" at 0,400. The last argument makes the case
// names part of the test names, so they must be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    LaneSchemes, SheetFillTest,
    testing::Values(
        // Each station once per lane; an object row starts the ditto marks afresh.
        FillCase{"Typ0Ascending",
                 0,
                 false,
                 7,
                 0.35f,
                 0.45f,
                 {},
                 {{0.4f, "Brücke"}},
                 {R("", "0,350", "li"), R("", kDitto, "re"), R("-", "0,400", "", "", "Brücke"), R("", "0,400", "li"),
                  R("", kDitto, "re"), R("", "0,450", "li"), R("", kDitto, "re")}},
        FillCase{"Typ0Descending",
                 0,
                 true,
                 7,
                 0.35f,
                 0.45f,
                 {},
                 {},
                 {R("", "0,450", "li"), R("", kDitto, "re"), R("", "0,400", "li"), R("", kDitto, "re"),
                  R("", "0,350", "li"), R("", kDitto, "re")}},
        // One lane per station, cycling.
        FillCase{"Typ1Ascending",
                 1,
                 false,
                 7,
                 0.35f,
                 0.45f,
                 {},
                 {},
                 {R("", "0,350", "li"), R("", "0,400", "re"), R("", "0,450", "li")}},
        FillCase{"Typ1Descending",
                 1,
                 true,
                 7,
                 0.35f,
                 0.45f,
                 {},
                 {},
                 {R("", "0,450", "li"), R("", "0,400", "re"), R("", "0,350", "li")}},
        // Back and forth over the lanes.
        FillCase{"Typ2Ascending",
                 2,
                 false,
                 8,
                 0.3f,
                 0.5f,
                 {},
                 {},
                 {R("", "0,300", "li"), R("", "0,350", "mi"), R("", "0,400", "re"), R("", "0,450", "mi"),
                  R("", "0,500", "li")}},
        FillCase{"Typ2Descending",
                 2,
                 true,
                 8,
                 0.3f,
                 0.5f,
                 {},
                 {},
                 {R("", "0,500", "li"), R("", "0,450", "mi"), R("", "0,400", "re"), R("", "0,350", "mi"),
                  R("", "0,300", "li")}},
        // An off-grid station moves the running station back to it; a
        // station beyond the sheet's end is red, and so are the generated
        // rows on the way there.
        FillCase{"Typ0OffGridAndOutOfRange",
                 0,
                 false,
                 7,
                 0.35f,
                 0.45f,
                 {{10, 0.35f, "li", 2.0f}, {11, 0.37f, "re", 3.0f}, {12, 0.5f, "li", 1.0f}},
                 {},
                 {R("10", "0,350", "li", "2,0"), R("", kDitto, "re"), R("", "0,370", "li"),
                  R("11", kDitto, "re", "3,0"), R("", "0,420", "li"), R("", kDitto, "re"),
                  R("", "0,470", "li", "", "", true), R("", kDitto, "re", "", "", true),
                  R("12", "0,500", "li", "1,0", "", true)}},
        // Each object row resets the ditto marks, also between two measurements of one station.
        FillCase{"Typ0ObjectsBetweenMeasurements",
                 0,
                 false,
                 7,
                 0.35f,
                 0.4f,
                 {{10, 0.35f, "li", 2.0f}, {11, 0.35f, "re", 3.0f}},
                 {{0.35f, "Schacht"}, {0.35f, "Hydrant"}},
                 {R("-", "0,350", "", "", "Schacht"), R("10", "0,350", "li", "2,0"),
                  R("-", "0,350", "", "", "Hydrant"), R("11", "0,350", "re", "3,0"), R("", "0,400", "li"),
                  R("", kDitto, "re")}},
        FillCase{"Typ1MeasurementsOfOneStation",
                 1,
                 false,
                 7,
                 0.35f,
                 0.45f,
                 {{10, 0.35f, "li", 2.0f}, {11, 0.35f, "re", 3.0f}},
                 {},
                 {R("10", "0,350", "li", "2,0"), R("11", kDitto, "re", "3,0"), R("", "0,400", "li"),
                  R("", "0,450", "re")}},
        // Descending: the running numbers keep their places, the readings go with their stations.
        FillCase{"Typ0DescendingMeasurements",
                 0,
                 true,
                 7,
                 0.35f,
                 0.45f,
                 {{10, 0.35f, "li", 2.0f}, {11, 0.45f, "re", 3.0f}},
                 {},
                 {R("", "0,450", "li"), R("10", kDitto, "re", "3,0"), R("", "0,400", "li"), R("", kDitto, "re"),
                  R("11", "0,350", "li", "2,0"), R("", kDitto, "re")}}),
    [](const testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

std::string ItemText(CWnd* view, int id)
{
    CString text;
    view->GetDlgItemText(id, text);
    return text.Str();
}

// The range of a new sheet.
struct RangeCase {
    const char* name;
    float workFrom;
    float workTo;
    // The work item's sheets in the order they were stored.
    std::vector<std::pair<float, float>> sheets;
    // The range the view must offer, in km; not looked at when full is set.
    float from;
    float to;
    bool full;
};

void PrintTo(const RangeCase& c, std::ostream* out) { *out << c.name; }

class NewSheetRangeTest : public SheetTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(NewSheetRangeTest, NewSheetTakesTheFirstFreeStations)
{
    const RangeCase& c = GetParam();
    StartOn();
    CBauleistung work;
    Db()->GetCurrentBauleistung(work);
    // -1 turns the copy into a new work item: it keeps the 50 m step but starts without sheets, so
    // A and B take up none of its stations.
    work.Bauleistung_ID = -1;
    work.Name = "Binderschicht";
    work.Station_Anfang = c.workFrom;
    work.Station_Ende = c.workTo;
    ASSERT_TRUE(Db()->AddBauleistung(work));
    SHORT number = 0;
    for (const auto& [from, to] : c.sheets) {
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.InitFromBauleistung(work);
        sheet.LfdNr = ++number;
        sheet.Station_Anfang = from;
        sheet.Station_Ende = to;
        ASSERT_TRUE(Db()->AddAufmassblatt(sheet));
    }
    Db()->m_BL_ID = work.Bauleistung_ID;
    if (c.full) {
        // The expectation is set first, because the box opens while the sheet is being opened. The
        // result of OpenSheet is not used, as the view gives way again.
        ExpectMessageBox("Keine Stationsnummern mehr frei", IDOK, MB_OK | MB_ICONWARNING);
        OpenSheet(-1);
        QCoreApplication::processEvents();
        VerifyMessageBoxesShown();
        EXPECT_NE(View(), nullptr) << "the view leaves itself";
        return;
    }
    ASSERT_NE(OpenSheet(-1), nullptr);
    EXPECT_FLOAT_EQ(Sheet()->GetBlatt().Station_Anfang, c.from);
    EXPECT_FLOAT_EQ(Sheet()->GetBlatt().Station_Ende, c.to);
    EXPECT_EQ(Cell(3, 1), Sheet()->FormatStation(c.from).Str());
    EXPECT_EQ(ItemText(Sheet(), IDC_VA_STATION_VON), Sheet()->FormatStation(c.from).Str());
}

// One step of 50 m separates neighbours: behind a sheet up to 5,0 the next starts at 5,05. Space
// behind the highest station comes before a gap: with 0,0-0,1 and 0,5-0,6 taken, the new sheet
// gets 0,65-1,0 although 0,15-0,45 is free as well. In FirstGap a sheet reaches the end of the
// work item, so the gap is used, from 0,1 + 0,05 = 0,15 to 0,5 - 0,05 = 0,45.
INSTANTIATE_TEST_SUITE_P(Ranges, NewSheetRangeTest,
                         testing::Values(RangeCase{"NoSheets", 1.0f, 2.0f, {}, 1.0f, 2.0f, false},
                                         RangeCase{"AfterTheLastSheet", 0.0f, 10.0f, {{0.0f, 5.0f}}, 5.05f, 10.0f,
                                                   false},
                                         // Stored in another order than by station.
                                         RangeCase{"DatabaseOrderUnlikeStationOrder",
                                                   0.0f,
                                                   1.0f,
                                                   {{0.5f, 0.6f}, {0.0f, 0.1f}},
                                                   0.65f,
                                                   1.0f,
                                                   false},
                                         RangeCase{"FirstGap", 0.0f, 1.0f, {{0.5f, 1.0f}, {0.0f, 0.1f}}, 0.15f, 0.45f,
                                                   false},
                                         RangeCase{"FullWorkItem", 0.0f, 0.1f, {{0.0f, 0.1f}}, 0.0f, 0.0f, true}),
                         [](const testing::TestParamInfo<RangeCase>& info) { return std::string(info.param.name); });

using SheetHeadTest = SheetTest;

// Returns an empty list both for a combo without entries and for an ID that belongs to no combo.
std::vector<std::string> ComboTexts(CWnd* view, int id)
{
    std::vector<std::string> texts;
    auto* combo = dynamic_cast<CComboBox*>(view->GetDlgItem(id));
    if (!combo)
        return texts;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        texts.push_back(text.Str());
    }
    return texts;
}

std::string Selected(CWnd* view, int id)
{
    auto* combo = dynamic_cast<CComboBox*>(view->GetDlgItem(id));
    CString text;
    if (combo && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text.Str();
}

// A slot offers its own choice and what the other slot does not hold: the first lacks "DS+BS" and
// the second lacks "DS", because the other one has it, while "BS" is free for both.
TEST_F(SheetHeadTest, MeasuringSystemCombosOfferWhatNoOtherSlotTakesAndOnlyPresentLayers)
{
    StartOn(); // surface and binder course only
    OpenSheet(m_ids.sheetA);
    using Texts = std::vector<std::string>;
    EXPECT_EQ(ComboTexts(Sheet(), IDC_VA_MESSTYP_DS), (Texts{"nicht gemessen", "DS", "BS"}));
    EXPECT_EQ(Selected(Sheet(), IDC_VA_MESSTYP_DS), "DS");
    EXPECT_EQ(ComboTexts(Sheet(), IDC_VA_MESSTYP_BS), (Texts{"nicht gemessen", "DS+BS", "BS"}));
    EXPECT_EQ(Selected(Sheet(), IDC_VA_MESSTYP_BS), "DS+BS");
    for (int id : {IDC_VA_MESSTYP_TS2, IDC_VA_MESSTYP_TS1, IDC_VA_MESSTYP_FS}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(ComboTexts(Sheet(), id).empty());
        EXPECT_FALSE(Sheet()->GetDlgItem(id)->IsWindowEnabled());
    }
    // The user picks "BS" for the first slot: the second slot offers "DS" instead of it.
    auto* combo = qobject_cast<QComboBox*>(Sheet()->GetDlgItem(IDC_VA_MESSTYP_DS)->GetQWidget());
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    // The entry below "DS" is "BS", so one step down makes the choice. The second slot must then
    // be refilled, as "BS" is gone and "DS" is free again.
    QTest::keyClick(combo, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(Selected(Sheet(), IDC_VA_MESSTYP_DS), "BS");
    EXPECT_EQ(ComboTexts(Sheet(), IDC_VA_MESSTYP_BS), (Texts{"nicht gemessen", "DS", "DS+BS"}));
    EXPECT_EQ(Cell(2, 3), "BS");
    EXPECT_TRUE(Sheet()->IsModified());
}

// The work item refers to gauge type 9 before that record exists; it must be there by OpenSheet,
// when the view chooses between text and picker.
TEST_F(SheetHeadTest, CalibrationTextOfTheGaugeTypeReplacesTheDatePicker)
{
    StartOn([](CBauleistung& work) { work.Geraetetyp_ID = 9; });
    CGeraetetyp gauge;
    gauge.Geraetetyp_ID = 9;
    gauge.Geraetetyp = "Magnetisch";
    gauge.Lastcalib = "März 2026";
    ASSERT_TRUE(Db()->AddGeraetetyp(gauge));
    OpenSheet(m_ids.sheetA);
    CWnd* text = Sheet()->GetDlgItem(IDC_VA_LASTCALIB);
    CWnd* picker = Sheet()->GetDlgItem(IDC_VA_KALIB_DATUM);
    EXPECT_TRUE(text->IsWindowVisible());
    EXPECT_EQ(ItemText(Sheet(), IDC_VA_LASTCALIB), "März 2026");
    EXPECT_FALSE(picker->IsWindowVisible());
    EXPECT_FALSE(picker->IsWindowEnabled());
}

// A save must not put a value from the hidden picker in place of the stored date. The test changes
// a reading as well, so that a real save takes place; without one the date would stay the same
// anyway.
TEST_F(SheetHeadTest, WithACalibrationTextTheSheetsCalibrationDateStaysAsStored)
{
    StartOn([](CBauleistung& work) { work.Geraetetyp_ID = 9; });
    CGeraetetyp gauge;
    gauge.Geraetetyp_ID = 9;
    gauge.Lastcalib = "März 2026";
    ASSERT_TRUE(Db()->AddGeraetetyp(gauge));
    CAufmassblatt stored;
    stored.Aufmassblatt_ID = m_ids.sheetA;
    // The full record is read first, so the update changes the calibration date and leaves the
    // other fields as they were.
    ASSERT_TRUE(Db()->GetAufmassblatt(stored));
    stored.LastKalDate = 1767225600; // 1 January 2026
    ASSERT_TRUE(Db()->UpdateAufmassblatt(stored, true));
    OpenSheet(m_ids.sheetA);
    // Row 3 is the first data row, number 1 on lane "li", whose reading of 4,1 becomes 5,0.
    ClickCell(Grid(), 3, 3);
    Type("5");
    Key(Qt::Key_Return);
    ClickViewButton(IDC_VA_OK);
    ASSERT_NE(View(), nullptr);
    CAufmassblatt after;
    after.Aufmassblatt_ID = m_ids.sheetA;
    ASSERT_TRUE(Db()->GetAufmassblatt(after));
    EXPECT_EQ(after.LastKalDate, 1767225600);
    EXPECT_EQ(Stored(m_ids.sheetA)[0].surface, 5.0f) << "the sheet was saved";
}

TEST_F(SheetHeadTest, WithoutACalibrationTextThePickerShows)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    EXPECT_FALSE(Sheet()->GetDlgItem(IDC_VA_LASTCALIB)->IsWindowVisible());
    EXPECT_TRUE(Sheet()->GetDlgItem(IDC_VA_KALIB_DATUM)->IsWindowVisible());
    EXPECT_TRUE(Sheet()->GetDlgItem(IDC_VA_KALIB_DATUM)->IsWindowEnabled());
}

// A grid row read as a measurement.
TEST_F(SheetHeadTest, RowsAreReadAsMeasurementsCutToOneDecimal)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    // The value is cut, not rounded: "2,57" gives 2,5. "2,3" must stay 2,3 although 2.3f lies just
    // below it; ten times that in double precision is 22,9999995, and a plain cut would give 2,2.
    // A negative entry becomes 0 and "#" becomes -1. An empty cell makes no row, whereas an
    // entered "0" does.
    const struct {
        const char* entry;
        bool isRow;
        float value;
    } cases[] = {{"2,57", true, 2.5f}, {"2,3", true, 2.3f}, {"-3", true, 0.0f},
                 {"#", true, -1.0f},   {"", false, 0.0f},   {"0", true, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Two lanes at 50 m put 0,000 in rows 3 and 4, 0,050 in 5 and 6 and 0,100 in 7 and 8. Row
        // 7 is thus 0,100 "li", which has no stored reading, so the entry alone decides whether it
        // counts.
        Grid().SetItemText(7, 3, c.entry);
        CMessung m;
        EXPECT_EQ(Sheet()->ParseRow(7, m), c.isRow);
        if (!c.isRow)
            continue;
        EXPECT_EQ(m.Schicht[0], c.value);
        EXPECT_FLOAT_EQ(m.Station, 0.1f);
        EXPECT_EQ(m.LZA, "li");
    }
    // A ditto mark takes the station above; a row without a lane is no row.
    Grid().SetItemText(8, 4, "1,5");
    // Row 8 is the "re" row of 0,100. Column 3 belongs to Schicht[0] and column 4 to Schicht[1],
    // so a reading in the second layer alone is enough to make a row.
    CMessung dittoed;
    ASSERT_TRUE(Sheet()->ParseRow(8, dittoed));
    EXPECT_FLOAT_EQ(dittoed.Station, 0.1f);
    EXPECT_EQ(dittoed.Schicht[1], 1.5f);
    Grid().SetItemText(8, 2, "");
    EXPECT_FALSE(Sheet()->ParseRow(8, dittoed));
}

} // namespace
} // namespace korvalin::test
