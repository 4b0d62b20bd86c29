// Every record described by a field list: each column binds storage of its
// own, the names are unique, and equality ignores exactly the columns its
// record names.
#include "data/records/CAbzugsberechnung.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CGeraetetyp.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/records/Bauleistung_Data.h"
#include "data/records/Standard_Data.h"
#include "data/records/ZTVA_Data.h"
#include "data/records/ZTVT_Data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>
#include <vector>

using korvalin::DaoType;

namespace {

// The name is held as std::string so that it is compared by content, both in the sets below and
// against literals.
struct Column {
    std::string name;
    DaoType type;
};

// The index in the result is the binding order. Touch and TextsOf count columns the same way, so
// one index means the same column in all three.
template <typename R>
std::vector<Column> ColumnsOf(const R& record)
{
    std::vector<Column> columns;
    record.ForEachColumn([&](const char* name, DaoType type, const auto&) { columns.push_back({name, type}); });
    return columns;
}

// Changes column j of the record to a value unlike any default.
template <typename R>
void Touch(R& record, size_t j)
{
    // Counts the visited columns. The increment sits in the comparison itself, so it also runs for
    // the columns that are skipped; a j past the last column changes nothing.
    size_t i = 0;
    record.ForEachColumn([&](const char*, DaoType, auto& value) {
        using T = std::decay_t<decltype(value)>;
        if (i++ != j)
            return;
        // The lambda is instantiated for each field type, so the choice has to fall at compile
        // time. For numbers, value + 7 is computed as at least int and cast back: a byte of 255
        // gives 262, stored as 6, which still differs from 255.
        if constexpr (std::is_same_v<T, CString>)
            value = "geändert";
        else
            value = T(value + 7);
    });
}

// Turns the columns into strings so that fields of different types fit in one vector and can be
// compared by index.
template <typename R>
std::vector<std::string> TextsOf(const R& record)
{
    std::vector<std::string> texts;
    record.ForEachColumn([&](const char*, DaoType, const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, CString>)
            texts.push_back(value.Str());
        else
            texts.push_back(std::to_string(value));
    });
    return texts;
}

// Declared without a definition, so a record added to Records without its own specialization stops
// the build instead of going unchecked.
template <typename R>
struct Expect;

// An empty notCompared means that a change in any column, the id included, makes two rows unequal.
// The last of the 81 columns is Flags, which the Bauleistung binding test pins by position.
template <>
struct Expect<Bauleistung_Data> {
    static constexpr int columns = 81;
    static inline const std::set<std::string> notCompared = {};
};
template <>
struct Expect<Baumassnahme_Data> {
    static constexpr int columns = 13;
    static inline const std::set<std::string> notCompared = {};
};
// Two sheets stay equal when they differ in the six names listed here, while a change to another
// column, such as MessType1, must break equality.
template <>
struct Expect<Aufmassblatt_Data> {
    static constexpr int columns = 29;
    static inline const std::set<std::string> notCompared = {
        "Aufmassblatt_ID", "angelegt_am", "geaendert_am",
        "Teilleistung1_ID", "Teilleistung2_ID", "Teilleistung3_ID"};
};
template <>
struct Expect<Abzugsberechnung_Data> {
    static constexpr int columns = 39;
    static inline const std::set<std::string> notCompared = {};
};
template <>
struct Expect<Standard_Data> {
    static constexpr int columns = 34;
    static inline const std::set<std::string> notCompared = {};
};
template <>
struct Expect<ZTVA_Data> {
    static constexpr int columns = 36;
    static inline const std::set<std::string> notCompared = {"ZTV_Asphalt_ID"};
};
template <>
struct Expect<ZTVT_Data> {
    static constexpr int columns = 6;
    static inline const std::set<std::string> notCompared = {"ZTVT_ID"};
};
// This describes operator==, which does compare Info. IsEqual, the looser test that skips Info, is
// covered with the reference records.
template <>
struct Expect<CGeraetetyp> {
    static constexpr int columns = 5;
    static inline const std::set<std::string> notCompared = {"Geraetetyp_ID"};
};
template <>
struct Expect<Messung_Data> {
    static constexpr int columns = 14;
    static inline const std::set<std::string> notCompared = {};
};
template <>
struct Expect<Messpunkt_Data> {
    static constexpr int columns = 11;
    static inline const std::set<std::string> notCompared = {};
};

