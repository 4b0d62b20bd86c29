/*
 * Carries a seeded project from one database through export, encoding and reading, then imports it
 * into a second database and checks what arrives there. SeedProject fills the source, ExportedFile
 * turns it into a TransferFile that has really passed through the file format, and
 * TransferImport::Run writes that into the target. A name that already exists in the target is
 * settled by the callback given to Run, which answers with a CONFLICT_ value. The failure test
 * arms a write counter around Run and compares Dump snapshots taken before and after. Message
 * boxes have to be announced with ExpectMessageBox before the import that shows them.
 */
#include "exchange/TransferCollect.h"
#include "exchange/TransferImport.h"
#include "exchange/TransferReader.h"
#include "exchange/TransferWriter.h"
#include "tests/data/GatewayFixture.h"
#include "tests/exchange/TransferSamples.h"
#include "tests/support/MessageBoxQueue.h"

#include "data/records/CLZA.h"
#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_Baumassnahme.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_LZA.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Messung.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

using namespace korvalin::transfer;

// A project with two work items and all below them in database A.
LONG SeedProject(CDb& db)
{
    CAG client;
    client.AG1 = Awkward("AG");
    const int clientId = db.FindOrAddAG(client);
    CBaumassnahme project;
    // AddBaumassnahme writes the new id back into the record, so the -1 is gone by the time the
    // work items below use it as their parent id and it is returned. The work item and the sheet
    // follow the same pattern.
    project.Baumassnahme_ID = -1;
    project.Name = Awkward("Projekt");
    project.Bemerkungen = Awkward("Bem");
    project.Auftraggeber_ID = SHORT(clientId);
    project.Auftragnehmer_ID = 0;
    EXPECT_TRUE(db.AddBaumassnahme(project));
    CLZA lza;
    // The semicolon is also the field separator of the file, so this lookup name only survives the
    // export if it is quoted or escaped.
    lza.LZA = "li;re";
    const int lzaId = db.FindOrAddLZA(lza);
    CGeraetetyp device;
    device.Geraetetyp = Awkward("Gerät");
    device.Geraetename = "TX";
    const int deviceId = db.FindOrAddGeraetetyp(device);
    for (int w = 0; w < 2; ++w) {
        CBauleistung work;
        work.Bauleistung_ID = -1;
        work.Baumassnahme_ID = project.Baumassnahme_ID;
        work.Name = Awkward("BL");
        work.Auftraggeber_ID = SHORT(clientId);
        work.Auftragnehmer_ID = 0;
        work.LZA_ID = SHORT(lzaId);
        work.Deckschicht_ID = 34;
        work.Soll_Deckschicht = 4.0f;
        work.ZTVT_ID = 0;
        work.ZTV_Asphalt_ID = 0;
        work.TPD_ID = 0;
        work.QSNr_ID = 0;
        work.Geraetetyp_ID = SHORT(deviceId);
        work.Gegenpol_ID = 0;
        work.Messmethode_ID = 0;
        EXPECT_TRUE(db.AddBauleistung(work));
        CAbzugsberechnung abzug;
        abzug.Bauleistung_ID = work.Bauleistung_ID;
        abzug.AEP_TS2 = 2.5f;
        EXPECT_TRUE(db.AddAbzugsberechnung(abzug));
        CBLObjekt object;
        object.Bauleistung_ID = work.Bauleistung_ID;
        object.LfdNr = 1;
        object.Name = Awkward("Obj");
        object.LZA = "li";
        EXPECT_TRUE(db.AddObjekt(object));
        CAbrBereich area;
        area.Bauleistung_ID = work.Bauleistung_ID;
        area.LfdNr_von = 1;
        area.LfdNr_bis = 2;
        area.Bemerkungen = Awkward("Ber");
        EXPECT_TRUE(db.AddAbrBereich(area));
        // Point numbers need not be whole: 1.5 sits between 1 and 2 and has to keep its place and
        // value. All three values are exact in a float.
        for (float lfd : {1.0f, 1.5f, 2.0f}) {
            CMesspunkt point;
            point.Bauleistung_ID = work.Bauleistung_ID;
            point.LfdNr = lfd;
            point.Station = lfd;
            point.LZA = "li";
            point.Bemerkungen = Awkward("Pkt");
            EXPECT_TRUE(db.AddMesspunkt(point));
        }
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = work.Bauleistung_ID;
        sheet.LfdNr = 1;
        sheet.Bemerkungen = Awkward("AB");
        // A 0 here is a real value. The reader puts 1, 3, 11, 15, 31 where these fields are empty,
        // so a zero that got lost on the way would come back as 3 or 31.
        const BYTE types[5] = {1, 0, 8, 9, 0};
        for (int i = 0; i < 5; ++i)
            sheet.MessType[i] = types[i];
        EXPECT_TRUE(db.AddAufmassblatt(sheet));
        for (float lfd : {1.0f, 1.5f, 2.0f}) {
            CMessung measurement;
            measurement.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            measurement.LfdNr = lfd;
            // The middle measurement of each sheet gets -1, the others 4.2. With two work items of
            // three measurements each, the collected list has six entries and index 1 is the -1 of
            // the first sheet.
            measurement.Schicht[0] = lfd == 1.5f ? -1.0f : 4.2f;
            measurement.Bemerkungen = Awkward("Mes");
            EXPECT_TRUE(db.AddMessung(measurement));
        }
    }
    return project.Baumassnahme_ID;
}

