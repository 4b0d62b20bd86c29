// The import's rules for single records: the position-to-axis check of each
// work item against its main points, the rule sets a target database does
// not have, and the device a sheet without device texts takes.
#include "exchange/TransferCollect.h"
#include "exchange/TransferImport.h"
#include "tests/data/GatewayFixture.h"
#include "tests/exchange/TransferSamples.h"
#include "tests/support/MessageBoxQueue.h"

#include "data/records/CLZA.h"
#include "data/tables/CTable_ZTVA.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

using namespace korvalin::transfer;

// The rich file with plain texts where the rules look, one work item and
// points of that work item: main points 1, 3 with the given LZA texts and
// an intermediate point 2.5 without one.
TransferFile OneWorkItemFile(const char* lza1, const char* lza3)
{
    TransferFile file = RichTransferFile();
    // Only the first work item stays. The sample's areas and points go too, so the three points
    // below are the only ones in the file.
    file.workItems.resize(1);
    file.workItems[0].work.Name = "Los 1";
    file.areas.clear();
    file.points.clear();
    const std::pair<float, const char*> points[] = {{1.0f, lza1}, {2.5f, ""}, {3.0f, lza3}};
    for (const auto& [lfd, lza] : points) {
        CMesspunkt point;
        // The ID that ties the points to the remaining work item within the file.
        point.Bauleistung_ID = 40;
        point.LfdNr = lfd;
        point.LZA = lza;
        // A remark that is not empty shows whether the import appends to it or replaces it.
        point.Bemerkungen = "Rand";
        file.points.push_back(point);
    }
    return file;
}

class TransferImportRulesTest : public GatewayTest {
protected:
    // Runs the import and then collects the new project from the target database in file form, so
    // tests can compare what was stored with what the file held. The project ID is asked for after
    // Run, which creates the project.
    TransferFile Imported(TransferFile file)
    {
        TransferImport import(m_db, std::move(file));
        EXPECT_EQ(import.Run(nullptr), ImportResult::Imported);
        TransferFile stored;
        EXPECT_TRUE(CollectTransferFile(m_db, import.ProjectId(), stored));
        return stored;
    }
};

// lza1 and lza3 are the texts of main points 1 and 3. The work item's scheme in the file is
// "li;re" in all cases.
struct LzaCase {
    const char* name;
    const char* lza1;
    const char* lza3;
    // The question's joined text; nullptr when no question comes.
    const char* joined;
    // Used only when a question is expected, so it is 0 in the case without one.
    int answer;
    const char* storedScheme;
};

class LzaCheckTest : public TransferImportRulesTest, public ::testing::WithParamInterface<LzaCase> {};

TEST_P(LzaCheckTest, MainPointsAreCheckedAgainstTheWorkItemsScheme)
{
    const LzaCase& c = GetParam();
    // When no box is queued, the case expects the import to ask nothing.
    if (c.joined) {
        CString question;
        question.Format("Ungültige Lage zur Achse in der Baumassnahme 'Los 1': 'li;re'\nKorrektur auf: '%s' ?",
                        c.joined);
        ExpectMessageBox(question, c.answer, MB_YESNO);
    }
    const TransferFile stored = Imported(OneWorkItemFile(c.lza1, c.lza3));
    ASSERT_EQ(stored.workItems.size(), 1u);
    // The answer decides the scheme: Ja stores the joined text, Nein keeps "li;re".
    EXPECT_EQ(stored.workItems[0].lza, c.storedScheme);
    ASSERT_EQ(stored.points.size(), 3u);
    const bool firstEmpty = *c.lza1 == 0;
    // An empty text is replaced by X whatever the scheme holds, and the note follows the old
    // remark without a separator: "Rand" becomes "RandLZA leer". A text that is merely unknown
    // stays as it is.
    EXPECT_EQ(stored.points[0].LZA, firstEmpty ? "X" : c.lza1);
    EXPECT_EQ(stored.points[0].Bemerkungen, firstEmpty ? "RandLZA leer" : "Rand");
    // An intermediate point is not looked at.
    EXPECT_EQ(stored.points[1].LZA, "");
    EXPECT_EQ(stored.points[1].Bemerkungen, "Rand");
}

// The joined text lists the texts of all main points in point order, each once, and not just the
// unknown ones: "li" and "Mitte" give "li ; Mitte" although li is in the scheme. In the second
// case the empty text has already become X when the question is built, hence "X ; li".
INSTANTIATE_TEST_SUITE_P(
    Cases, LzaCheckTest,
    ::testing::Values(LzaCase {"AllKnown", "li", "re", nullptr, 0, "li;re"},
                      LzaCase {"EmptyBecomesXAndIsCorrectedOnJa", "", "li", "X ; li", IDYES, "X ; li"},
                      LzaCase {"UnknownKeptOnNein", "li", "Mitte", "li ; Mitte", IDNO, "li;re"},
                      LzaCase {"RepeatedTextJoinedOnce", "Mitte", "Mitte", "Mitte", IDYES, "Mitte"}),
    [](const ::testing::TestParamInfo<LzaCase>& info) { return std::string(info.param.name); });

