// The project export as a user runs it: the save dialog with its title,
// button, filters and proposed name, the overwrite questions, and a save
// that fails at any of its file calls.
#include "tests/exchange/dialogs/ExchangeCommandFixture.h"

#include "exchange/TransferReader.h"
#include "exchange/dialogs/CBaumassnahmeExport.h"
#include "exchange/dialogs/CFileDialogExport.h"
#include "tests/support/FileOpsFaults.h"
#include "tests/support/MessageBoxQueue.h"

#include "platform/ui/CFileDialog.h"

#include <QFileDialog>

#include <algorithm>
#include <cerrno>

namespace korvalin::test {
namespace {

using namespace korvalin::transfer;

// Not a valid transfer file, so a kept old file can be told from a newly saved one.
constexpr const char kOldBytes[] = "alter Inhalt\r\n";
// Asked by the file dialog while it is still open. The exporter's own question below follows once
// the dialog has closed, so a No here means the second is not asked.
constexpr const char kDialogQuestion[] = "alt.kvx ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?";
constexpr const char kExportQuestion[] = "Die Datei existiert bereits. Soll sie überschrieben werden?\n";

using ExportCommandTest = ExchangeCommandTest;

TEST_F(ExportCommandTest, SaveDialogProposesTheCleanedNameAndTheFileHoldsTheProject)
{
    const LONG id = AddProject("Straße Nr. 7 / Süd");
    // Typed without an extension; the dialog adds it, which is why the file is read back as
    // "Abgabe.kvx".
    const std::string typed = File("Abgabe");
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        EXPECT_EQ(ui.Title(), "Baumaßnahme exportieren");
        EXPECT_EQ(ui.AcceptText(), "Exportieren");
        EXPECT_EQ(ui.Dialog()->GetFileName(), "Strasse_Nr._7__Sued.kvx");
        EXPECT_EQ(ui.Dialog()->FileDialog()->acceptMode(), QFileDialog::AcceptSave);
        // The bracketed pattern matches either case of each letter, so a file such as ABGABE.KVX
        // is listed even where names are matched case-sensitively.
        EXPECT_EQ(ui.Dialog()->NameFilters().join('|').toStdString(),
                  "Exportdatei (*.kvx) (*[kK][vV][xX])|Alle Dateien (*.*) (*.*)");
        ui.Dialog()->FileDialog()->setDirectory(QString::fromStdString(m_files.Path()));
        KeepScreen(ui.Dialog()->FileDialog(), "export-dialog.png");
        ui.Select(typed.c_str());
        ui.Accept();
    });
    CBaumassnahmeExport exporter;
    EXPECT_TRUE(exporter.Export(id));
    const std::string bytes = ReadAll(typed + ".kvx");
    // Searching backwards from position 0 can match at the very start alone, so this tests for a
    // prefix.
    EXPECT_EQ(bytes.rfind("[Version: Korvalin 2.6.47]\r\n", 0), 0u);
    const TransferReadResult read = ReadTransferFile(bytes);
    ASSERT_TRUE(read.IsValid());
    // The cleaning touches the proposed file name; the project inside the file keeps its blanks,
    // slash and umlauts.
    EXPECT_EQ(read.file.project.record.Name, "Straße Nr. 7 / Süd");
    EXPECT_EQ(read.file.project.ag.AG2, "Tiefbauamt");
    ASSERT_EQ(read.file.workItems.size(), 1u);
    EXPECT_EQ(read.file.workItems[0].work.Name, "Los 1");
    // AddProject left the flag false, so a true here could come from the export alone. Saving to a
    // file must not count as a change to the database.
    EXPECT_FALSE(m_db.m_bModified);
}

TEST_F(ExportCommandTest, CancelWritesNothing)
{
    const LONG id = AddProject("Nord");
    FileDialogDriver::Expect([](FileDialogScript& ui) { ui.Cancel(); });
    CBaumassnahmeExport exporter;
    EXPECT_FALSE(exporter.Export(id));
    EXPECT_TRUE(FileNames().empty());
}

struct OverwriteCase {
    const char* name;
    int dialogAnswer;
    int exportAnswer; // 0: not asked
    bool replaced;
};

