// Measurement sheet: defaults, layer slots, order and numbering.
#include "data/records/CAufmassblatt.h"

#include "data/records/CBauleistung.h"
#include "data/records/CGeraetetyp.h"
#include "data/gateway/ISheetStore.h"

#include "tests/data/records/FakeReferenceLookup.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

// Sheets of one work item by number, as the gateway would hold them.
class FakeSheetStore : public ISheetStore {
public:
    // Keyed by LfdNr, so one number can hold one sheet at most. Assigning to a number in use would
    // silently drop the sheet that was there.
    std::map<SHORT, CAufmassblatt> byNr;
    std::vector<LONG> written;   // ids in write order
    // Ids whose update is refused. The refusal comes before any change, so such a sheet keeps its
    // old number and does not appear in written.
    std::set<LONG> failWrites;

    // Fills the map directly instead of going through UpdateAufmassblatt, so the starting sheets
    // do not show up in written and cannot be refused by failWrites.
    void Add(LONG id, SHORT nr, float from, float to)
    {
        CAufmassblatt s;
        s.Aufmassblatt_ID = id;
        s.Bauleistung_ID = 5;
        s.LfdNr = nr;
        s.Station_Anfang = from;
        s.Station_Ende = to;
        byNr[nr] = s;
    }
    // Searches by id because the map is keyed by number. A result of 0 means the id is not stored,
    // which works because the tests number their sheets from 1.
    SHORT NrOf(LONG id) const
    {
        for (const auto& [nr, s] : byNr)
            if (s.Aufmassblatt_ID == id)
                return nr;
        return 0;
    }

    LONG GetAufmassblattCount(LONG) override { return LONG(byNr.size()); }
    // The caller passes the wanted number in sheet.LfdNr and gets the whole record back in the
    // same object. On a miss the object stays as it was.
    bool GetAufmassblattByNr(CAufmassblatt& sheet) override
    {
        auto it = byNr.find(sheet.LfdNr);
        if (it == byNr.end())
            return false;
        sheet = it->second;
        return true;
    }
    // Stores a sheet under the number it now carries, which moves it if that number differs from
    // its old one. The old place is found by id, since the caller has already overwritten LfdNr.
    bool UpdateAufmassblatt(CAufmassblatt& sheet, bool) override
    {
        if (failWrites.count(sheet.Aufmassblatt_ID))
            return false;
        const SHORT old = NrOf(sheet.Aufmassblatt_ID);
        // The target number must be free or already belong to this sheet. Sheets moving up by one
        // must therefore be written from the highest number down: moving sheet 10 from 1 to 2
        // while sheet 11 still holds 2 fails here.
        EXPECT_EQ(byNr.count(sheet.LfdNr) == 0 || old == sheet.LfdNr, true)
            << "number " << sheet.LfdNr << " already taken";
        // The old entry goes first. If the number has not changed, erasing after the insert would
        // delete the sheet just written.
        byNr.erase(old);
        byNr[sheet.LfdNr] = sheet;
        written.push_back(sheet.Aufmassblatt_ID);
        return true;
    }
};

// A sheet with the sort fields set and no number yet. The numbering tests pass -1 as id for a
// sheet that is not in the store.
CAufmassblatt Sheet(LONG id, float from, float to)
{
    CAufmassblatt s;
    s.Aufmassblatt_ID = id;
    s.Station_Anfang = from;
    s.Station_Ende = to;
    return s;
}

TEST(CAufmassblattTest, NewSheetHasCumulativeMasksAndZeros)
{
    const CAufmassblatt s;
    // Each slot adds one layer bit to the one before: 1, 1+2=3, 3+8=11, 11+4=15, 15+16=31. The
    // bits do not rise with the slots, because slot 2 brings 8 and slot 3 brings 4.
    const BYTE masks[] = {1, 3, 11, 15, 31};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.MessType[i], masks[i]);
        EXPECT_EQ(s.Gegenpol[i], 0);
    }
    EXPECT_EQ(s.Aufmassblatt_ID, 0);
    EXPECT_EQ(s.LfdNr, 0);
    EXPECT_EQ(s.PruefOK, 0);
    EXPECT_TRUE(s.Teilleistung3.IsEmpty());
}

// All ignored fields are changed together before the first check. After that, one compared field
// at a time has to break the equality.
TEST(CAufmassblattTest, EqualityIgnoresIdDatesAndSubItemIdsButNotSubItemTexts)
{
    CAufmassblatt a = Sheet(1, 0.1f, 0.5f);
    CAufmassblatt b = a;
    b.Aufmassblatt_ID = 2;
    b.angelegt_am = 100;
    b.geaendert_am = 200;
    b.Teilleistung2_ID = 7;
    EXPECT_TRUE(a == b);
    b.Teilleistung2 = "Gehweg";
    EXPECT_FALSE(a == b);
    // Restores equality first, so that the changed mask alone accounts for the last result.
    b = a;
    b.MessType[4] = 0;
    EXPECT_FALSE(a == b);
}

