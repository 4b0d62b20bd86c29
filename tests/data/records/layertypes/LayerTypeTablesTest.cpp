// Built-in layer-type tables: walking, lookups by id and name, rule flags.
#include "data/records/layertypes/CTable_Binderschicht.h"
#include "data/records/layertypes/CTable_Deckschicht.h"
#include "data/records/layertypes/CTable_Tragschicht.h"
#include "data/records/layertypes/LayerTypeTables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Treats each built-in table as a cursor: Open stands on the first row, MoveNext advances, and
// IsEOF ends the loop. Walk copies the rows into Walked records so that tables with differently
// typed members can be compared alike. The static lookups take an id and need no opened table,
// whereas Load takes a row position. The two differ in the surface table, where position 1 holds
// id 23, so the tests keep them apart.
struct Walked {
    int id;
    std::string name;
    int korn;
    int flags;
};

// Open comes first, so a table that has already been walked starts again from the top. Wrapping
// m_Name in a CString lets one template serve tables that hold the name as a plain C string or as
// a CString.
template <typename Table>
std::vector<Walked> Walk(Table& table)
{
    std::vector<Walked> rows;
    for (table.Open(); !table.IsEOF(); table.MoveNext())
        rows.push_back({table.m_ID, CString(table.m_Name).Str(), table.m_nKorn, table.m_nFlags});
    return rows;
}

// IsEOF is false even before Open, so it cannot tell whether a table has been opened.
TEST(LayerTypeTablesTest, NewTableStandsOnNoRow)
{
    CTable_Deckschicht deck;
    EXPECT_FALSE(deck.IsEOF());
    EXPECT_EQ(deck.m_ID, 0);
    EXPECT_TRUE(deck.m_Name.IsEmpty());
    EXPECT_EQ(deck.m_nKorn, 0);
    EXPECT_EQ(deck.m_nFlags, 0);
}

// The empty row is a real row with id 0, not an end mark. A loop over the table meets it first and
// has to allow for a blank name.
TEST(LayerTypeTablesTest, OpeningStandsOnTheEmptyRow)
{
    CTable_Binderschicht binder;
    CTable_Deckschicht deck;
    CTable_Tragschicht trag;
    binder.Open();
    deck.Open();
    trag.Open();
    EXPECT_EQ(binder.m_ID, 0);
    EXPECT_STREQ(binder.m_Name, "");
    EXPECT_EQ(deck.m_ID, 0);
    EXPECT_EQ(deck.m_Name, "");
    EXPECT_EQ(trag.m_ID, 0);
    EXPECT_EQ(trag.m_Name, "");
    EXPECT_FALSE(binder.IsEOF() || deck.IsEOF() || trag.IsEOF());
}

TEST(LayerTypeTablesTest, WalkingVisitsEveryRowInTableOrder)
{
    CTable_Binderschicht binder;
    CTable_Deckschicht deck;
    CTable_Tragschicht trag;
    const auto b = Walk(binder);
    const auto d = Walk(deck);
    const auto t = Walk(trag);
    // The sizes are asserted before the vectors are indexed; b[9] and d[72] are the last rows.
    ASSERT_EQ(b.size(), 10u);
    ASSERT_EQ(d.size(), 73u);
    ASSERT_EQ(t.size(), 20u);
    EXPECT_EQ(b[9].name, "AC 16 AuB");
    EXPECT_EQ(d[1].id, 23);
    EXPECT_EQ(d[1].name, "AC 16 D S");
    EXPECT_EQ(d[72].name, "GA");
    // In the base course table id and position coincide for all 20 rows, which the rule test below
    // relies on.
    for (int id = 0; id < 20; ++id)
        EXPECT_EQ(t[size_t(id)].id, id);
    EXPECT_EQ(t[1].name, "ATS");
    EXPECT_EQ(t[2].name, "TDS");
    EXPECT_EQ(t[3].name, "AC 32 T S");
    EXPECT_EQ(t[3].korn, 32);
    EXPECT_EQ(t[8].flags, 9);
}

// Reaching the end leaves the members on the last row, and a further MoveNext changes nothing.
// After a loop the fields therefore still look valid, and only IsEOF tells the difference.
TEST(LayerTypeTablesTest, MovingPastTheEndKeepsTheLastRow)
{
    CTable_Binderschicht binder;
    Walk(binder);
    EXPECT_TRUE(binder.IsEOF());
    EXPECT_EQ(binder.m_ID, 9);
    binder.MoveNext();
    EXPECT_TRUE(binder.IsEOF());
    EXPECT_EQ(binder.m_ID, 9);
    EXPECT_STREQ(binder.m_Name, "AC 16 AuB");
}