// The fixture already derives from the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in that base a second time.
class OverwriteTest : public ExchangeCommandTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(OverwriteTest, ExistingFileIsAskedForTwiceAndKeptUnlessBothAreYes)
{
    const OverwriteCase& c = GetParam();
    const LONG id = AddProject("Nord");
    const std::string path = File("alt.kvx");
    WriteAll(path, kOldBytes);
    // The answers are queued in the order the questions come up, before Export starts, because the
    // whole dialog runs inside that call.
    ExpectMessageBox(kDialogQuestion, c.dialogAnswer);
    if (c.exportAnswer)
        ExpectMessageBox(kExportQuestion, c.exportAnswer, MB_YESNO | MB_ICONQUESTION);
    bool stayedOpen = false;
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        ui.Select(path.c_str());
        ui.Accept();
        // A No to the dialog's question returns the user to the file choice. The script then has
        // to cancel, or the dialog would stay open and Export would not return.
        stayedOpen = ui.IsOpen();
        if (stayedOpen)
            ui.Cancel();
    });
    CBaumassnahmeExport exporter;
    EXPECT_EQ(exporter.Export(id), c.replaced);
    EXPECT_EQ(stayedOpen, c.dialogAnswer != IDYES);
    if (c.replaced) {
        EXPECT_TRUE(ReadTransferFile(ReadAll(path)).IsValid());
    } else {
        EXPECT_EQ(ReadAll(path), kOldBytes);
    }
    // The old name is the sole entry in the folder, so neither outcome leaves a temporary file
    // behind.
    EXPECT_EQ(FileNames(), std::set<std::string> {"alt.kvx"});
}

INSTANTIATE_TEST_SUITE_P(Answers, OverwriteTest,
                         ::testing::Values(OverwriteCase {"JaJa", IDYES, IDYES, true},
                                           OverwriteCase {"JaNein", IDYES, IDNO, false},
                                           OverwriteCase {"NeinInTheDialog", IDNO, 0, false}),
                         [](const ::testing::TestParamInfo<OverwriteCase>& info) {
                             return std::string(info.param.name);
                         });

// One undisturbed save records the list of file calls, then the save is repeated once for each
// call from the first create on, with that call failing. Up to and including the rename, a failure
// must leave the old bytes in place; after it the new file stands.
TEST_F(ExportCommandTest, SaveFailingAtEachOfItsFileCallsKeepsTheOldFileAndSaysSo)
{
    const LONG id = AddProject("Nord");
    const std::string path = File("alt.kvx");
    // Each run puts the old file back and queues its own answers, so that no run depends on how
    // the one before it ended. A failing run expects one more box, the warning.
    auto exportOver = [&](bool failing) {
        WriteAll(path, kOldBytes);
        ExpectMessageBox(kDialogQuestion, IDYES);
        ExpectMessageBox(kExportQuestion, IDYES);
        if (failing)
            ExpectMessageBox("Fehler beim Speichern der DB", IDOK, MB_ICONWARNING | MB_OK);
        FileDialogDriver::Expect([&](FileDialogScript& ui) {
            ui.Select(path.c_str());
            ui.Accept();
        });
        CBaumassnahmeExport exporter;
        // True in the failing runs as well: the failure shows in the message box and in the file's
        // bytes, not in the return value.
        EXPECT_TRUE(exporter.Export(id));
    };
    FileOpsFaults faults;
    exportOver(false);
    // The reference for the runs that fail after the rename, where the complete new file is
    // expected.
    const std::string written = ReadAll(path);
    ASSERT_TRUE(ReadTransferFile(written).IsValid());
    const std::vector<std::string> calls = faults.Described();
    // Calls before the first create are left out of the loop below, since nothing has been written
    // by then.
    size_t first = 0;
    while (first < calls.size() && calls[first].rfind("create", 0) != 0)
        ++first;
    ASSERT_LT(first, calls.size()) << "the save creates no file";
    ASSERT_TRUE(std::any_of(calls.begin() + long(first), calls.end(),
                            [](const std::string& call) { return call.rfind("rename", 0) == 0; }));
    // k counts calls from 1 while the list counts from 0. If the create is calls[2], first is 2
    // and k begins at 3, so the create itself is the first call to fail.
    for (size_t k = first + 1; k <= calls.size(); ++k) {
        const std::string step = calls[k - 1];
        // Once renamed the new file is in place; an unflushed folder changes nothing of that.
        const bool afterRename = step.rfind("fsync-folder", 0) == 0;
        // k is a place within one save, so the counting has to begin anew before each run.
        faults.Restart();
        faults.FailAt(k, EIO);
        exportOver(!afterRename);
        EXPECT_EQ(ReadAll(path), afterRename ? written : std::string(kOldBytes)) << step;
        // A failed save also has to clear away the new file it had begun.
        EXPECT_EQ(FileNames(), std::set<std::string> {"alt.kvx"}) << step;
    }
}