TEST(CAufmassblattTest, ResetLayerFlagsClearsTheSlotsOfMissingLayers)
{
    CBauleistung work;
    work.Deckschicht_ID = 23;
    work.Tragschicht_ID = 3;
    work.Fundschicht_ID = 1;
    CAufmassblatt s;
    s.ResetLayerFlags(work);
    // Binder and second base course are absent, so slots 1 and 2 become 0. The other slots keep
    // their full masks: 15 in slot 3 still contains the bits 2 and 8 of the missing layers, which
    // InitFromBauleistung would remove.
    const BYTE expected[] = {1, 0, 0, 15, 31};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.MessType[i], expected[i]) << i;
}

// An absent layer loses its own slot and its bit also disappears from the remaining masks. With
// only surface and base course 1, slot 3 goes from 15 to 15-2-8=5. With only binder and base
// course 1, slot 1 becomes 3-1=2 and slot 3 becomes 15-1-8=6.
TEST(CAufmassblattTest, InitFromBauleistungRemovesMissingLayersFromEverySlot)
{
    const struct {
        // Same order as the slots, with the second base course ahead of the first.
        SHORT deck, binder, trag2, trag1, fund;
        BYTE masks[5];
    } cases[] = {
        {23, 0, 0, 0, 0, {1, 0, 0, 0, 0}},
        {23, 4, 3, 3, 1, {1, 3, 11, 15, 31}},
        {23, 0, 0, 3, 0, {1, 0, 0, 5, 0}},
        {0, 4, 0, 3, 0, {0, 2, 0, 6, 0}},
    };
    for (const auto& c : cases) {
        CBauleistung work;
        work.Bauleistung_ID = 12;
        work.Station_Anfang = 1.5f;
        work.Station_Ende = 2.5f;
        work.Geraetetyp_ID = 4;
        work.Deckschicht_ID = c.deck;
        work.Binderschicht_ID = c.binder;
        work.Tragschicht2_ID = c.trag2;
        work.Tragschicht_ID = c.trag1;
        work.Fundschicht_ID = c.fund;
        CAufmassblatt s;
        // These values are set beforehand to show what the initialisation resets: Ort and PruefOK
        // are cleared, while Bemerkungen survives.
        s.Ort = "Kiel";
        s.PruefOK = 1;
        s.Bemerkungen = "bleibt";
        s.InitFromBauleistung(work);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(s.MessType[i], c.masks[i]) << c.deck << c.binder << c.trag2 << c.trag1 << " slot " << i;
        EXPECT_EQ(s.Bauleistung_ID, 12);
        EXPECT_EQ(s.LfdNr, 1);
        EXPECT_EQ(s.Station_Anfang, 1.5f);
        EXPECT_EQ(s.Station_Ende, 2.5f);
        EXPECT_EQ(s.GeraeteTyp_ID, 4);
        EXPECT_TRUE(s.Ort.IsEmpty());
        EXPECT_EQ(s.PruefOK, 0);
        EXPECT_EQ(s.Bemerkungen, "bleibt");
    }
}

TEST(CAufmassblattTest, MessTypeBitsAreClearedAndTestedInEverySlot)
{
    CAufmassblatt s;
    // One slot with the bit is enough; here it is only the last one.
    EXPECT_TRUE(s.HasMessTypeBit(16));
    // Both bits go in one call, from every slot that has them: 11-8=3, 15-8=7 and 31-16-8=7.
    s.ClearMessTypeBit(16 | 8);
    const BYTE expected[] = {1, 3, 3, 7, 7};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.MessType[i], expected[i]);
    EXPECT_FALSE(s.HasMessTypeBit(16 | 8));
    // With several bits asked for, any one of them counts. Bit 8 is gone from all slots, but slots
    // 3 and 4 still have bit 4.
    EXPECT_TRUE(s.HasMessTypeBit(4 | 8));
}

TEST(CAufmassblattTest, SlotNamesComeFromTheMeasuringSystems)
{
    CAufmassblatt s;
    s.MessType[1] = 0;
    s.MessType[2] = 5; // no measuring system has it
    EXPECT_EQ(s.GetMessTypeName(0), "DS");
    EXPECT_EQ(s.GetMessTypeName(1), "");
    EXPECT_EQ(s.GetMessTypeName(2), "");
    EXPECT_EQ(s.GetMessTypeName(4), "DS+BS+TS2+1+FS");
    // Five slots are numbered 0 to 4, so 5 is one past the end and must give an empty name.
    EXPECT_EQ(s.GetMessTypeName(5), "");
}

