// Reference records: defaults, the client/contractor text tests, the gauge
// type's two equalities and the position-label list.
#include "data/records/CAG.h"
#include "data/records/CGegenpol.h"
#include "data/records/CGeraetetyp.h"
#include "data/records/CLZA.h"
#include "data/records/CMessmethode.h"
#include "data/records/COrt.h"
#include "data/records/CTPD.h"
#include "data/records/CWaehrung.h"
#include "data/records/containers/LZAList.h"

#include <gtest/gtest.h>

namespace {

// Zero is not the default id everywhere: a new measuring method has -3, a new TPD -1 and a new
// currency 255. Code that asks whether a record is new must use the value of its own type.
TEST(ReferenceRecordsTest, NewRecordsCarryTheirDefaultIds)
{
    EXPECT_EQ(CAG().Auftraggeber_ID, 0);
    EXPECT_EQ(CAN().Auftragnehmer_ID, 0);
    EXPECT_EQ(CGegenpol().Gegenpol_ID, 0);
    EXPECT_EQ(CGeraetetyp().Geraetetyp_ID, 0);
    EXPECT_EQ(CMessmethode().Messmethode_ID, -3);
    EXPECT_EQ(CQSNr().QSNr_ID, 0);
    EXPECT_EQ(COrt().Ort_ID, 0);
    EXPECT_EQ(CTPD().TPD_ID, -1);
    EXPECT_EQ(CTPD().eigene_Def, 0);
    EXPECT_EQ(CLZA().LZA_ID, 0);
    EXPECT_EQ(CWaehrung().Waehrungs_ID, 255);
    EXPECT_TRUE(CAG().IsEmpty());
    EXPECT_TRUE(CWaehrung().Waehrung.IsEmpty());
}

TEST(ReferenceRecordsTest, ClientTextsIgnoreTheId)
{
    CAG a{3, "Land", "Kiel", ""};
    CAG b{4, "Land", "Kiel", ""};
    EXPECT_TRUE(a.IsSameText(b));
    EXPECT_FALSE(a.IsEmpty());
    // Texts are compared without trimming, so a single blank already differs from an empty string.
    b.AG3 = " ";
    EXPECT_FALSE(a.IsSameText(b));
    // IsEmpty looks at the texts alone: id 9 without texts still counts as empty.
    CAG empty{9, "", "", ""};
    EXPECT_TRUE(empty.IsEmpty());
    a.Clear();
    EXPECT_EQ(a.Auftraggeber_ID, 0);
    EXPECT_TRUE(a.IsEmpty());
}

TEST(ReferenceRecordsTest, ContractorsShareTheClientsOperations)
{
    CAN a{3, "Bau", "", "Lübeck"};
    CAN b{5, "Bau", "", "Lübeck"};
    EXPECT_TRUE(a.IsSameText(b));
    // Upper and lower case count as different.
    b.AN1 = "bau";
    EXPECT_FALSE(a.IsSameText(b));
    a.Clear();
    EXPECT_EQ(a.Auftragnehmer_ID, 0);
    EXPECT_TRUE(a.IsEmpty());
}

// IsEqual skips Geraetetyp_ID and Info; operator== skips the id only. A changed Lastcalib breaks
// even the looser test.
TEST(ReferenceRecordsTest, GaugeTypesDifferingOnlyInInfoAreIsEqualButNotEqual)
{
    CGeraetetyp a;
    a.Geraetetyp_ID = 1;
    a.Geraetetyp = "MIT-SCAN-T2";
    a.Geraetename = "Nr. 4711";
    a.Lastcalib = "2024";
    CGeraetetyp b = a;
    b.Geraetetyp_ID = 2;
    EXPECT_TRUE(a == b);
    b.Info = "geliehen";
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a == b);
    b.Lastcalib = "2025";
    EXPECT_FALSE(a.IsEqual(b));
}

// Whoever reuses a record after Clear still finds the old id, 7 here, and must set it anew if it
// should not stay.
TEST(ReferenceRecordsTest, ClearingAGaugeTypeKeepsIdAndInfo)
{
    CGeraetetyp g;
    g.Geraetetyp_ID = 7;
    g.Geraetetyp = "T";
    g.Geraetename = "N";
    g.Lastcalib = "L";
    g.Info = "I";
    g.Clear();
    EXPECT_EQ(g.Geraetetyp_ID, 7);
    EXPECT_EQ(g.Info, "I");
    EXPECT_TRUE(g.Geraetetyp.IsEmpty() && g.Geraetename.IsEmpty() && g.Lastcalib.IsEmpty());
}

// The refused second "A" adds nothing, so the list holds A, B, a and the lower-case label sits at
// index 2.
TEST(ReferenceRecordsTest, PositionLabelsAreAddedOnceByExactText)
{
    LZAList list;
    EXPECT_TRUE(list.AddUnique("A"));
    EXPECT_TRUE(list.AddUnique("B"));
    EXPECT_FALSE(list.AddUnique("A"));
    EXPECT_TRUE(list.AddUnique("a"));
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[2], "a");
    // IsKindOf also accepts base classes, so both checks together show that LZAList is registered
    // as derived from CStringArray.
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(LZAList)));
    EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CStringArray)));
}

} // namespace