// The fixture is empty because the tests need nothing but TypeParam, the record type under test.
template <typename R>
class RecordColumnsTest : public ::testing::Test {};

using Records = ::testing::Types<Bauleistung_Data, Baumassnahme_Data, Aufmassblatt_Data, Abzugsberechnung_Data,
                                 Standard_Data, ZTVA_Data, ZTVT_Data, CGeraetetyp, Messung_Data, Messpunkt_Data>;
// Has to stand before the first TYPED_TEST, which relies on the type list registered here.
TYPED_TEST_SUITE(RecordColumnsTest, Records);

TYPED_TEST(RecordColumnsTest, VisitsEachColumnOnceUnderAUniqueName)
{
    const auto columns = ColumnsOf(TypeParam());
    // The number of visited columns and the constant kColumnCount are checked separately, since
    // the copy test uses the constant as its loop bound. A column added to a record needs its
    // count in Expect raised too.
    ASSERT_EQ(int(columns.size()), Expect<TypeParam>::columns);
    ASSERT_EQ(TypeParam::kColumnCount, Expect<TypeParam>::columns);
    // insert reports false in second for a name already present, so a duplicate is named in the
    // failure message.
    std::set<std::string> names;
    for (const Column& c : columns)
        EXPECT_TRUE(names.insert(c.name).second) << c.name;
}

// Changes one column at a time and compares all texts with those of an untouched record. If
// columns 4 and 5 were bound to the same member, touching 4 would also change 5, and the check at
// k = 5 would fail.
TYPED_TEST(RecordColumnsTest, EachColumnBindsStorageOfItsOwn)
{
    const TypeParam fresh;
    const auto before = TextsOf(fresh);
    for (size_t j = 0; j < before.size(); ++j) {
        // A new record for each j keeps earlier changes from adding up.
        TypeParam record;
        Touch(record, j);
        const auto after = TextsOf(record);
        for (size_t k = 0; k < before.size(); ++k)
            EXPECT_EQ(after[k] != before[k], k == j) << "column " << j << " changed column " << k;
    }
}

// Works in both directions: a column missing from operator== fails unless it is listed, and a
// listed column fails if operator== looks at it. For ZTVT_Data, touching ZTVT_ID must leave the
// records equal, while touching one of the other five columns must not.
TYPED_TEST(RecordColumnsTest, EqualityIgnoresExactlyTheNamedColumns)
{
    const auto columns = ColumnsOf(TypeParam());
    const TypeParam fresh;
    for (size_t j = 0; j < columns.size(); ++j) {
        TypeParam record;
        Touch(record, j);
        const bool ignored = Expect<TypeParam>::notCompared.count(columns[j].name) > 0;
        EXPECT_EQ(record == fresh, ignored) << columns[j].name;
    }
}

// Moves all columns off their defaults first. Otherwise a field left out by the copy constructor
// or the assignment would hold the default on both sides and go unnoticed.
TYPED_TEST(RecordColumnsTest, CopyKeepsEveryColumn)
{
    TypeParam record;
    for (size_t j = 0; j < size_t(TypeParam::kColumnCount); ++j)
        Touch(record, j);
    // This runs the copy constructor; the assignment to an existing record is tested separately
    // below.
    const TypeParam copy = record;
    TypeParam assigned;
    assigned = record;
    EXPECT_EQ(TextsOf(copy), TextsOf(record));
    EXPECT_EQ(TextsOf(assigned), TextsOf(record));
}

struct BoundColumn {
    int position; // 1-based, in binding order
    const char* name;
    DaoType type;
};

