// Work-item record: defaults, rule variant, layer codes and texts.
#include "data/records/CBauleistung.h"

#include "data/records/CAG.h"
#include "data/records/CGeraetetyp.h"

#include "tests/data/records/FakeReferenceLookup.h"

#include <gtest/gtest.h>

namespace {

// In the reference ids -1 stands for nothing chosen. The layer ids use 0 for an absent layer
// instead, so the two kinds must not be tested the same way.
TEST(CBauleistungTest, NewWorkItemHasNoIdsAutomaticCompensationAndPlusNotation)
{
    const CBauleistung work;
    // Pointers to members let one loop check all these fields. A new reference id of type SHORT
    // needs its own entry here to be covered.
    const SHORT CBauleistung::*shortIds[] = {
        &CBauleistung::Auftraggeber_ID, &CBauleistung::Auftragnehmer_ID, &CBauleistung::ZTVT_ID,
        &CBauleistung::ZTV_Asphalt_ID, &CBauleistung::TPD_ID,           &CBauleistung::LZA_ID,
        &CBauleistung::QSNr_ID,         &CBauleistung::Gegenpol_ID,      &CBauleistung::Geraetetyp_ID,
        &CBauleistung::Messmethode_ID,
    };
    for (auto id : shortIds)
        EXPECT_EQ(work.*id, -1);
    EXPECT_EQ(work.Bauleistung_ID, -1);
    EXPECT_EQ(work.Baumassnahme_ID, -1);
    EXPECT_EQ(work.autom_Berechnung, 1);
    EXPECT_EQ(work.PlusNotation, 1);
    EXPECT_EQ(work.ProfilNr, 0);
    EXPECT_EQ(work.Deckschicht_ID, 0);
    EXPECT_EQ(work.Flags, 0);
    EXPECT_TRUE(work.Baulos == BaulosDaten());
    EXPECT_TRUE(work.m_ZTVA == ZTVA_Data());
    // The rule set inside the work item has defaults of its own. Its def_ZTVT_ID starts at -1,
    // while the ZTVT_ID of the other rule set starts at 0.
    EXPECT_EQ(work.m_ZTVA.def_ZTVT_ID, -1);
    EXPECT_EQ(work.m_ZTVA.ED_DS_PA, 15.0f);
    EXPECT_EQ(work.m_ZTVT.ZTVT_ID, 0);
}

// A plain row starts with ids of 0 and without automatic compensation, while the work item starts
// with -1 and 1. Code that fills a row directly cannot rely on -1 meaning no reference.
TEST(CBauleistungTest, RowDefaultsDifferFromTheWorkItemsInIdsAndCompensation)
{
    const Bauleistung_Data row;
    EXPECT_EQ(row.Bauleistung_ID, 0);
    EXPECT_EQ(row.Messmethode_ID, 0);
    EXPECT_EQ(row.autom_Berechnung, 0);
    EXPECT_EQ(row.PlusNotation, 1);
}

TEST(CBauleistungTest, CopyCarriesRowAndBothRuleSets)
{
    CBauleistung work;
    work.Name = "B 76";
    work.AD_Bemerk9 = "neun";
    work.m_ZTVA.Vorschrift = "ZTV Asphalt - StB 26, Teil 1";
    work.m_ZTVA.ZTV_Asphalt_ID = 4;
    work.m_ZTVT.ED_ATS = 1.5f;
    CBauleistung copy;
    // Assigns to an object that already holds defaults, so a field left out of the assignment
    // would show up with its default value.
    copy = work;
    EXPECT_EQ(copy.Name, "B 76");
    EXPECT_EQ(copy.AD_Bemerk9, "neun");
    EXPECT_EQ(copy.m_ZTVA.Vorschrift, "ZTV Asphalt - StB 26, Teil 1");
    EXPECT_EQ(copy.m_ZTVA.ZTV_Asphalt_ID, 4);
    EXPECT_EQ(copy.m_ZTVT.ED_ATS, 1.5f);
}

// The change date takes part in the comparison, so a work item whose only difference is a new time
// stamp counts as different. The equality of measurement sheets ignores that date.
TEST(CBauleistungTest, WorkItemsDifferingOnlyInChangeDateAreNotEqual)
{
    CBauleistung a;
    CBauleistung b;
    EXPECT_TRUE(a == b);
    b.geaendert_am = 1700000000;
    EXPECT_FALSE(a == b);
}

TEST(CBauleistungTest, RemarkTableNamesTheTwelveLinesInNumberOrder)
{
    Bauleistung_Data row;
    // Index i addresses remark i+1, so index 8 must reach AD_Bemerk9 with "i" and index 11
    // AD_Bemerk12 with "l". Two swapped table entries would put a remark under the wrong number.
    for (int i = 0; i < 12; ++i)
        row.*Bauleistung_Data::kADBemerk[i] = CString(char('a' + i));
    EXPECT_EQ(row.AD_Bemerk1, "a");
    EXPECT_EQ(row.AD_Bemerk9, "i");
    EXPECT_EQ(row.AD_Bemerk12, "l");
}

TEST(CBauleistungTest, FlagAccessorsWorkOnTheirBitsOnly)
{
    CBauleistung work;
    // Sets the bits 1 and 4 together. The three setters after it add one bit each and must leave
    // these two in place, which gives 61 in total.
    work.SetFlags(FLAG_KOMMUNALE_STRASSEN | FLAG_DECKSCHICHT_BIS_50);
    work.SetZweistufigerAufbau(true);
    work.SetBk32(true);
    work.SetAbsteigend(true);
    EXPECT_EQ(work.Flags, 1 + 4 + 8 + 16 + 32);
    EXPECT_TRUE(work.IsZweistufigerAufbau());
    EXPECT_TRUE(work.IsBk32());
    EXPECT_TRUE(work.HasOption16());
    // One set bit of the mask is enough: 4 is set and 2 is not, so the combined mask passes while
    // 2 alone fails.
    EXPECT_TRUE(work.TestFlags(2 | 4));
    EXPECT_FALSE(work.TestFlags(2));
    // Clears two bits in one call and keeps the rest: 61-1-16=44.
    work.SetFlagBits(1 | 16, false);
    EXPECT_EQ(work.Flags, 4 + 8 + 32);
    EXPECT_FALSE(work.HasOption16());
}

TEST(CBauleistungTest, LsaRuleClearsOneLayerCompensationOnlyForLsa)
{
    const struct {
        LONG variant;
        bool applied;
        BOOL after;
    } cases[] = {{0, false, 1}, {1, false, 1}, {2, true, 0}, {3, false, 1}};
    for (const auto& c : cases) {
        CBauleistung work;
        work.SpAuswertung = c.variant;
        // Starts at 1 so that clearing is visible. Only variant 2 sets it to 0 and returns true;
        // the other variants return false and leave it alone.
        work.Ausgleich_nur1Schicht = 1;
        EXPECT_EQ(work.ApplyLSARule(), c.applied) << c.variant;
        EXPECT_EQ(work.Ausgleich_nur1Schicht, c.after) << c.variant;
    }
}

// Without a binder the code equals the kind of base course 1. With surface and binder it is 4 for
// kind 1, 11 for kind 2 and otherwise 0. With a binder but no surface it is 8 as soon as either
// base course is of kind 2, otherwise 0.
TEST(CBauleistungTest, BindertypFollowsTheLayerPackageTable)
{
    // Base course 1 ids: 0 kind 1, 3 kind 2 ("AC 32 T S"), 2 kind 3 ("TDS"), 99 unknown (kind 0).
    const struct {
        // An absent base course and an unknown one are different things. Id 0 has kind 1, so the
        // first row gives 1, while id 99 has kind 0 and gives 0 with the same other layers.
        SHORT deck, binder, trag1, trag2;
        int code;
    } cases[] = {
        {0, 0, 0, 0, 1},  {23, 0, 3, 0, 2},  {23, 0, 2, 0, 3},  {0, 0, 99, 0, 0},
        {23, 4, 0, 0, 4}, {23, 4, 3, 0, 11}, {23, 4, 2, 0, 0},  {23, 4, 99, 0, 0},
        {0, 4, 3, 0, 8},  {0, 4, 0, 3, 8},   {0, 4, 0, 0, 0},   {0, 4, 2, 2, 0},
    };
    for (const auto& c : cases) {
        CBauleistung work;
        work.Deckschicht_ID = c.deck;
        work.Binderschicht_ID = c.binder;
        work.Tragschicht_ID = c.trag1;
        work.Tragschicht2_ID = c.trag2;
        EXPECT_EQ(work.GetBindertyp(), c.code)
            << c.deck << " " << c.binder << " " << c.trag1 << " " << c.trag2;
    }
}

// No lookup fake is needed, because names, kinds and categories are found by id in tables within
// the program.
TEST(CBauleistungTest, LayerKindsAndCategoriesComeFromTheBuiltInTables)
{
    CBauleistung work;
    work.Tragschicht_ID = 8;   // "AC 16 T D", kind 3
    work.Tragschicht2_ID = 4;  // "AC 22 T S", kind 2
    work.Deckschicht_ID = 27;  // "PA 16", category 13
    work.Binderschicht_ID = 9; // "AC 16 AuB", marker
    EXPECT_TRUE(work.IsTragschicht1TDS());
    // The two checks exclude each other: kind 3 passes the TDS check and fails the asphalt check,
    // which wants kind 2.
    EXPECT_FALSE(work.IsTragschicht1Asphalt());
    EXPECT_TRUE(work.IsTragschicht2Asphalt());
    EXPECT_TRUE(work.IsDeckschichtKategorie13or14());
    EXPECT_FALSE(work.IsDeckschichtKategorie18or19());
    EXPECT_TRUE(work.IsBinderschichtFlagged());
    EXPECT_EQ(work.GetDeckschichtName(), "PA 16");
    EXPECT_EQ(work.GetBinderschichtName(), "AC 16 AuB");
    EXPECT_EQ(work.GetTragschicht1Name(), "AC 16 T D");
    EXPECT_EQ(work.GetTragschicht2Name(), "AC 22 T S");
    // An id without a table entry gives an empty name, so a stored id that is no longer known does
    // not break the display.
    work.Deckschicht_ID = 39; // not in the table
    EXPECT_EQ(work.GetDeckschichtName(), "");
}

TEST(CBauleistungTest, SurfaceFactorUsesPorousAsphaltLimitForCategory13)
{
    CBauleistung work;
    work.m_ZTVA.ED_DE = 10.0f;
    work.m_ZTVA.ED_DS_PA = 15.0f;
    work.Deckschicht_ID = 23; // "AC 16 D S", category 0
    // The limit is a percentage taken off the whole: 1-10/100=0.9. Category 13 takes ED_DS_PA in
    // place of ED_DE, which gives 1-15/100=0.85.
    EXPECT_DOUBLE_EQ(work.GetFaktorED_Deckschicht(), 0.9);
    work.Deckschicht_ID = 70; // "PA 11 D", category 13
    EXPECT_DOUBLE_EQ(work.GetFaktorED_Deckschicht(), 0.85);
}

TEST(CBauleistungTest, OnlyTragschicht2WhenEveryOtherLayerIsAbsent)
{
    CBauleistung work;
    work.Tragschicht2_ID = 3;
    EXPECT_TRUE(work.HasOnlyTragschicht2());
    // The foundation counts as another layer too, so adding it is enough to turn the answer to
    // false.
    work.Fundschicht_ID = 1;
    EXPECT_FALSE(work.HasOnlyTragschicht2());
}

TEST(CBauleistungTest, FoundationCodesReadExactlyAndWriteFsForIdOne)
{
    const struct {
        const char* code;
        // The comparison is exact: lower case and a trailing blank are both unknown codes. "Ja" is
        // accepted as a second spelling of id 1 and comes back as "FS" when written.
        SHORT id;
    } reads[] = {{"FS", 1}, {"Ja", 1}, {"HGT", 2}, {"HGF", 3}, {"fs", 0}, {"", 0}, {"HGT ", 0}};
    for (const auto& c : reads) {
        CBauleistung work;
        // Starts from a valid id, so an unknown code has to reset it to 0 and cannot just leave
        // the old foundation in place.
        work.Fundschicht_ID = 2;
        work.SetFundationTypCode(c.code);
        EXPECT_EQ(work.Fundschicht_ID, c.id) << c.code;
    }
    // Indexed by foundation id. The last entry stands for id 4, which has no code and gives an
    // empty text.
    const char* writes[] = {"", "FS", "HGT", "HGF", ""};
    for (SHORT id = 0; id <= 4; ++id) {
        CBauleistung work;
        work.Fundschicht_ID = id;
        EXPECT_EQ(work.GetFundationTypCode(), writes[id]) << id;
    }
}

// The texts of the second course depend on whether the first one exists, not on the second itself.
// Without course 1 its label is plain "Tragschicht", even if course 2 is absent as well. Course 1
// gets its number only when both exist, and its label is empty when it is absent.
TEST(CBauleistungTest, BaseCourseLabelsDependOnWhichBaseCoursesExist)
{
    const struct {
        SHORT trag1, trag2;
        const char *label1, *label2, *suffix1, *suffix2;
    } cases[] = {
        {0, 0, "", "Tragschicht", "", ""},
        {3, 0, "Tragschicht", "Tragschicht2", "", "2"},
        {0, 3, "", "Tragschicht", "", ""},
        {3, 4, "Tragschicht 1", "Tragschicht2", "1", "2"},
    };
    for (const auto& c : cases) {
        CBauleistung work;
        work.Tragschicht_ID = c.trag1;
        work.Tragschicht2_ID = c.trag2;
        EXPECT_EQ(work.GetTragschicht1Label(), c.label1);
        EXPECT_EQ(work.GetTragschicht2Label(), c.label2);
        EXPECT_EQ(work.GetTragschicht1Suffix(), c.suffix1);
        EXPECT_EQ(work.GetTragschicht2Suffix(), c.suffix2);
    }
}

TEST(CBauleistungTest, TargetTextsOnlyForPresentLayers)
{
    // The targets are filled in before any layer id is set. The empty texts that follow show that
    // the id decides whether a layer is present, not the target value.
    CBauleistung work;
    work.Soll_Deckschicht = 3.5f;
    work.Soll_Abi1 = 4.0f;
    work.Soll_Tragschicht = 10.0f;
    work.Soll_Tragschicht2 = 8.25f;
    work.Soll_Fundschicht = 15.0f;
    work.AD_Fundchicht = 14.0f;
    EXPECT_EQ(work.FormatSollDeckschicht(), "");
    EXPECT_EQ(work.FormatSollDeckPlusBinder(), "");
    // This text does not depend on the layer id: it is printed although no foundation is set yet.
    EXPECT_EQ(work.FormatADFundschicht(), "14.0");
    work.Deckschicht_ID = 23;
    work.Binderschicht_ID = 4;
    work.Tragschicht_ID = 3;
    work.Tragschicht2_ID = 4;
    work.Fundschicht_ID = 1;
    EXPECT_EQ(work.FormatSollDeckschicht(), "3.5");
    EXPECT_EQ(work.FormatSollBinderschicht(), "4.0");
    EXPECT_EQ(work.FormatSollTragschicht(), "10.0");
    // 8.25 is exact in binary, so this is a true tie, and it is rounded up to 8.3 and not to the
    // even digit.
    EXPECT_EQ(work.FormatSollTragschicht2(), "8.3");
    EXPECT_EQ(work.FormatSollFundschicht(), "15.0");
    // The sum of both targets, 3.5+4.0.
    EXPECT_EQ(work.FormatSollDeckPlusBinder(), "7.5");
}

// The total adds the targets of base courses, binder and surface: 10+6+4+3.5=23.5. It stays empty
// unless a base course has a target above 0, so 0 and -2 both give no text.
TEST(CBauleistungTest, TotalTargetNeedsABaseCourse)
{
    const struct {
        float trag1, trag2, binder, deck;
        // Only the surface has an id in this table, so the other layers are counted by their
        // targets alone. Base course 10 without binder target and surface id gives no text, while
        // a binder target of 4 is enough for 14.0.
        SHORT deckId;
        const char* text;
    } cases[] = {
        {10.0f, 0.0f, 4.0f, 3.5f, 23, "17.5"},
        {10.0f, 6.0f, 4.0f, 3.5f, 23, "23.5"},
        {0.0f, 6.0f, 0.0f, 3.5f, 23, "9.5"},
        {10.0f, 0.0f, 0.0f, 3.5f, 0, ""},
        {10.0f, 0.0f, 4.0f, 0.0f, 0, "14.0"},
        {0.0f, 0.0f, 4.0f, 3.5f, 23, ""},
        {-2.0f, 0.0f, 4.0f, 3.5f, 23, ""},
    };
    for (const auto& c : cases) {
        CBauleistung work;
        work.Soll_Tragschicht = c.trag1;
        work.Soll_Tragschicht2 = c.trag2;
        work.Soll_Abi1 = c.binder;
        work.Soll_Deckschicht = c.deck;
        work.Deckschicht_ID = c.deckId;
        EXPECT_EQ(work.FormatSollGesamt(), c.text) << c.trag1 << " " << c.trag2 << " " << c.binder;
    }
}

TEST(CBauleistungTest, StationTextInItsThreeForms)
{
    const struct {
        // The profile number wins over the plus notation, as the third row with both set shows.
        BOOL profilNr, plus;
        float value;
        // Kilometre values are rounded to the metre, so 12.3456 becomes 346 metres. Profile
        // numbers are cut towards zero, so -3.7 becomes -3. The decimal form uses a comma, unlike
        // the target texts with their point.
        const char* text;
    } cases[] = {
        {0, 1, 12.3456f, "12 + 346"},
        {0, 0, 12.3456f, "12,346"},
        {1, 1, 12.3456f, "12"},
        {0, 1, 12.345f, "12 + 345"},
        {0, 0, 0.0f, "0,000"},
        {1, 0, -3.7f, "-3"},
    };
    for (const auto& c : cases) {
        CBauleistung work;
        work.ProfilNr = c.profilNr;
        work.PlusNotation = c.plus;
        EXPECT_EQ(work.FormatStation(c.value), c.text) << c.value;
    }
}

TEST(CBauleistungTest, TypedStationTextIsRewrittenInTheWorkItemsNotation)
{
    const struct {
        BOOL profilNr, plus;
        const char* typed;
        // Digits after the plus are metres, so 34 becomes 034 and not 340, while digits after a
        // comma are decimals of a kilometre, so 12,5 becomes 12,500. An empty input stays empty
        // and does not turn into station 0.
        const char* text;
    } cases[] = {
        {0, 1, "12+34", "12 + 034"},
        {0, 0, "12,5", "12,500"},
        {1, 0, "17,9", "17"},
        {0, 1, "", ""},
    };
    for (const auto& c : cases) {
        CBauleistung work;
        work.ProfilNr = c.profilNr;
        work.PlusNotation = c.plus;
        CString text = c.typed;
        work.NormalizeStationText(text);
        EXPECT_EQ(text, c.text) << c.typed;
    }
}

TEST(CBauleistungTest, SpecialRuleNoteByClientVariant)
{
    const struct {
        LONG variant;
        // Variant 3 has a text only if this is set. Variants 1 and 2 do not need it, and 0 and 4
        // stay empty even with it.
        BOOL withAutobahn;
        const char* text;
    } cases[] = {
        {0, 1, ""},
        {1, 0, "* = Deckschicht auf 4,8 cm reduziert (SH)"},
        {2, 0, "* = Spezielle Behandlung der Einbau- und Schichtdicke (LSA)"},
        {3, 0, ""},
        {3, 1, "* = Spezielle Behandlung der Einbau- und Schichtdicke (Autobahn GmbH)"},
        {4, 1, ""},
    };
    for (const auto& c : cases) {
        CBauleistung work;
        work.SpAuswertung = c.variant;
        // The prefix appears only together with a text. Without a special rule the result is
        // completely empty, so no lone star is printed.
        EXPECT_EQ(work.SonderregelText("* = ", c.withAutobahn), c.text) << c.variant;
    }
}

TEST(CBauleistungTest, TpdTextShowsTheEditionOnlyWhenThereIsOne)
{
    FakeReferenceLookup db;
    // With an empty edition the whole bracket is dropped, not just the value in it.
    db.tpd[1] = CTPD{1, "TP D-StB", "", 0};
    db.tpd[2] = CTPD{2, "TP D-StB", "2012", 0};
    CBauleistung work;
    work.TPD_ID = 1;
    EXPECT_EQ(work.GetTPDText(), "TP D-StB");
    work.TPD_ID = 2;
    EXPECT_EQ(work.GetTPDText(), "TP D-StB (Fassung: 2012)");
    // Id 3 was not put into the fake, so a reference to a missing row gives an empty text.
    work.TPD_ID = 3;
    EXPECT_EQ(work.GetTPDText(), "");
}

TEST(CBauleistungTest, ReferenceNamesAreEmptyWhenTheReadFails)
{
    FakeReferenceLookup db;
    db.qsnr[5] = "QS 5";
    db.lza[6] = "li;re";
    db.messmethode[7] = "Magnetisch";
    db.gegenpol[8] = "AL 30x50";
    CBauleistung work;
    // Each table gets an id of its own, because failIds below goes by id alone and equal ids would
    // fail together.
    work.QSNr_ID = 5;
    work.LZA_ID = 6;
    work.Messmethode_ID = 7;
    work.Gegenpol_ID = 8;
    EXPECT_EQ(work.GetQSNrName(), "QS 5");
    EXPECT_EQ(work.GetLZAText(), "li;re");
    EXPECT_EQ(work.GetMessmethodeName(), "Magnetisch");
    EXPECT_EQ(work.GetGegenpolName(), "AL 30x50");
    // The entries are still there but can no longer be read. The names must come back empty and
    // must not repeat the values read a moment ago.
    db.failIds = {5, 6};
    EXPECT_EQ(work.GetQSNrName(), "");
    EXPECT_EQ(work.GetLZAText(), "");
}

TEST(CBauleistungTest, WithoutGatewayEveryReferenceTextIsEmpty)
{
    // No lookup fake is created in this test, so there is nothing to read from. Each text function
    // has to cope with that by itself.
    CBauleistung work;
    work.TPD_ID = 1;
    // Filled beforehand to prove that the address lines are cleared when nothing can be read. The
    // joined text at the end is empty only if all three are.
    CString l1 = "x", l2 = "y", l3 = "z";
    work.GetAGAdresse(l1, l2, l3);
    EXPECT_EQ(work.GetTPDText(), "");
    EXPECT_EQ(work.GetMessmethodeName(), "");
    EXPECT_EQ(l1 + l2 + l3, "");
}

TEST(CBauleistungTest, AddressLinesOfClientAndContractor)
{
    FakeReferenceLookup db;
    db.ag[3] = CAG{3, "Land SH", "Kiel", "Mühlenweg 1"};
    db.an[4] = CAN{4, "Bau AG", "Lübeck", ""};
    CBauleistung work;
    work.Auftraggeber_ID = 3;
    work.Auftragnehmer_ID = 4;
    CString l1, l2, l3;
    work.GetAGAdresse(l1, l2, l3);
    // The lines follow the order of the record's texts after the id: name, town, street. Client
    // and contractor share this order.
    EXPECT_EQ(l1, "Land SH");
    EXPECT_EQ(l3, "Mühlenweg 1");
    work.GetANAdresse(l1, l2, l3);
    EXPECT_EQ(l2, "Lübeck");
    CAN contractor;
    work.GetAN(contractor);
    EXPECT_EQ(contractor.Auftragnehmer_ID, 4);
    EXPECT_EQ(contractor.AN1, "Bau AG");
    db.failIds = {3};
    // The old line must disappear when the read fails, or the report would show the address of the
    // previous client.
    l1 = "alt";
    work.GetAGAdresse(l1, l2, l3);
    EXPECT_EQ(l1, "");
}

TEST(CBauleistungTest, GaugeTypeIsClearedWhenItCannotBeRead)
{
    FakeReferenceLookup db;
    CGeraetetyp stored;
    stored.Geraetetyp_ID = 2;
    stored.Geraetetyp = "MIT-SCAN";
    db.geraetetyp[2] = stored;
    CBauleistung work;
    work.Geraetetyp_ID = 2;
    CGeraetetyp out;
    work.GetGeraetetyp(out);
    EXPECT_EQ(out.Geraetetyp, "MIT-SCAN");
    db.failIds = {2};
    out.Geraetetyp = "alt";
    // A failed read empties the type text but leaves this field alone. A caller that reuses the
    // object can therefore still find values of an earlier gauge in it.
    out.Info = "bleibt";
    work.GetGeraetetyp(out);
    EXPECT_EQ(out.Geraetetyp, "");
    EXPECT_EQ(out.Info, "bleibt");
}

} // namespace