class TransferImportTest : public GatewayTest {
protected:
    // The base fixture is set up first. A failed ASSERT in here keeps the test body from running,
    // so no test works on a target that did not open.
    void SetUp() override
    {
        GatewayTest::SetUp();
        ASSERT_TRUE(m_target.Open(m_targetFile.Path().c_str(), ""));
        m_target.m_bModified = false;
    }

    // Database A's project, written and read back as a file.
    TransferFile ExportedFile()
    {
        TransferFile collected;
        // SeedProject runs as an argument, so m_db is filled before collecting starts. Each call
        // seeds again, so a test calls this once and keeps the result.
        EXPECT_TRUE(CollectTransferFile(m_db, SeedProject(m_db), collected));
        TransferReadResult read = ReadTransferFile(EncodeTransferLines(FormatTransferFile(collected)));
        EXPECT_TRUE(read.IsValid());
        return read.file;
    }

    // Project ids count up from 0 in an empty target, so the first project added here gets 0 and
    // the next one 1. The tests below rely on that.
    LONG AddTargetProject(const char* name)
    {
        CBaumassnahme project;
        project.Baumassnahme_ID = -1;
        project.Name = name;
        project.Auftraggeber_ID = 0;
        project.Auftragnehmer_ID = 0;
        EXPECT_TRUE(m_target.AddBaumassnahme(project));
        return project.Baumassnahme_ID;
    }

    // Declared before m_target because members are destroyed in reverse order: the database object
    // goes first, then the file it has open.
    FreshDatabase m_targetFile;
    CDb m_target;
};

// Two projects take the ids 0 and 1 beforehand, so the import has to hand out 2. The target is
// then collected again and compared with the file that was imported.
TEST_F(TransferImportTest, ExportedProjectArrivesEqualInEveryCarriedFieldWithNewIds)
{
    AddTargetProject("Andere");
    AddTargetProject("Noch eine");
    TransferFile file = ExportedFile();
    TransferImport import(m_target, file);
    ASSERT_EQ(import.Run(nullptr), ImportResult::Imported);
    EXPECT_EQ(import.ProjectId(), 2);

    TransferFile again;
    ASSERT_TRUE(CollectTransferFile(m_target, import.ProjectId(), again));
    EXPECT_EQ(again.project.record.Name, Awkward("Projekt"));
    EXPECT_EQ(again.project.ag.AG1, Awkward("AG"));
    ASSERT_EQ(again.workItems.size(), 2u);
    ASSERT_EQ(again.measurements.size(), 6u);
    EXPECT_FLOAT_EQ(again.measurements[1].Schicht[0], -1.0f);
    EXPECT_EQ(again.sheets[0].sheet.MessType[1], 0);
    EXPECT_EQ(again.sheets[0].sheet.MessType[2], 8);
    EXPECT_EQ(again.points[0].Bemerkungen, Awkward("Pkt"));
    EXPECT_EQ(again.areas[1].area.Bemerkungen, Awkward("Ber"));
    EXPECT_FLOAT_EQ(again.workItems[1].abzug.AEP_TS2, 2.5f);
    // Every carried field: both files format the same apart from the source ids.
    for (size_t i = 0; i < file.workItems.size(); ++i) {
        // The import assigns new ids, so the old one is put back before the lines are compared;
        // otherwise they would differ in that field alone. Pairing by index works because both
        // collections list the records in the same order.
        again.workItems[i].work.Bauleistung_ID = file.workItems[i].work.Bauleistung_ID;
        EXPECT_EQ(FormatWorkItemLine(again.workItems[i]), FormatWorkItemLine(file.workItems[i]));
    }
    for (size_t i = 0; i < file.measurements.size(); ++i) {
        again.measurements[i].Aufmassblatt_ID = file.measurements[i].Aufmassblatt_ID;
        EXPECT_EQ(FormatMeasurementLine(again.measurements[i]), FormatMeasurementLine(file.measurements[i]));
    }
    EXPECT_EQ(FormatProjectLine(again.project), FormatProjectLine(file.project));
}