TEST(CAufmassblattTest, CounterPoleNamesBySlot)
{
    // The fake is not passed to the sheet, yet it supplies the names, so it has to stay alive
    // while they are read.
    FakeReferenceLookup db;
    db.gegenpol[3] = "AL 30x50";
    CAufmassblatt s;
    s.Gegenpol[4] = 3;
    EXPECT_EQ(s.GetGegenpolName(4), "AL 30x50");
    // This slot still has counter pole 0, for which the fake holds no entry.
    EXPECT_EQ(s.GetGegenpolName(0), "");
    EXPECT_EQ(s.GetGegenpolName(5), "");
}

TEST(CAufmassblattTest, CalibrationTextPrefersTheGaugeText)
{
    CAufmassblatt s;
    s.LastKalDate = 0;
    CGeraetetyp device;
    // With no text from the gauge, the sheet's own date is used. A LastKalDate of 0 is printed as
    // a date and does not give an empty text.
    EXPECT_EQ(s.GetKalibrierText(device), "01.01.2000");
    device.Lastcalib = "03/2024";
    // The gauge text is returned as it stands, even though it is not a full date.
    EXPECT_EQ(s.GetKalibrierText(device), "03/2024");
    s.aufgestellt_am = 1709769600; // 07.03.2024 00:00 UTC
    EXPECT_EQ(s.FormatAufgestelltAm(), "07.03.2024");
}

TEST(CAufmassblattTest, MissingGaugeTypeLeavesEmptyTexts)
{
    FakeReferenceLookup db;
    CAufmassblatt s;
    s.GeraeteTyp_ID = 9;
    CGeraetetyp out;
    // Old texts are put in first, so the test fails if a lookup without a result leaves them for
    // the caller to mistake for current ones.
    out.Geraetetyp = "alt";
    out.Lastcalib = "alt";
    s.GetGeraetetyp(out);
    EXPECT_TRUE(out.Geraetetyp.IsEmpty());
    EXPECT_TRUE(out.Lastcalib.IsEmpty());
}

// Start station decides first, then end station, then the sub-item texts, and the id last. In the
// station cases and the first four text cases the ids contradict the expected answer (9 where the
// sheet comes first, 1 where it comes later), so the id cannot produce the result by accident.
TEST(CAufmassblattTest, SheetOrderByStationsThenSubItemsThenId)
{
    // Takes the sheet by value, so base can be reused in many rows without being changed.
    auto withTexts = [](CAufmassblatt s, const char* t1, const char* t2, const char* t3) {
        s.Teilleistung1 = t1;
        s.Teilleistung2 = t2;
        s.Teilleistung3 = t3;
        return s;
    };
    const CAufmassblatt base = Sheet(5, 1.0f, 2.0f);
    const struct {
        CAufmassblatt a, b;
        // The last row compares a sheet with itself and expects true. The order is therefore not
        // strict, and IsBefore cannot serve directly as a comparator for std::sort.
        bool before;
    } cases[] = {
        {Sheet(9, 0.5f, 3.0f), base, true},
        {Sheet(1, 1.5f, 1.6f), base, false},
        {Sheet(9, 1.0f, 1.5f), base, true},
        {Sheet(1, 1.0f, 2.5f), base, false},
        {withTexts(Sheet(9, 1, 2), "", "", "x"), withTexts(base, "y", "y", ""), true},
        {withTexts(Sheet(1, 1, 2), "y", "y", ""), withTexts(base, "", "", "x"), false},
        {withTexts(Sheet(9, 1, 2), "", "b", "x"), withTexts(base, "a", "", "y"), true},
        {withTexts(Sheet(9, 1, 2), "a", "", "x"), withTexts(base, "", "", "y"), true},
        {withTexts(Sheet(9, 1, 2), "zzz", "", ""), withTexts(base, "aaa", "", ""), false},
        {Sheet(4, 1.0f, 2.0f), base, true},
        {Sheet(6, 1.0f, 2.0f), base, false},
        {base, base, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].a.IsBefore(cases[i].b), cases[i].before) << "case " << i;
}

TEST(CAufmassblattTest, NewFirstSheetTakesNumberOneAndShiftsAllOthers)
{
    FakeSheetStore db;
    db.Add(10, 1, 1.0f, 2.0f);
    db.Add(11, 2, 2.0f, 3.0f);
    db.Add(12, 3, 3.0f, 4.0f);
    CAufmassblatt s = Sheet(-1, 0.5f, 1.0f);
    // The number is returned and also stored in the sheet's LfdNr. The new sheet itself is not
    // written to the store.
    EXPECT_EQ(s.NextBlattNr(db, 5), 1);
    EXPECT_EQ(s.LfdNr, 1);
    // Highest number first: 12 goes from 3 to 4, 11 from 2 to 3, 10 from 1 to 2. Each move lands
    // on a number that has just become free.
    EXPECT_EQ(db.written, (std::vector<LONG>{12, 11, 10}));
    EXPECT_EQ(db.NrOf(10), 2);
    EXPECT_EQ(db.NrOf(11), 3);
    EXPECT_EQ(db.NrOf(12), 4);
}