// Positions run from 0 to 72. A failed Load sets the end flag but leaves the members on the
// previous row, here id 23; a later successful Load clears the flag again.
TEST(LayerTypeTablesTest, LoadingOutsideTheTableSetsTheEndFlag)
{
    CTable_Deckschicht deck;
    deck.Open();
    deck.MoveNext();
    EXPECT_FALSE(deck.Load(-1));
    EXPECT_TRUE(deck.IsEOF());
    EXPECT_EQ(deck.m_ID, 23);
    EXPECT_FALSE(deck.Load(73));
    EXPECT_TRUE(deck.Load(72));
    EXPECT_FALSE(deck.IsEOF());
    CTable_Tragschicht trag;
    EXPECT_FALSE(trag.Load(20));
    EXPECT_TRUE(trag.IsEOF());
    EXPECT_TRUE(trag.Load(19));
    EXPECT_EQ(trag.m_Name, "AC 22 TuB");
}

// Id 74 exists although the table has only 73 rows, so an id must be looked up and never used as a
// position. Ids 39 and 40 have no row and give an empty name.
TEST(LayerTypeTablesTest, LookupsByIdGiveNamesGrainAndCategory)
{
    EXPECT_STREQ(CTable_Deckschicht::GetName(39), "");
    EXPECT_STREQ(CTable_Deckschicht::GetName(40), "");
    EXPECT_STREQ(CTable_Deckschicht::GetName(74), "PA 16 TD WDA");
    EXPECT_EQ(CTable_Deckschicht::GetKategorie(74), 19);
    EXPECT_EQ(CTable_Deckschicht::GetKorn(74), 16);
    EXPECT_TRUE(CTable_Deckschicht::IsKategorie17(62));
    EXPECT_TRUE(CTable_Deckschicht::IsKategorie18or19(61));
    EXPECT_STREQ(CTable_Binderschicht::GetName(3), "AC 22 B S");
    EXPECT_EQ(CTable_Binderschicht::GetKorn(3), 22);
    EXPECT_TRUE(CTable_Binderschicht::IsFlagged(9));
    EXPECT_FALSE(CTable_Binderschicht::IsFlagged(8));
    EXPECT_STREQ(CTable_Tragschicht::GetName(8), "AC 16 T D");
    EXPECT_EQ(CTable_Tragschicht::GetTyp(0), 1);
    EXPECT_EQ(CTable_Tragschicht::GetTyp(2), 3);
    EXPECT_EQ(CTable_Tragschicht::GetTyp(8), 3);
    EXPECT_EQ(CTable_Tragschicht::GetTyp(9), 2);
    EXPECT_TRUE(CTable_Tragschicht::GetAttr(1));
    EXPECT_FALSE(CTable_Tragschicht::GetAttr(3));
}

// The static lookups accept any id and fall back to neutral values. An empty name alone does not
// prove an unknown id, because id 0 is blank as well; FindRow returning null does.
TEST(LayerTypeTablesTest, UnknownIdGivesEmptyNameAndZeros)
{
    for (int id : {-1, 20, 1000}) {
        EXPECT_STREQ(CTable_Tragschicht::GetName(id), "") << id;
        EXPECT_EQ(CTable_Tragschicht::GetTyp(id), 0) << id;
        EXPECT_FALSE(CTable_Tragschicht::GetAttr(id)) << id;
    }
    // 39 and 40 are gaps inside the id range, while -1 and 75 lie outside it.
    for (int id : {-1, 39, 40, 75}) {
        EXPECT_STREQ(CTable_Deckschicht::GetName(id), "") << id;
        EXPECT_EQ(CTable_Deckschicht::GetKategorie(id), 0) << id;
        EXPECT_EQ(CTable_Deckschicht::GetKorn(id), 0) << id;
        EXPECT_EQ(CTable_Deckschicht::FindRow(id), nullptr) << id;
    }
    for (int id : {-1, 10, 39}) {
        EXPECT_STREQ(CTable_Binderschicht::GetName(id), "") << id;
        EXPECT_EQ(CTable_Binderschicht::GetKorn(id), 0) << id;
        EXPECT_FALSE(CTable_Binderschicht::IsFlagged(SHORT(id))) << id;
    }
}