// The first run needs no callback because the name is still free. The second one meets it, and the
// callback hands back a new name through its reference parameter. "Kopie" is free, so it is asked
// once, and the copy gets id 1 beside the first import's 0.
TEST_F(TransferImportTest, SameFileTwiceMeetsTheNameQuestionAndARenameImportsACopy)
{
    const TransferFile file = ExportedFile();
    ASSERT_EQ(TransferImport(m_target, file).Run(nullptr), ImportResult::Imported);
    int asked = 0;
    TransferImport second(m_target, file);
    ASSERT_EQ(second.Run([&](CString& name) {
        ++asked;
        name = "Kopie";
        return int(CONFLICT_RENAME);
    }),
              ImportResult::Imported);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(second.ProjectId(), 1);
    EXPECT_EQ(CountRows<CTable_Baumassnahme>(m_target), 2);
}

// A, B, C and D get the ids 0 to 3, and deleting 2 leaves a gap. The file is renamed to "D" and so
// collides with id 3. Replacing removes 3 and imports under 2, the smallest free id, which leaves
// A, B and the new D: three projects.
TEST_F(TransferImportTest, ReplacingTakesTheSmallestFreeIdBelowTheReplacedProject)
{
    for (const char* name : {"A", "B", "C", "D"})
        AddTargetProject(name);
    ASSERT_TRUE(m_target.DeleteBaumassnahme(2));
    TransferFile file = ExportedFile();
    file.project.record.Name = "D";
    TransferImport import(m_target, file);
    ASSERT_EQ(import.Run([](CString&) { return int(CONFLICT_REPLACE); }), ImportResult::Imported);
    EXPECT_EQ(import.ProjectId(), 2);
    EXPECT_EQ(CountRows<CTable_Baumassnahme>(m_target), 3);
}

TEST_F(TransferImportTest, CancelAtTheNameQuestionKeepsOnlyTheProjectsClientAndContractor)
{
    const TransferFile file = ExportedFile();
    ASSERT_EQ(TransferImport(m_target, file).Run(nullptr), ImportResult::Imported);
    const int projects = CountRows<CTable_Baumassnahme>(m_target);
    EXPECT_EQ(TransferImport(m_target, file).Run([](CString&) { return int(CONFLICT_CANCEL); }),
              ImportResult::Cancelled);
    EXPECT_EQ(CountRows<CTable_Baumassnahme>(m_target), projects);
}

// A target holding a project of the imported name with one work item, and
// the imported project's client and contractor, so that every write of the
// import belongs to its transaction.
void PrepareReplaceTarget(CDb& db)
{
    // This helper returns void because ASSERT macros need that. A failed one leaves only the
    // helper, not the test that called it.
    CAG client;
    client.AG1 = Awkward("AG");
    ASSERT_GE(db.FindOrAddAG(client), 0);
    CAN contractor;
    ASSERT_GE(db.FindOrAddAN(contractor), 0);
    CBaumassnahme project;
    project.Baumassnahme_ID = -1;
    project.Name = Awkward("Projekt");
    project.Auftraggeber_ID = project.Auftragnehmer_ID = 0;
    ASSERT_TRUE(db.AddBaumassnahme(project));
    CBauleistung work;
    work.Bauleistung_ID = -1;
    work.Baumassnahme_ID = project.Baumassnahme_ID;
    work.Name = "Alt";
    ASSERT_TRUE(db.AddBauleistung(work));
    // Cleared last, since Dump includes the flag: a failed import has to leave it at 0 as well.
    db.m_bModified = false;
}