struct NameCase {
    const char* name;
    const char* project;
    const char* proposed;
};

class SanitizeFileNameTest : public ::testing::TestWithParam<NameCase> {};

// The underscores are thinned out while the forbidden characters are still in place. In "/_b" the
// slash comes first, so the underscore is not a leading one and stays when the slash is dropped,
// giving "_b".
TEST_P(SanitizeFileNameTest, KeepsAllowedCharactersAndNoDoubledOrLeadingUnderscore)
{
    // SanitizeFileName changes the string in place. The extension is not its concern: the test
    // appends it, so a name with nothing allowed in it ends up as ".kvx".
    CString name = GetParam().project;
    CBaumassnahmeExport::SanitizeFileName(name);
    EXPECT_EQ(name + ".kvx", GetParam().proposed);
}

INSTANTIATE_TEST_SUITE_P(
    Names, SanitizeFileNameTest,
    ::testing::Values(
        // The slash goes after the blanks became underscores, so two stay side by side.
        NameCase {"SlashBetweenBlanks", "Straße Nr. 7 / Süd", "Strasse_Nr._7__Sued.kvx"},
        NameCase {"LeadingAndDoubledUnderscores", "__A  B", "A_B.kvx"},
        NameCase {"NothingAllowed", "/*?", ".kvx"}, NameCase {"Empty", "", ".kvx"},
        NameCase {"Umlauts", "Ärger über Öl, Übergang", "AErger_ueber_OEl,_UEbergang.kvx"},
        NameCase {"Signs", "§$%&(){}[].,;-", "§$%&(){}[].,;-.kvx"},
        // "§" is one character: kept whole, and the underscore after it is not a second one.
        NameCase {"ParagraphIsOneCharacter", "§ 7", "§_7.kvx"},
        // A character that shares a byte with "§" is dropped whole.
        NameCase {"ForeignLetterDroppedWhole", "aǧb", "ab.kvx"},
        NameCase {"EuroAndAccentsDropped", "€ Café", "_Caf.kvx"},
        NameCase {"UnderscoreAfterDroppedCharacterKept", "a/_b", "a_b.kvx"},
        NameCase {"FirstCharacterUnderscoreAfterDrop", "/_b", "_b.kvx"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

// FALSE asks for a save dialog. The flags are compared as a whole, so a flag added by the class
// would fail the test just as a lost one would.
TEST(CFileDialogExcelTest, PassesItsArgumentsToThePlainSaveDialog)
{
    CFileDialogExcel dialog(FALSE, "txt", "Auswertung.txt", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                            "Textdatei (*.txt)|*.txt||", nullptr);
    EXPECT_EQ(dialog.m_ofn.lpstrTitle, nullptr);
    EXPECT_EQ(CString(dialog.m_ofn.lpstrDefExt), "txt");
    EXPECT_EQ(dialog.m_ofn.Flags, DWORD(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
    EXPECT_FALSE(dialog.IsOpenDialog());
    // In the filter string, label and pattern alternate between single bars and a double bar ends
    // the list, so this one pair becomes one Qt filter.
    EXPECT_EQ(dialog.NameFilters().join('|').toStdString(), "Textdatei (*.txt) (*.[tT][xX][tT])");
}

} // namespace
} // namespace korvalin::test