// The whole set is compared, so a type that wrongly joins the category fails the test just as a
// missing one does. The category is looked up by the id of the current row, not by its position.
TEST(LayerTypeTablesTest, PorousAsphaltCategoryHoldsExactlySevenSurfaceTypes)
{
    std::set<std::string> porous;
    CTable_Deckschicht deck;
    for (deck.Open(); !deck.IsEOF(); deck.MoveNext())
        if (CTable_Deckschicht::IsKategorie13or14(deck.m_ID))
            porous.insert(deck.m_Name.Str());
    EXPECT_EQ(porous, (std::set<std::string>{"PA 16", "PA 11 D", "PA 8 D", "PA 8 D WDA", "PA 5 D WDA",
                                             "PA 11", "PA 8"}));
}

// Case and a trailing blank both prevent a match. A miss returns 0, which is also the id of the
// empty name, so callers cannot tell the two apart from the result; a null name is accepted and
// gives 0 too.
TEST(LayerTypeTablesTest, FindIdByNameIsExactAndCaseSensitive)
{
    const struct {
        const char* name;
        SHORT id;
    } cases[] = {{"", 0},        {"AC 16 D S", 23}, {"ac 16 d s", 0},  {"AC 16 D S ", 0},
                 {"AC 16 B N", 47}, {"GA", 4},       {"Unbekannt", 0}, {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CTable_Deckschicht::FindIdByName(c.name), c.id) << (c.name ? c.name : "(null)");
}

// Rows that fail a rule generation, by walking position; every other row passes both.
TEST(LayerTypeTablesTest, RuleFlagsSayWhichGenerationOffersARow)
{
    // These sets hold walking positions, not ids. They do not overlap, so each surface type is
    // offered by at least one rule generation.
    std::set<int> deckNotNew, deckNotOld;
    for (int p = 38; p <= 72; ++p)
        deckNotNew.insert(p);
    for (int p : {10, 11, 12, 13, 14, 15, 16, 17, 25, 26, 27, 28, 29, 31})
        deckNotOld.insert(p);
    CTable_Deckschicht deck;
    int position = 0;
    // The position has to advance together with MoveNext, since the table does not expose it here.
    for (deck.Open(); !deck.IsEOF(); deck.MoveNext(), ++position) {
        EXPECT_EQ(deck.IsValidForNewRules(), !deckNotNew.count(position)) << position;
        EXPECT_EQ(deck.IsValidForOldRules(), !deckNotOld.count(position)) << position;
        // The flag of IsValidForRules selects the generation: true asks for the new rules, false
        // for the old ones.
        EXPECT_EQ(deck.IsValidForRules(true), deck.IsValidForNewRules());
        EXPECT_EQ(deck.IsValidForRules(false), deck.IsValidForOldRules());
    }

    // Here ids serve as positions, so no separate counter is needed.
    const std::set<int> tragNotNew = {1, 2, 7, 8, 11, 12, 15, 16};
    const std::set<int> tragNotOld = {17, 18, 19};
    CTable_Tragschicht trag;
    for (trag.Open(); !trag.IsEOF(); trag.MoveNext()) {
        EXPECT_EQ(trag.IsValidForNewRules(), !tragNotNew.count(trag.m_ID)) << trag.m_ID;
        EXPECT_EQ(trag.IsValidForOldRules(), !tragNotOld.count(trag.m_ID)) << trag.m_ID;
    }

    CTable_Binderschicht binder;
    for (binder.Open(); !binder.IsEOF(); binder.MoveNext()) {
        EXPECT_TRUE(binder.IsValidForNewRules()) << binder.m_ID;
        // Id 9, "AC 16 AuB", is the only binder row that the old rules do not offer.
        EXPECT_EQ(binder.IsValidForOldRules(), binder.m_ID != 9) << binder.m_ID;
    }
}

// Index 0 and indexes past the end both give an empty text. An index of -1 turns into the largest
// unsigned value and so also falls past the end.
TEST(LayerTypeTablesTest, FoundationNamesByIndex)
{
    EXPECT_EQ(FundschichtName(0), "");
    EXPECT_EQ(FundschichtName(1), "Ja");
    EXPECT_EQ(FundschichtName(3), "HGF");
    EXPECT_EQ(FundschichtName(4), "");
    EXPECT_EQ(FundschichtName(unsigned(-1)), "");
}

} // namespace
