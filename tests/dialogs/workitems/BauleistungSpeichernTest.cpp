// The checks and the save of the work-item editor on a real database file:
// a table of inputs, each giving the first refusal with its text and focus,
// or the stored work item; the station check against objects and points;
// a failed insert; the save repeated in the same editor.
#include "dialogs/workitems/BauleistungSpeichern.h"
#include "tests/dialogs/EditorFixture.h"

#include "data/records/CBLObjekt.h"
#include "data/records/CMesspunkt.h"
#include "data/tables/CTable_Objekt.h"
#include "data/text/NumberText.h"

#include "res/resource.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace korvalin::test {
namespace {

// Feeds work-item input straight into the checking and saving code, without opening the dialog,
// and compares either the refusal or the row read back from the database. Two tables supply the
// parameterised cases: one alters a complete, acceptable input, the other sets up objects for the
// station check. The fixture keeps the record and the "new" flag between calls, which lets a test
// save twice as one open editor would. The constants here index the layer arrays of the input.
constexpr int kDS = 0, kBS = 1, kTS1 = 2;
// Used as a layer id in SchichtId, so the value 2 is what the code under test sees. Choosing it
// for the base course makes a binder chosen beside it fall away on saving.
constexpr int kTragschichtKind3 = 2; // "TDS"

// An input that passes each check, so a case that changes one thing is refused or altered for that
// reason alone. ZtvtId is 2 and not 1, because 1 is the value a missing ZTVT is replaced with.
BauleistungEingabe GoodInput()
{
    BauleistungEingabe in;
    in.Name = "Nord";
    in.ZtvaId = 0;
    in.ZtvtId = 2;
    in.TpdId = 0;
    in.VarianteGewaehlt = true;
    in.LzaId = 0;
    in.LzaGewaehlt = true;
    in.StationAnfang = "0";
    in.StationEnde = "2";
    in.Abstand = "20";
    in.SchichtId[kDS] = 5;
    in.Solldicke[kDS] = "4";
    // Id 0 means that the layer is not used, and then no target thickness is asked for. Just the
    // surface course is chosen, with a target of 4.
    for (int k = 1; k < 5; ++k)
        in.SchichtId[k] = 0;
    return in;
}

// One change to the good input and its outcome. With a refusal, text and focus are compared and
// stored may be empty; without one, stored must be set, because the test calls it unconditionally
// and an empty std::function throws. A focus of 0 stands for a refusal that points to no field.
struct SaveCase {
    const char* title;
    std::function<void(BauleistungEingabe&)> change;
    const char* refusal; // nullptr: stored
    int focus;
    std::function<void(const CBauleistung&)> stored;
};

const char* const kNameUsed = "Der Name der Bauleistung ist bereits\nfür eine andere Bauleistung innerhalb\n"
                              "dieser Baumaßnahme vergeben!\n\nWählen Sie bitte einen anderen Namen aus.";
const char* const kTarget = "Zu jeder ausgewählten Schicht muss\ndie Solldicke eigetragen werden!";
const char* const kCombination = "Die Kombination der Schichten ist nicht zulässig!";

// The name cases rest on the work item "Süd" that the fixture puts into the same project: the same
// spelling is refused, "süd" is another name. A missing end still sends the focus to the start
// field.
const SaveCase kSaveCases[] = {
    {"name of another work item", [](BauleistungEingabe& in) { in.Name = "Süd"; }, kNameUsed, IDC_BL_NAME, nullptr},
    {"name differing in case", [](BauleistungEingabe& in) { in.Name = "süd"; }, nullptr, 0,
     [](const CBauleistung& w) { EXPECT_EQ(w.Name, "süd"); }},
    {"empty name", [](BauleistungEingabe& in) { in.Name = ""; }, nullptr, 0,
     [](const CBauleistung& w) { EXPECT_EQ(w.Name, ""); }},
    {"no lane scheme", [](BauleistungEingabe& in) { in.LzaGewaehlt = false; },
     "Sie müssen ein \"Schema Lage zur Achse\" auswählen!", IDC_BL_LZA, nullptr},
    {"no end", [](BauleistungEingabe& in) { in.StationEnde = ""; },
     "Sie müssen den Anfang und das Ende der Station eintragen!", IDC_BL_ANFANG, nullptr},
    {"no TPD", [](BauleistungEingabe& in) { in.TpdId = -1; },
     "Alle Vorschriften unter \"weitere Einstellungen...\"\nmüssen ausgewählt worden sein!\n", 0, nullptr},
    {"no ZTV Asphalt", [](BauleistungEingabe& in) { in.ZtvaId = -1; },
     "Alle Vorschriften unter \"weitere Einstellungen...\"\nmüssen ausgewählt worden sein!\n", 0, nullptr},
    {"no ZTVT becomes 1", [](BauleistungEingabe& in) { in.ZtvtId = -1; }, nullptr, 0,
     [](const CBauleistung& w) { EXPECT_EQ(w.ZTVT_ID, 1); }},
    {"binder without surface and asphalt base",
     [](BauleistungEingabe& in) {
         // Leaves the binder as the single chosen layer. It gets a target thickness, so the
         // refusal can come from the combination and not from a missing target.
         in.SchichtId[kDS] = 0;
         in.SchichtId[kBS] = 3;
         in.Solldicke[kBS] = "5";
     },
     kCombination, 0, nullptr},
    {"surface and binder without base",
     [](BauleistungEingabe& in) {
         // The same binder as in the case before, but the surface course of the good input stays,
         // and that makes the combination acceptable.
         in.SchichtId[kBS] = 3;
         in.Solldicke[kBS] = "5";
     },
     nullptr, 0, [](const CBauleistung& w) { EXPECT_FLOAT_EQ(w.Soll_Abi1, 5.0f); }},
    {"binder with a kind-3 base course",
     [](BauleistungEingabe& in) {
         // Surface, binder and base course are all chosen with targets. Nothing is refused; the
         // save itself leaves the binder out.
         in.SchichtId[kBS] = 3;
         in.Solldicke[kBS] = "5";
         in.SchichtId[kTS1] = kTragschichtKind3;
         in.Solldicke[kTS1] = "10";
     },
     nullptr, 0,
     [](const CBauleistung& w) {
         // Both the id and the target of the binder are stored as 0, while the base course keeps
         // its 10.
         EXPECT_EQ(w.Binderschicht_ID, 0);
         EXPECT_FLOAT_EQ(w.Soll_Abi1, 0.0f);
         EXPECT_FLOAT_EQ(w.Soll_Tragschicht, 10.0f);
     }},
    {"surface course without target", [](BauleistungEingabe& in) { in.Solldicke[kDS] = ""; }, kTarget, IDC_BL_SOLL_DS,
     nullptr},
    {"surface combo without selection counts as chosen",
     [](BauleistungEingabe& in) {
         // A combo without selection gives -1, which is not the 0 of an unused layer. The layer
         // therefore counts as chosen, and its empty target is refused.
         in.SchichtId[kDS] = -1;
         in.Solldicke[kDS] = "";
     },
     kTarget, IDC_BL_SOLL_DS, nullptr},
    {"start after end is swapped",
     [](BauleistungEingabe& in) {
         in.StationAnfang = "5";
         in.StationEnde = "3";
     },
     nullptr, 0,
     [](const CBauleistung& w) {
         EXPECT_FLOAT_EQ(w.Station_Anfang, 3.0f);
         EXPECT_FLOAT_EQ(w.Station_Ende, 5.0f);
     }},
    {"plus and comma texts read metres, then swap",
     [](BauleistungEingabe& in) {
         // "12+50" is 12 km and 50 m, 12.050. The digits after the comma are read as metres too,
         // so "12,05" is 12 km and 5 m, 12.005, and not 12.050. The start then lies behind the end
         // and the two change places.
         in.StationAnfang = "12+50";
         in.StationEnde = "12,05";
     },
     nullptr, 0,
     [](const CBauleistung& w) {
         EXPECT_NEAR(w.Station_Anfang, 12.005, 1e-5);
         EXPECT_NEAR(w.Station_Ende, 12.050, 1e-5);
     }},
    {"descending and texture depth",
     [](BauleistungEingabe& in) {
         // The tick ends up as a bit in the flags of the work item, and the texture depth is read
         // with a decimal comma. The distance of 20 comes unchanged from the good input.
         in.Absteigend = true;
         in.Rautiefe = "1,5";
     },
     nullptr, 0,
     [](const CBauleistung& w) {
         EXPECT_TRUE(w.TestFlags(FLAG_ABSTEIGEND));
         EXPECT_FLOAT_EQ(w.Rautiefe, 1.5f);
         EXPECT_EQ(w.Station_Abstand, 20);
     }},
};

// Holds what an open editor would hold: the record being edited and whether it is still new. Both
// are handed to each save and changed by it, so the order of saves within a test matters.
class BauleistungSpeichernTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        m_project = AddProject("Ortsumgehung");
        AddWorkItem(m_project, "Süd");
        m_record.Bauleistung_ID = -1;
        // The record belongs to the same project as "Süd", without which the name check would have
        // nothing to collide with. The object list is emptied, so the save cases run without
        // objects.
        m_record.Baumassnahme_ID = m_project;
        m_db.ClearObjekte();
    }
    // Puts the object into the list kept by m_db. It reaches the table with a save of the work
    // item, which is why StoredObjects counts separately.
    void AddObject(const char* name, float from, float to)
    {
        CBLObjekt object;
        object.Name = name;
        object.Station_Anfang = from;
        object.Station_Ende = to;
        m_db.AddObjektSorted(object);
    }
    // Counts rows in the table, not entries of the list in memory. The filter has to be set before
    // Open, since it becomes part of the query.
    int StoredObjects(LONG work)
    {
        CTable_Objekt table(&m_db.m_Database);
        table.m_strFilter.Format("Bauleistung_ID = %d", int(work));
        table.Open(dbOpenDynaset);
        int n = 0;
        for (; !table.IsEOF(); table.MoveNext())
            ++n;
        table.Close();
        return n;
    }
    // Makes a new saver for each call, as nothing needs to be kept in it: a first success sets
    // m_record's id and clears m_bNeu, and the next call updates that row instead of inserting
    // another.
    bool Save(BauleistungEingabe& in, Ablehnung& refusal)
    {
        BauleistungSpeichern save(m_db, m_record, m_bNeu);
        return save.ValidateAndSave(in, refusal);
    }

    LONG m_project = -1;
    CBauleistung m_record;
    bool m_bNeu = true;
};