TEST(CAufmassblattTest, NewLastSheetTakesCountPlusOneAndWritesNothing)
{
    FakeSheetStore db;
    db.Add(10, 1, 1.0f, 2.0f);
    db.Add(11, 2, 2.0f, 3.0f);
    CAufmassblatt s = Sheet(-1, 5.0f, 6.0f);
    // Station 5.0 lies behind both stored sheets, so the number is 2+1=3 and nothing has to make
    // room.
    EXPECT_EQ(s.NextBlattNr(db, 5), 3);
    EXPECT_TRUE(db.written.empty());
}

TEST(CAufmassblattTest, NewMiddleSheetShiftsOnlyTheLaterOnes)
{
    FakeSheetStore db;
    db.Add(10, 1, 1.0f, 2.0f);
    db.Add(11, 2, 3.0f, 4.0f);
    db.Add(12, 3, 5.0f, 6.0f);
    CAufmassblatt s = Sheet(-1, 2.0f, 3.0f);
    EXPECT_EQ(s.NextBlattNr(db, 5), 2);
    // Station 2.0 falls between 1.0 and 3.0. Sheet 12 moves to 4 and sheet 11 to 3, which frees
    // number 2, and sheet 10 is not written at all.
    EXPECT_EQ(db.written, (std::vector<LONG>{12, 11}));
    EXPECT_EQ(db.NrOf(10), 1);
}

TEST(CAufmassblattTest, NoStoredSheetGivesNumberOne)
{
    FakeSheetStore db;
    CAufmassblatt s = Sheet(-1, 2.0f, 3.0f);
    EXPECT_EQ(s.NextBlattNr(db, 5), 1);
}

TEST(CAufmassblattTest, FailedInsertCanMoveTheShiftedSheetsBack)
{
    FakeSheetStore db;
    db.Add(10, 1, 1.0f, 2.0f);
    db.Add(11, 2, 3.0f, 4.0f);
    db.Add(12, 3, 5.0f, 6.0f);
    CAufmassblatt s = Sheet(-1, 2.0f, 3.0f);
    BlattNrShift shifted;
    s.NextBlattNr(db, 5, &shifted);
    ASSERT_EQ(shifted.GetSize(), 2);
    // The list keeps each sheet as it was before its move, in the order of the moves. Sheet 12 is
    // listed with number 3 although the store already has it under 4.
    EXPECT_EQ(shifted[0].Aufmassblatt_ID, 12);
    EXPECT_EQ(shifted[0].LfdNr, 3);
    db.written.clear();
    // The list is undone from its end: 11 returns from 3 to 2 and frees 3 for sheet 12. Going
    // forward, 12 would hit number 3 while 11 still held it.
    EXPECT_TRUE(RevertBlattNrShift(db, shifted));
    EXPECT_EQ(db.written, (std::vector<LONG>{11, 12}));
    EXPECT_EQ(db.NrOf(10), 1);
    EXPECT_EQ(db.NrOf(11), 2);
    EXPECT_EQ(db.NrOf(12), 3);
}

TEST(CAufmassblattTest, FailedShiftStopsTheNumberingWithoutADuplicateNumber)
{
    FakeSheetStore db;
    db.Add(10, 1, 1.0f, 2.0f);
    db.Add(11, 2, 3.0f, 4.0f);
    db.Add(12, 3, 5.0f, 6.0f);
    db.failWrites = {11};
    CAufmassblatt s = Sheet(-1, 0.5f, 1.0f);
    BlattNrShift shifted;
    // Sheet 12 moves to 4, then the write of 11 is refused and 10 is not tried. The new sheet gets
    // 3, the gap left by 12, although its station would put it first. Unique numbers take priority
    // over the right order here.
    EXPECT_EQ(s.NextBlattNr(db, 5, &shifted), 3);
    // Only the completed move is listed, so undoing it would not touch the sheets that stayed in
    // place.
    ASSERT_EQ(shifted.GetSize(), 1);
    EXPECT_EQ(shifted[0].Aufmassblatt_ID, 12);
    EXPECT_EQ(db.NrOf(10), 1);
    EXPECT_EQ(db.NrOf(11), 2);
    EXPECT_EQ(db.NrOf(12), 4);
}

} // namespace