// A snapshot made of row counts and the modified flag, comparable with ==. It does not look at
// field contents. The old project holds one work item and the imported one two, so a leftover of
// the import shows up in the numbers.
std::vector<int> Dump(CDb& db)
{
    return {CountRows<CTable_Baumassnahme>(db), CountRows<CTable_Bauleistung>(db), CountRows<CTable_Messung>(db),
            CountRows<CTable_Messpunkt>(db),    CountRows<CTable_AG>(db),          CountRows<CTable_LZA>(db),
            db.m_bModified ? 1 : 0};
}

TEST_F(TransferImportTest, AFailedFirstOrLastWriteKeepsNothingAndBringsAReplacedProjectBack)
{
    const TransferFile file = ExportedFile();
    auto replace = [](CString&) { return int(CONFLICT_REPLACE); };
    int writes = 0;
    {
        FreshDatabase countFile;
        CDb count;
        ASSERT_TRUE(count.Open(countFile.Path().c_str(), ""));
        PrepareReplaceTarget(count);
        // A limit no import reaches, so nothing fails while the writes are still counted. It is
        // armed after the preparation, here and in the loop below, so that number n means the nth
        // write of the import itself.
        korvalin::dao::FailNthRowWrite(1 << 30);
        ASSERT_EQ(TransferImport(count, file).Run(replace), ImportResult::Imported);
        writes = korvalin::dao::RowWritesCounted();
        korvalin::dao::FailNthRowWrite(0);
    }
    // Makes sure that the first and the last write are different ones and that the import really
    // wrote its rows.
    ASSERT_GT(writes, 10);
    // The first write is the replaced project's first DELETE, the last a row of the import.
    const struct {
        int failing;
        // The error source named in the expected box depends on how the write is done: a DELETE
        // fails in the database object, an added row in the recordset.
        const char* source;
    } writesToFail[] = {{1, "DAO.Database"}, {writes, "DAO.Recordset"}};
    for (const auto& [failing, source] : writesToFail) {
        // Each round gets its own database, so the second failure does not start from whatever the
        // first one left behind.
        FreshDatabase targetFile;
        CDb target;
        ASSERT_TRUE(target.Open(targetFile.Path().c_str(), ""));
        PrepareReplaceTarget(target);
        const std::vector<int> before = Dump(target);
        ExpectMessageBox(DaoErrorBox(3026, source).c_str(), IDOK);
        korvalin::dao::FailNthRowWrite(failing);
        EXPECT_EQ(TransferImport(target, file).Run(replace), ImportResult::Failed) << failing;
        // Switched off before the snapshot and before the next round prepares its target, so that
        // only the import can hit the failure.
        korvalin::dao::FailNthRowWrite(0);
        EXPECT_EQ(Dump(target), before) << failing;
    }
}

TEST_F(TransferImportTest, RecordsWithoutAParentInTheFileAreLeftOutAndCounted)
{
    TransferFile file = ExportedFile();
    // The file has just two work items and neither has the id 999, so the object loses its parent.
    // The sheet's measurements still name a sheet that is in the file, but they go with it once it
    // is left out. The import itself still counts as Imported.
    file.objects[0].Bauleistung_ID = 999;
    file.sheets[0].sheet.Bauleistung_ID = 999;
    // The object, the sheet and the sheet's three measurements.
    ExpectMessageBox(
        "5 Datensätze der Datei gehören zu keiner Bauleistung bzw. keinem Aufmaßblatt der Datei und wurden nicht "
        "importiert.",
        IDOK, MB_ICONWARNING);
    TransferImport import(m_target, file);
    ASSERT_EQ(import.Run(nullptr), ImportResult::Imported);
    EXPECT_EQ(import.DroppedCount(), 5);
}

} // namespace
} // namespace korvalin::test