class SaveCaseTest : public BauleistungSpeichernTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveCaseTest, FirstRefusalOrStoredRecord)
{
    const SaveCase& c = GetParam();
    BauleistungEingabe in = GoodInput();
    c.change(in);
    Ablehnung refusal;
    const bool saved = Save(in, refusal);
    // A refusal must leave no trace of a save: the editor stays new and no work item becomes the
    // current one.
    if (c.refusal) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(refusal.Text, c.refusal);
        EXPECT_EQ(refusal.Fokus, c.focus);
        EXPECT_TRUE(m_bNeu);
        EXPECT_EQ(m_db.m_BL_ID, -1);
        return;
    }
    ASSERT_TRUE(saved) << refusal.Text.Str();
    EXPECT_FALSE(m_bNeu);
    EXPECT_EQ(m_db.m_BL_ID, m_record.Bauleistung_ID);
    // Read back from the database, so the case checks the row that was written and not the record
    // in memory.
    CBauleistung stored;
    ASSERT_TRUE(m_db.GetBauleistung(stored, m_record.Bauleistung_ID));
    c.stored(stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveCaseTest, ::testing::ValuesIn(kSaveCases),
                         [](const ::testing::TestParamInfo<SaveCase>& info) {
                             // Test names may hold letters, digits and underscores. Whatever is
                             // not a plain letter becomes an underscore here, digits included: "no
                             // ZTVT becomes 1" ends in two underscores. Titles that differ just in
                             // digits or signs would therefore give the same name, which
                             // googletest rejects.
                             std::string name;
                             for (const char* p = info.param.title; *p; ++p)
                                 name += (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') ? *p : '_';
                             return name;
                         });

// Objects as pairs of start and end, in kilometres or, with profile set, in profile numbers. At
// most two are possible, because the test has two names to give them.
struct StationCase {
    const char* title;
    bool profile;
    std::vector<std::pair<float, float>> objects;
    const char* start;
    const char* end;
    const char* refusal; // nullptr: passes
};

const char* const kGap = "Zwischen Objekt \"B\" und Objekt \"C\"\nist eine Lücke!\n"
                         "Berichtigen Sie die entsprechenden Stations-Werte!";
const char* const kOverlap = "Das Objekt \"B\" und das Objekt \"C\"\nüberschneiden sich!\n"
                             "Berichtigen Sie die entsprechenden Stations-Werte!";

// Objects in kilometres join where one ends and the next begins, 1 and 1; a start at 1.001 leaves
// a gap of a metre. Profile numbers count whole profiles, so 10 is followed by 11: a second object
// from 10 overlaps, one from 12 leaves a gap.
const StationCase kStationCases[] = {
    {"touching km objects", false, {{0, 1}, {1, 2}}, "0", "2", nullptr},
    {"gap of one metre", false, {{0, 1}, {1.001f, 2}}, "0", "2", kGap},
    {"overlap in km", false, {{0, 1.5f}, {1, 2}}, "0", "2", kOverlap},
    {"consecutive profile numbers", true, {{1, 10}, {11, 20}}, "1", "20", nullptr},
    {"profile numbers sharing one", true, {{1, 10}, {10, 20}}, "1", "20", kOverlap},
    {"profile numbers with a gap", true, {{1, 10}, {12, 20}}, "1", "20", kGap},
    {"first object starts later", false, {{0.5f, 1}, {1, 2}}, "0", "2",
     "Stations-Anfang muss mit dem Anfang des 1. Objekts übereinstimmen!\n"},
    {"last object ends earlier", false, {{0, 1}, {1, 1.5f}}, "0", "2",
     "Stations-Ende muss mit dem Ende des letzten Objekts übereinstimmen!\n"},
    {"swapped range", false, {{0, 1}, {1, 2}}, "2", "0", nullptr},
};

class StationCaseTest : public BauleistungSpeichernTest, public ::testing::WithParamInterface<StationCase> {};

TEST_P(StationCaseTest, ObjectsFollowWithoutGapOrOverlap)
{
    const StationCase& c = GetParam();
    m_record.ProfilNr = c.profile ? TRUE : FALSE;
    const char* names[] = {"B", "C"};
    for (size_t i = 0; i < c.objects.size(); ++i)
        AddObject(names[i], c.objects[i].first, c.objects[i].second);
    CString start = c.start;
    // start and end go in as text and can come back changed, so they are copies and not the
    // constants of the case.
    CString end = c.end;
    Ablehnung refusal;
    BauleistungSpeichern save(m_db, m_record, m_bNeu);
    const bool passed = save.CheckStations(start, end, refusal);
    EXPECT_EQ(passed, c.refusal == nullptr);
    if (c.refusal) {
        EXPECT_EQ(refusal.Text, c.refusal);
    }
    // Holds for refused cases as well. In the swapped case "2" and "0" have to come back in
    // ascending order for this to pass.
    EXPECT_LE(StrToDouble(start), StrToDouble(end));
}

INSTANTIATE_TEST_SUITE_P(Cases, StationCaseTest, ::testing::ValuesIn(kStationCases),
                         [](const ::testing::TestParamInfo<StationCase>& info) {
                             std::string name;
                             for (const char* p = info.param.title; *p; ++p)
                                 name += (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') ? *p : '_';
                             return name;
                         });

TEST_F(BauleistungSpeichernTest, StoredPointsOutsideTheRangeAreNamedWithTheLimit)
{
    BauleistungEingabe in = GoodInput();
    Ablehnung refusal;
    ASSERT_TRUE(Save(in, refusal));
    // The work item is saved from 0 to 2 first, since the points need its id. Both points lie
    // inside that range, with running numbers 1 and 3.
    for (float station : {0.5f, 1.5f}) {
        CMesspunkt p;
        p.Bauleistung_ID = m_record.Bauleistung_ID;
        p.LfdNr = station * 2;
        p.Station = station;
        ASSERT_TRUE(m_db.AddMesspunkt(p));
    }
    // The point at 0.5 now lies before the start. The start may be at most there, which the
    // message gives as "0 + 500".
    in.StationAnfang = "1";
    EXPECT_FALSE(Save(in, refusal));
    EXPECT_EQ(refusal.Text, CString("Zu dieser Bauleistung gibt es bereits Messpunkte, deren\n"
                                    "Stationierung vor der hier angegebenen Anfangsstation liegen!\n\n"
                                    "Der größte zulässige Wert für den Stationsanfang liegt bei:\n") +
                                CString(' ', 21) + "0 + 500");
    // The start goes back to 0 so that the check of the start passes and the one of the end is
    // reached. The point at 1.5 lies beyond the new end 1, hence the limit "1 + 500".
    in.StationAnfang = "0";
    in.StationEnde = "1";
    EXPECT_FALSE(Save(in, refusal));
    EXPECT_EQ(refusal.Text, CString("Zu dieser Bauleistung gibt es bereits Messpunkte, deren\n"
                                    "Stationierung hinter dem hier angegebenen Stationsende liegen!\n\n"
                                    "Der kleinste zulässige Wert für das Stationsende liegt bei:\n") +
                                CString(' ', 21) + "1 + 500");
}

TEST_F(BauleistungSpeichernTest, FailedInsertWritesNothingAndKeepsTheEditorNew)
{
    AddObject("Brücke", 0, 2);
    BauleistungEingabe in = GoodInput();
    Ablehnung refusal;
    // The next row write fails, which is the insert of the work item. The database error is shown
    // in its own box, so the box has to be queued before the save.
    korvalin::dao::FailNthRowWrite(1);
    ExpectMessageBox(DaoErrorBox(3026).c_str(), IDOK);
    EXPECT_FALSE(Save(in, refusal));
    // Switched off at once, so that no later write in this process is made to fail.
    korvalin::dao::FailNthRowWrite(0);
    // An empty text tells a failed write from a refused input. The id must be back at -1 too, or a
    // repeated save would take the record for a stored one.
    EXPECT_TRUE(refusal.Text.IsEmpty());
    EXPECT_TRUE(m_bNeu);
    EXPECT_EQ(m_db.m_BL_ID, -1);
    EXPECT_EQ(m_record.Bauleistung_ID, -1);
    // The object was in the list when the save failed; it must not have been written under the id
    // of an unsaved work item.
    EXPECT_EQ(StoredObjects(-1), 0);
}

TEST_F(BauleistungSpeichernTest, SecondSaveInTheSameEditorUpdatesAndWritesTheObjectsAgain)
{
    AddObject("Brücke", 0, 2);
    BauleistungEingabe in = GoodInput();
    Ablehnung refusal;
    ASSERT_TRUE(Save(in, refusal));
    const LONG id = m_record.Bauleistung_ID;
    EXPECT_EQ(StoredObjects(id), 1);
    // A changed target makes the second save recognisable in the row, while the id has to stay the
    // same.
    in.Solldicke[kDS] = "5";
    ASSERT_TRUE(Save(in, refusal)) << refusal.Text.Str();
    EXPECT_EQ(m_record.Bauleistung_ID, id);
    CBauleistung stored;
    ASSERT_TRUE(m_db.GetBauleistung(stored, id));
    EXPECT_FLOAT_EQ(stored.Soll_Deckschicht, 5.0f);
    // The list still holds the object on the second save. One row and not two shows that the
    // earlier rows are replaced.
    EXPECT_EQ(StoredObjects(id), 1);
}

} // namespace
} // namespace korvalin::test