TEST_F(TransferImportRulesTest, CorrectedSchemeIsFoundWhenTheTargetHasItAlready)
{
    CLZA existing;
    existing.LZA = "li ; Mitte";
    // Stored before the import with the exact spelling the correction produces, " ; " included, so
    // that the lookup by text can find it.
    const int existingId = m_db.FindOrAddLZA(existing);
    ASSERT_GE(existingId, 0);
    ExpectMessageBox("Ungültige Lage zur Achse in der Baumassnahme 'Los 1': 'li;re'\nKorrektur auf: 'li ; Mitte' ?",
                     IDYES);
    TransferImport import(m_db, OneWorkItemFile("li", "Mitte"));
    ASSERT_EQ(import.Run(nullptr), ImportResult::Imported);
    CBauleistung work;
    // The first work item in a fresh database has ID 0.
    ASSERT_TRUE(m_db.GetBauleistung(work, 0));
    // The same ID shows that the existing row is used and no second one with equal text.
    EXPECT_EQ(work.LZA_ID, existingId);
}

int CountZTVA(CDb& db) { return CountRows<CTable_ZTVA>(db); }

// The two rule sets are treated differently when the target does not know their name: the ZTVT is
// replaced by the one with ID 1, the ZTVA is added with the values from the file.
TEST_F(TransferImportRulesTest, UnknownZtvtFallsBackToOneAndAMissingZtvaIsCreatedAsUserDefined)
{
    TransferFile file = OneWorkItemFile("li", "re");
    file.workItems[0].work.m_ZTVT.Vorschrift = "Eine ZTVT, die es hier nicht gibt";
    file.workItems[0].work.m_ZTVA.Vorschrift = "Eigene ZTV";
    file.workItems[0].work.m_ZTVA.AD_GR_TDS2 = 27.5f;
    // The target already has ZTVA rows of its own, so the test compares counts and does not expect
    // a fixed number.
    const int before = CountZTVA(m_db);
    // The file is not moved in, because the second import below needs it again.
    TransferImport import(m_db, file);
    ASSERT_EQ(import.Run(nullptr), ImportResult::Imported);
    CBauleistung work;
    ASSERT_TRUE(m_db.GetBauleistung(work, 0));
    EXPECT_EQ(work.ZTVT_ID, 1);
    EXPECT_EQ(CountZTVA(m_db), before + 1);
    ZTVA_Data created;
    ASSERT_TRUE(m_db.GetZTVA(created, work.ZTV_Asphalt_ID));
    EXPECT_EQ(created.Vorschrift, "Eigene ZTV");
    // The value comes from the file, so the new row takes more than just the name.
    EXPECT_FLOAT_EQ(created.AD_GR_TDS2, 27.5f);
    EXPECT_TRUE(created.eigene_Def);

    // The same rule sets again: the created ZTVA is found, no second one.
    file.project.record.Name = "Zweites";
    TransferImport second(m_db, file);
    ASSERT_EQ(second.Run(nullptr), ImportResult::Imported);
    CBauleistung again;
    // The second import's work item follows the first and has ID 1.
    ASSERT_TRUE(m_db.GetBauleistung(again, 1));
    EXPECT_EQ(again.ZTV_Asphalt_ID, work.ZTV_Asphalt_ID);
    EXPECT_EQ(CountZTVA(m_db), before + 1);
}

// Uses ID 0 on purpose: a failed lookup would give the fallback 1, and a test with rule set 1
// could not tell the two apart.
TEST_F(TransferImportRulesTest, KnownZtvtOtherThanTheFallbackKeepsItsId)
{
    ZTVT_Data known;
    ASSERT_TRUE(m_db.GetZTVT(known, 0));
    // An empty name would make the lookup by name meaningless, so the test stops here.
    ASSERT_NE(known.Vorschrift, "");
    TransferFile file = OneWorkItemFile("li", "re");
    // Copies only the stored columns into the work item's rule set.
    static_cast<ZTVT_Data&>(file.workItems[0].work.m_ZTVT) = known;
    TransferImport import(m_db, file);
    ASSERT_EQ(import.Run(nullptr), ImportResult::Imported);
    CBauleistung work;
    ASSERT_TRUE(m_db.GetBauleistung(work, 0));
    EXPECT_EQ(work.ZTVT_ID, 0);
}

TEST_F(TransferImportRulesTest, SheetWithoutDeviceTextsTakesItsWorkItemsDevice)
{
    TransferFile file = OneWorkItemFile("li", "re");
    file.workItems[0].device.Geraetetyp = "Troxler";
    file.workItems[0].device.Geraetename = "3440";
    // The flag and the emptied record together describe a sheet that came without device texts.
    file.sheets[0].hasDevice = false;
    file.sheets[0].device = CGeraetetyp();
    // The second sheet is a copy with its own ID, number and device, so the device is what decides
    // between the two results below.
    TransferSheet own = file.sheets[0];
    own.sheet.Aufmassblatt_ID = 8;
    own.sheet.LfdNr = 2;
    own.hasDevice = true;
    own.device.Geraetetyp = "Nuklear";
    file.sheets.push_back(own);
    const TransferFile stored = Imported(file);
    ASSERT_EQ(stored.sheets.size(), 2u);
    // The first sheet shares the device row of its work item, and the collected texts are
    // therefore the work item's.
    EXPECT_EQ(stored.sheets[0].sheet.GeraeteTyp_ID, stored.workItems[0].work.Geraetetyp_ID);
    EXPECT_EQ(stored.sheets[0].device.Geraetetyp, "Troxler");
    EXPECT_EQ(stored.sheets[0].device.Geraetename, "3440");
    // A sheet that brings its own device texts gets a device row other than the work item's.
    EXPECT_NE(stored.sheets[1].sheet.GeraeteTyp_ID, stored.workItems[0].work.Geraetetyp_ID);
    EXPECT_EQ(stored.sheets[1].device.Geraetetyp, "Nuklear");
}

} // namespace
} // namespace korvalin::test
