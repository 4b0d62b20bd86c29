// The five small reference tables that fill combo boxes: created from their
// run-time class without a database, opened as dynasets, and their display
// texts and ids.
#include "data/tables/CSmallTableData.h"
#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_Gegenpol.h"
#include "data/tables/CTable_Geraetetyp.h"
#include "data/tables/CTable_Messmethode.h"
#include "tests/data/FreshDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using korvalin::test::FreshDatabase;

// Every row of the class's table as (text, id), the way a combo box is filled.
std::vector<std::pair<std::string, int>> Items(CRuntimeClass* cls, CDaoDatabase& database)
{
    // CreateObject returns a heap object that the caller must delete. The unique_ptr does so
    // through CObject's virtual destructor, and the cast pointer below only borrows it.
    std::unique_ptr<CObject> object(cls->CreateObject());
    auto* table = dynamic_cast<CSmallTableData*>(object.get());
    EXPECT_NE(table, nullptr);
    std::vector<std::pair<std::string, int>> items;
    // EXPECT_NE does not end the function, and ASSERT_NE cannot be used where a value is returned,
    // so a failed cast needs this explicit exit.
    if (!table)
        return items;
    // Creation by run-time class passes no database, so the pointer is null and has to be set
    // before Open.
    EXPECT_EQ(table->m_pDatabase, nullptr);
    table->m_pDatabase = &database;
    table->Open(dbOpenDynaset);
    for (; !table->IsEOF(); table->MoveNext())
        items.emplace_back(table->GetText().Str(), table->GetID());
    return items;
}

// Each class must be creatable by name of its run-time class alone. Comparing GetRuntimeClass with
// cls catches a class that creates or reports its base instead of itself.
TEST(CSmallTableDataTest, FiveClassesAreCreatableSmallTables)
{
    for (CRuntimeClass* cls : {RUNTIME_CLASS(CTable_AG), RUNTIME_CLASS(CTable_AN), RUNTIME_CLASS(CTable_Gegenpol),
                               RUNTIME_CLASS(CTable_Geraetetyp), RUNTIME_CLASS(CTable_Messmethode)}) {
        SCOPED_TRACE(cls->m_lpszClassName);
        EXPECT_TRUE(cls->IsDerivedFrom(RUNTIME_CLASS(CSmallTableData)));
        std::unique_ptr<CObject> object(cls->CreateObject());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetRuntimeClass(), cls);
    }
}

TEST(CSmallTableDataTest, ClientListShowsNameWithId)
{
    FreshDatabase fresh;
    {
        // The inner scope destroys the writing recordset before Items opens its own on the same
        // database.
        CTable_AG table(&fresh.Open());
        table.Open();
        table.AddNew();
        table.Auftraggeber_ID = 7;
        table.AG1 = "Stadt Kiel";
        // The second name line is filled to show that it does not appear in the display text,
        // which is AG1 alone.
        table.AG2 = "Tiefbauamt";
        table.Update();
    }
    EXPECT_EQ(Items(RUNTIME_CLASS(CTable_AG), fresh.Open()),
              (std::vector<std::pair<std::string, int>>{{"Stadt Kiel", 7}}));
}

// The stored name "<leer>" is shown as a single blank rather than an empty string. Only the text
// is replaced: the row stays in the list and keeps id 4, so a selection still leads back to it.
TEST(CSmallTableDataTest, EmptyCounterPoleNameShowsAsBlankAndKeepsItsId)
{
    FreshDatabase fresh;
    {
        CTable_Gegenpol table(&fresh.Open());
        table.Open();
        for (auto [name, id] : {std::pair<const char*, SHORT>{"<leer>", 4}, {"AL 30x50", 5}}) {
            table.AddNew();
            table.Gegenpol = name;
            table.Gegenpol_ID = id;
            table.Update();
        }
    }
    EXPECT_EQ(Items(RUNTIME_CLASS(CTable_Gegenpol), fresh.Open()),
              (std::vector<std::pair<std::string, int>>{{" ", 4}, {"AL 30x50", 5}}));
}

// The separator ", " is placed only between parts that have content. With no name, "Typ 2" and
// "03/2025" join directly to "Typ 2, 03/2025", and with both extras empty no trailing comma
// remains.
TEST(CSmallTableDataTest, GaugeTypeTextJoinsTheNonEmptyParts)
{
    struct Case {
        const char* name;
        const char* calibration;
        const char* text;
    };
    const Case cases[] = {
        {"MIT-Scan", "", "Typ 2, MIT-Scan"},
        {"", "03/2025", "Typ 2, 03/2025"},
        {"MIT-Scan", "03/2025", "Typ 2, MIT-Scan, 03/2025"},
        {"", "", "Typ 2"},
    };
    for (const Case& c : cases) {
        // No database is needed, because GetText and GetID read the members that the test fills
        // directly.
        CTable_Geraetetyp table;
        table.m_Data.Geraetetyp = "Typ 2";
        table.m_Data.Geraetename = c.name;
        table.m_Data.Lastcalib = c.calibration;
        table.m_Data.Geraetetyp_ID = 3;
        EXPECT_EQ(table.GetText(), c.text);
        EXPECT_EQ(table.GetID(), 3);
    }
}

// The comparison is exact: lower case, a trailing blank or "AL RO 7" instead of "AL RO 07" is not
// recognised. An empty or null name gives false, so callers need not check beforehand.
TEST(CSmallTableDataTest, OnlyTheTenBuiltInCounterPoleNamesAreBuiltIn)
{
    for (const char* name : {"AL 30x50", "AL 30x60", "AL 30x70", "AL 30x100", "AL 33x33", "AL 16,5x16,5", "AL RO 07",
                             "AL RO 12", "AL RO 30", "ST RO 30"})
        EXPECT_TRUE(CTable_Gegenpol::IsBuiltInName(name)) << name;
    for (const char* name : {"al 30x50", "AL 30x50 ", "AL RO 7", "", "<leer>"})
        EXPECT_FALSE(CTable_Gegenpol::IsBuiltInName(name)) << name;
    EXPECT_FALSE(CTable_Gegenpol::IsBuiltInName(nullptr));
}

// Both classes return a single name field unchanged, without the joining or replacing that the
// gauge type and counter pole texts go through.
TEST(CSmallTableDataTest, ContractorAndMethodGiveTheirNameAndId)
{
    CTable_AN contractor;
    contractor.AN1 = "Bau GmbH";
    contractor.Auftragnehmer_ID = 12;
    EXPECT_EQ(contractor.GetText(), "Bau GmbH");
    EXPECT_EQ(contractor.GetID(), 12);
    CTable_Messmethode method;
    method.Messmethode = "elektromagnetisch";
    method.Messmethode_ID = 2;
    EXPECT_EQ(method.GetText(), "elektromagnetisch");
    EXPECT_EQ(method.GetID(), 2);
}

} // namespace
