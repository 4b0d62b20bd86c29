// The upgrade dialog as the opening of a database runs it, driven like a
// user: it never shows for a current file, asks for an outdated one, "Ja"
// upgrades and "Nein" leaves the file alone; a failing upgrade ends it with
// the failed flag and the file as it was.
#include "data/dialogs/CDialogUpdate.h"
#include "data/dialogs/UpdateDialogService.h"
#include "data/upgrade/SchemaUpdate.h"
#include "data/tables/CTable_Version.h"
#include "tests/data/FreshDatabase.h"
#include "tests/data/LegacyDatabase.h"
#include "tests/data/UpgradeHelpers.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MessageBoxQueue.h"

#include "tests/support/DialogDriver.h"
#include "tests/support/ResourceScriptTest.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

using korvalin::test::AddBaseRows;
using korvalin::test::DaoErrorText;
using korvalin::test::ExpectMessageBox;
using korvalin::test::FreshDatabase;
using korvalin::test::LegacyDatabase;
using korvalin::test::OpenAndClose;
using korvalin::test::ReadFileBytes;

// Each test sets up a dialog script or message boxes first and then opens a file through the
// gateway, because the dialog runs inside that opening and the test gets no turn until it has
// ended.
class CDialogUpdateTest : public korvalin::test::ResourceScriptTest {
protected:
    void SetUp() override
    {
        ResourceScriptTest::SetUp();
        // From here on the upgrade question is answered in the IDD_UPDATE dialog, so the tests
        // script that dialog instead of expecting the message box that ExpectQuestion sets up.
        korvalin::InstallUpdateDialog();
    }
    void TearDown() override
    {
        // Drops the update window before the base class tears down the dialog support.
        korvalin::SetUpdateWindow(nullptr);
        ResourceScriptTest::TearDown();
    }
};

// Reads the version row through a plain DAO database, not through the gateway, so that looking at
// the version cannot itself start an upgrade. The file must be closed beforehand, as it is opened
// exclusively (TRUE).
CString VersionOf(const std::string& path)
{
    CDaoDatabase database;
    database.Open(path.c_str(), TRUE);
    CTable_Version table(&database);
    table.Open();
    return table.VersNr;
}

// No script is registered for IDD_UPDATE here, so the opening has to succeed without a question.
TEST_F(CDialogUpdateTest, CurrentFileOpensWithoutTheDialogShowing)
{
    FreshDatabase fresh;
    fresh.Close();
    EXPECT_TRUE(OpenAndClose(fresh.Path()));
}

// Starts from the oldest layout the fixture builds, so the upgrade has every later version's
// changes to apply in one opening.
TEST_F(CDialogUpdateTest, JaUpgradesTheOutdatedFile)
{
    LegacyDatabase fixture(10, "1.0");
    AddBaseRows(fixture, 10);
    fixture.Close();
    // The script checks the dialog before the click, when the status line is still hidden. The
    // upgrade runs within the click on "Ja", so the dialog is already closed when Click returns.
    DialogDriver::Expect(IDD_UPDATE, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_UPDATE_TEXT1), "Die Datenbank ist veraltet!");
        EXPECT_EQ(ui.Text(IDC_UPDATE_TEXT2), "Soll ein Update durchgeführt werden?");
        EXPECT_FALSE(ui.Dialog()->GetDlgItem(IDC_UPDATE_STATUS)->IsWindowVisible());
        ui.Click(IDC_UPDATE_JA);
        EXPECT_FALSE(ui.IsOpen());
    });
    EXPECT_TRUE(OpenAndClose(fixture.Path()));
    EXPECT_EQ(VersionOf(fixture.Path()), "4.3");
}

TEST_F(CDialogUpdateTest, NeinEndsTheOpeningAndLeavesTheFile)
{
    LegacyDatabase fixture(41, "4.1");
    AddBaseRows(fixture, 41);
    fixture.Close();
    // Taken after Close and before the opening, so the comparison below covers the whole file, not
    // just its version row.
    const std::string bytes = ReadFileBytes(fixture.Path());
    DialogDriver::Expect(IDD_UPDATE, [](DialogScript& ui) { ui.Click(IDC_UPDATE_NEIN); });
    EXPECT_FALSE(OpenAndClose(fixture.Path()));
    EXPECT_EQ(ReadFileBytes(fixture.Path()), bytes);
}

// The fixture is built without relations. The upgrade from 3.0 has to drop the relation
// DeckschichtBauleistung, which this file does not have, so the step raises a DAO error.
TEST_F(CDialogUpdateTest, FailedUpgradeEndsWithTheUpdateErrorAndTheFileAsBefore)
{
    LegacyDatabase fixture(30, "3.0", false);
    AddBaseRows(fixture, 30);
    fixture.Close();
    const std::string bytes = ReadFileBytes(fixture.Path());
    // A second file with the same gap yields the expected error text, so the wording is not fixed
    // here and the file under test stays untouched.
    LegacyDatabase scratch(30, "3.0", false);
    ExpectMessageBox(DaoErrorText([&] {
                         scratch.Database().Execute("ALTER TABLE Bauleistung DROP CONSTRAINT DeckschichtBauleistung");
                     }).c_str(),
                     IDOK, MB_OK);
    ExpectMessageBox("Fehler bei Update!", IDOK, MB_OK | MB_ICONERROR);
    DialogDriver::Expect(IDD_UPDATE, [](DialogScript& ui) { ui.Click(IDC_UPDATE_JA); });
    EXPECT_FALSE(OpenAndClose(fixture.Path()));
    EXPECT_EQ(ReadFileBytes(fixture.Path()), bytes);
}

} // namespace