// Checks just the positions that are listed, so a test can pin the columns that matter and leave
// the rest to the typed tests.
template <typename R>
void ExpectBound(const std::vector<BoundColumn>& expected)
{
    const auto columns = ColumnsOf(R());
    for (const BoundColumn& e : expected) {
        // Guards the indexing that follows. A failed ASSERT leaves this function only, not the
        // test that called it.
        ASSERT_LE(size_t(e.position), columns.size());
        EXPECT_EQ(columns[size_t(e.position - 1)].name, e.name);
        EXPECT_EQ(columns[size_t(e.position - 1)].type, e.type) << e.name;
    }
}

// Positions 57 and 58 pin AD_Bemerk12 directly before AD_Bemerk9, so the remarks must not be
// sorted into numeric order. The names are compared letter by letter, AD_Fundchicht included.
TEST(RecordColumnsTest, BauleistungBindsBaulosAndRemarkNineWhereTheTableHasThem)
{
    ExpectBound<Bauleistung_Data>({{1, "Bauleistung_ID", DaoType::Long},
                                   {3, "Auftraggeber_ID", DaoType::Short},
                                   {16, "ProfilNr", DaoType::Bool},
                                   {38, "GrossesBaulos", DaoType::Bool},
                                   {39, "BaulosTyp", DaoType::Short},
                                   {40, "BaulosM2", DaoType::Single},
                                   {57, "AD_Bemerk12", DaoType::Text},
                                   {58, "AD_Bemerk9", DaoType::Text},
                                   {63, "SpAuswertung", DaoType::Long},
                                   {77, "AD_Fundchicht", DaoType::Single},
                                   {81, "Flags", DaoType::Long}});
}

// Bauleistung_Data binds GrossesBaulos without the underscore, so a column name cannot be carried
// over from one record to the other.
TEST(RecordColumnsTest, StandardSpellsItsBaulosColumnGrossesUnderscoreBaulos)
{
    ExpectBound<Standard_Data>({{12, "Grosses_Baulos", DaoType::Bool}, {17, "Waehrungs_ID", DaoType::Byte}});
}

// The five MessType slots take positions 19 to 23 and the five Gegenpol slots 25 to 29, with
// GeraeteTyp_ID between the two groups at 24.
TEST(RecordColumnsTest, SheetSlotsAreBoundAsNumberedColumns)
{
    ExpectBound<Aufmassblatt_Data>({{19, "MessType1", DaoType::Byte},
                                    {23, "MessType5", DaoType::Byte},
                                    {24, "GeraeteTyp_ID", DaoType::Short},
                                    {25, "Gegenpol1", DaoType::Short},
                                    {29, "Gegenpol5", DaoType::Short}});
}

// Each height gets a number chosen by its column name, and the members are then read directly. A
// column bound to the wrong member shows up as a swapped number, which a check of names and
// positions alone would miss.
TEST(RecordColumnsTest, HeightsArriveInMemoryOrderFromTheirColumns)
{
    Messung_Data row;
    row.ForEachColumn([](const char* name, DaoType, auto& value) {
        // Restricts the assignment to the double fields; the other columns are visited but keep
        // their values.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, double>) {
            const std::string column = name;
            // The last branch gives 5.0 to whichever double column is left, and the check of
            // Hoehe5 relies on that.
            value = column == "Hoehe3" ? 1.0 : column == "HoeheDeckbuch" ? 2.0 : column == "HoeheDecke" ? 3.0
                  : column == "Hoehe4" ? 4.0 : 5.0;
        }
    });
    EXPECT_EQ(row.Hoehen.Hoehe3, 1.0);
    EXPECT_EQ(row.Hoehen.HoeheDeckbuch, 2.0);
    EXPECT_EQ(row.Hoehen.HoeheDecke, 3.0);
    EXPECT_EQ(row.Hoehen.Hoehe4, 4.0);
    EXPECT_EQ(row.Hoehen.Hoehe5, 5.0);
    ExpectBound<Messung_Data>({{9, "HoeheDecke", DaoType::Double},
                               {10, "HoeheDeckbuch", DaoType::Double},
                               {11, "Hoehe3", DaoType::Double},
                               {14, "LageZurAchse", DaoType::Long}});
}

} // namespace
