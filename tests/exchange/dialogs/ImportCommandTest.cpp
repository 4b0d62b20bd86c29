// The project import as a user runs it: the open dialog with its preview
// panel, the refusal of a file that is no transfer file, and the name
// conflict with dialogs 158 and 159.
#include "tests/exchange/dialogs/ExchangeCommandFixture.h"

#include "exchange/TransferCollect.h"
#include "exchange/TransferReader.h"
#include "exchange/TransferWriter.h"
#include "exchange/dialogs/CBaumassnahmeImport.h"
#include "tests/support/MessageBoxQueue.h"

#include "data/tables/CTable_AG.h"
#include "data/tables/CTable_Bauleistung.h"
#include "platform/ui/CFileDialog.h"
#include "res/resource.h"

#include <QFileDialog>
#include <QFileInfo>

namespace korvalin::test {
namespace {

using namespace korvalin::transfer;

// A file kept with the tests, not one written by the current writer, so these tests do not merely
// read back what this program has just produced.
constexpr const char kFixture[] = KORVALIN_KVX_DIR "/windows-older.kvx";
constexpr const char kNotATransferFile[] =
    "Die ausgewählte Datei ist keine Korvalin-Exportdatei\nund kann daher nicht importiert werden!";
constexpr const char kWrongFile[] =
    "F A L S C H E    D A T E I  ! ! !\r\n\r\nDer ausgewählte Dateiname gehört zu\r\nkeiner Korvalin-Datei!";
constexpr const char kReplaceQuestion[] =
    "V O R S I C H T   ! ! !\n\nVor dem Import der neuen Baumaßnahme wird die vorhandene\nBaumaßnahme komplett aus "
    "der Datenbank gelöscht!\nAlle Daten der vorhandenen Baumaßnahme gehen dabei verloren!\n\nSind sie damit "
    "einverstanden?\n";
constexpr const char kSameName[] =
    "Der Name der zu importierenden Baumaßnahme muss sich\nvom Namen der vorhandenen Baumaßnahme unterscheiden!";

// The rows a failed or cancelled import must leave as they were.
struct Rows {
    std::vector<std::pair<LONG, std::string>> projects;
    int workItems;
    int clients;
    bool modified;
    // The defaulted comparison covers every member, so a field added to Rows is compared without
    // further work.
    bool operator==(const Rows&) const = default;
};

class ImportCommandTest : public ExchangeCommandTest {
protected:
    // To be taken after the test has set up its projects and before the import runs. The modified
    // flag is part of it, so an import that changes no row but marks the database as changed fails
    // too.
    Rows Dump()
    {
        return {Projects(), CountRows<CTable_Bauleistung>(m_db), CountRows<CTable_AG>(m_db), m_db.m_bModified};
    }
    // The project written into a file of the scratch folder, as an export writes it.
    std::string ExportedFile(LONG id)
    {
        // Goes through the collector, the formatter and the encoder directly, so no save dialog
        // has to be scripted to get an import file.
        TransferFile file;
        EXPECT_TRUE(CollectTransferFile(m_db, id, file));
        const std::string path = File("export.kvx");
        WriteAll(path, EncodeTransferLines(FormatTransferFile(file)));
        return path;
    }
    // The open dialog: the file chosen, "Datei-Info" pressed, the preview
    // handed back, then accepted.
    void ChooseFile(const std::string& path, CString* preview = nullptr, const char* screen = nullptr)
    {
        // Captured by value because the script runs later, inside Import, when the parameters of
        // ChooseFile are gone. The preview pointer is copied too, so the caller's string must live
        // until Import returns.
        FileDialogDriver::Expect([=](FileDialogScript& ui) {
            EXPECT_EQ(ui.Title(), "Baumaßnahme importieren");
            EXPECT_EQ(ui.AcceptText(), "Importieren");
            EXPECT_EQ(ui.Dialog()->FileDialog()->acceptMode(), QFileDialog::AcceptOpen);
            EXPECT_EQ(ui.Dialog()->NameFilters().join('|').toStdString(),
                      "*.kvx (*.[kK][vV][xX])|Importdatei (*.kvx) (*[kK][vV][xX])|Alle Dateien (*.*) (*.*)");
            ui.Select(path.c_str());
            // Without a preview pointer the button is not pressed, and the file is accepted
            // without having been previewed.
            if (preview) {
                DialogScript panel(ui.Dialog());
                panel.Click(IDC_IMP_DATEI_INFO);
                *preview = panel.Text(IDC_IMP_VORSCHAU);
            }
            if (screen) {
                // As after a click on the file in its folder.
                QFileDialog* widget = ui.Dialog()->FileDialog();
                widget->setDirectory(QFileInfo(QString::fromStdString(path)).absolutePath());
                widget->selectFile(QFileInfo(QString::fromStdString(path)).fileName());
                KeepScreen(widget, screen);
            }
            ui.Accept();
        });
    }
};

TEST_F(ImportCommandTest, PreviewShowsTheWindowsFilesProjectAndTheImportStoresIt)
{
    // Takes id 0, so the imported project is expected under id 1.
    AddProject("Vorhanden");
    CString preview;
    ChooseFile(kFixture, &preview, "import-dialog.png");
    // Point 2.0 has no position to the axis.
    ExpectMessageBox("Ungültige Lage zur Achse in der Baumassnahme 'Los 1': 'li;re'\nKorrektur auf: 'li ; X' ?",
                     IDNO, MB_YESNO);
    CBaumassnahmeImport().Import();
    // The second line of the client is indented below the first, and the line break inside the
    // remark is kept.
    EXPECT_EQ(preview, "Name: Ortsumgehung Süd\r\nAG: Landkreis Nord\r\n    Tiefbauamt\r\nAN: Straßenbau GmbH\r\n"
                       "\r\nBemerkungen:\r\nBemerkung\r\nzweite Zeile");
    const auto projects = Projects();
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[1], (std::pair<LONG, std::string> {1, "Ortsumgehung Süd"}));
    TransferFile stored;
    // The stored project is read back with the collector that ExportedFile uses too, so its work
    // items and measurements are checked as an export would see them.
    ASSERT_TRUE(CollectTransferFile(m_db, 1, stored));
    ASSERT_EQ(stored.workItems.size(), 1u);
    EXPECT_EQ(stored.workItems[0].work.Name, "Los 1");
    EXPECT_EQ(stored.measurements.size(), 3u);
    // AddProject cleared the flag, so it is the import that set it.
    EXPECT_TRUE(m_db.m_bModified);
}

TEST_F(ImportCommandTest, CancelAtTheFileDialogChangesNothing)
{
    AddProject("Vorhanden");
    const Rows before = Dump();
    FileDialogDriver::Expect([](FileDialogScript& ui) {
        // A valid file is selected before the cancel, so it is the cancel and not a missing choice
        // that stops the import.
        ui.Select(kFixture);
        ui.Cancel();
    });
    CBaumassnahmeImport().Import();
    EXPECT_EQ(Dump(), before);
}

struct RefusedCase {
    const char* name;
    // A function and not a string, so the fixture file is read when the test runs and not while
    // the list of cases is being built.
    std::string (*bytes)();
};

std::string FixtureBytes() { return ReadAll(kFixture); }

class RefusedFileTest : public ImportCommandTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFileTest, ShowsFalscheDateiAndIsNotImported)
{
    AddProject("Vorhanden");
    const std::string path = File("kaputt.kvx");
    WriteAll(path, GetParam().bytes());
    // Taken once the existing project is in place: the refusal has to leave that project, the row
    // counts and the flag as they are.
    const Rows before = Dump();
    CString preview;
    ChooseFile(path, &preview);
    ExpectMessageBox(kNotATransferFile, IDOK, MB_OK);
    CBaumassnahmeImport().Import();
    // The preview has already named the file as wrong, yet the dialog could still be accepted; the
    // message box is the actual refusal.
    EXPECT_EQ(preview, kWrongFile);
    EXPECT_EQ(Dump(), before);
}

// The binary case passes its length because its fourth byte is zero and would end a C string
// there: four bytes and the eight of "[**BEGIN" make 12.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(RefusedCase {"Text", [] { return std::string("Liste der Messwerte\r\n1;2;3\r\n"); }},
                      RefusedCase {"Empty", [] { return std::string(); }},
                      // The project line is whole; the file ends inside the measurements.
                      RefusedCase {"CutInMessungen",
                                   [] {
                                       const std::string bytes = FixtureBytes();
                                       // If the fixture no longer held this text, find would
                                       // return npos and substr the whole file. The case would
                                       // then import a valid file and fail, so the text must match
                                       // a line of the fixture.
                                       return bytes.substr(0, bytes.find("3;1.5;"));
                                   }},
                      RefusedCase {"Binary", [] { return std::string("\x01\x02\xff\x00[**BEGIN", 12); }}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(ImportCommandTest, MissingFileIsRefused)
{
    const Rows before = Dump();
    // The dialog accepts the name of a file that does not exist, so the import has to refuse it
    // when reading, with the same message as for a wrong file.
    ChooseFile(File("nicht-da.kvx"));
    ExpectMessageBox(kNotATransferFile, IDOK, MB_OK);
    CBaumassnahmeImport().Import();
    EXPECT_EQ(Dump(), before);
}

TEST_F(ImportCommandTest, RenameRefusesTheSameNameThenImportsACopyUnderTheNewName)
{
    const LONG id = AddProject("Ortsumgehung Nord");
    // The project is exported and imported again while it is still in the database, which is what
    // brings about the name conflict.
    ChooseFile(ExportedFile(id));
    DialogDriver::Expect(IDD_BM_VORHANDEN, [](DialogScript& ui) {
        QWidget* window = ui.Dialog()->GetQWidget();
        EXPECT_EQ(window->windowTitle().toStdString(), "Namenskonflikt bei Import");
        // The window has neither a close button nor a system menu, so the user has to answer with
        // one of its buttons or with a key.
        EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(window->windowFlags() & Qt::WindowSystemMenuHint);
        KeepScreen(window, "dialog158-namenskonflikt.png");
        // Enter presses the default button, "Import umbenennen".
        ui.Key(VK_RETURN);
        EXPECT_FALSE(ui.IsOpen());
    });
    // Queued alongside the conflict dialog, because it opens after that one has closed.
    DialogDriver::Expect(IDD_BM_UMBENENNEN, [](DialogScript& ui) {
        EXPECT_EQ(ui.Text(IDC_UMBENENNEN_VORHANDEN), "Ortsumgehung Nord");
        // The field starts with the name from the file, so pressing OK at once meets the refusal
        // of an equal name.
        EXPECT_EQ(ui.Text(IDC_UMBENENNEN_NEU), "Ortsumgehung Nord");
        ExpectMessageBox(kSameName, IDOK, MB_OK);
        ui.Click(IDOK);
        // After the refusal the dialog stays open and a different name can be entered.
        EXPECT_TRUE(ui.IsOpen());
        ui.Enter(IDC_UMBENENNEN_NEU, "Ortsumgehung Nord (Kopie)");
        KeepScreen(ui.Dialog()->GetQWidget(), "dialog159-umbenennen.png");
        ui.Click(IDOK);
    });
    CBaumassnahmeImport().Import();
    EXPECT_EQ(Projects(), (std::vector<std::pair<LONG, std::string>> {{0, "Ortsumgehung Nord"},
                                                                      {1, "Ortsumgehung Nord (Kopie)"}}));
    // The copied work item has to point at the new project's id 1, not at the id 0 it was exported
    // under.
    EXPECT_EQ(CountRows<CTable_Bauleistung>(m_db, "Baumassnahme_ID", 1), 1);
}

TEST_F(ImportCommandTest, ReplaceIsAskedAndNeinKeepsTheConflictDialogOpen)
{
    // A project in front gives the one to be replaced id 1. It also shows that a replacement
    // leaves other projects alone.
    AddProject("Erstes");
    const LONG id = AddProject("Ortsumgehung Nord");
    const std::string path = ExportedFile(id);
    CBauleistung old;
    // Work item 0 belongs to "Erstes" and 1 to the project that was exported.
    ASSERT_TRUE(m_db.GetBauleistung(old, 1));
    // Changed after the export, so the database and the file differ: "Alter Stand" would mean the
    // old row survived, "Los 1" that the file's row took its place.
    old.Name = "Alter Stand";
    ASSERT_TRUE(m_db.UpdateBauleistung(old));
    ChooseFile(path);
    DialogDriver::Expect(IDD_BM_VORHANDEN, [](DialogScript& ui) {
        // The same question is queued twice, each time just before the click that raises it. The
        // No must leave the dialog open for the second click.
        ExpectMessageBox(kReplaceQuestion, IDNO, MB_YESNO | MB_ICONQUESTION);
        ui.Click(IDC_KONFLIKT_ERSETZEN);
        EXPECT_TRUE(ui.IsOpen());
        ExpectMessageBox(kReplaceQuestion, IDYES, MB_YESNO | MB_ICONQUESTION);
        ui.Click(IDC_KONFLIKT_ERSETZEN);
    });
    CBaumassnahmeImport().Import();
    // The replacement appears under id 1, the id of the project it displaced.
    EXPECT_EQ(Projects(), (std::vector<std::pair<LONG, std::string>> {{0, "Erstes"}, {1, "Ortsumgehung Nord"}}));
    CBauleistung replaced;
    ASSERT_TRUE(m_db.GetBauleistung(replaced, 1));
    EXPECT_EQ(replaced.Baumassnahme_ID, 1);
    EXPECT_EQ(replaced.Name, "Los 1");
    // One work item for each project. A third would be a row left behind by the replaced project.
    EXPECT_EQ(CountRows<CTable_Bauleistung>(m_db), 2);
}

struct CancelCase {
    const char* name;
    void (*act)(DialogScript& ui);
};

class ConflictCancelTest : public ImportCommandTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ConflictCancelTest, ImportsNothingAndKeepsTheExistingProject)
{
    const LONG id = AddProject("Ortsumgehung Nord");
    ChooseFile(ExportedFile(id));
    // Taken after ExportedFile, so the comparison covers what happens during the import alone.
    const Rows before = Dump();
    // GetParam is a static function, so the lambda can call it without capturing anything.
    DialogDriver::Expect(IDD_BM_VORHANDEN, [](DialogScript& ui) { GetParam().act(ui); });
    CBaumassnahmeImport().Import();
    EXPECT_EQ(Dump(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ConflictCancelTest,
    ::testing::Values(CancelCase {"ImportAbbrechen", [](DialogScript& ui) { ui.Click(IDC_KONFLIKT_ABBRECHEN); }},
                      CancelCase {"Escape", [](DialogScript& ui) { ui.Key(VK_ESCAPE); }},
                      // "Abbrechen" in the rename dialog goes back to the question.
                      CancelCase {"RenameAbbrechenThenEscape",
                                  [](DialogScript& ui) {
                                      DialogDriver::Expect(IDD_BM_UMBENENNEN, [](DialogScript& rename) {
                                          // Typing a valid new name first shows that the cancel
                                          // discards it and nothing is imported as "Anders".
                                          rename.Enter(IDC_UMBENENNEN_NEU, "Anders");
                                          rename.Click(IDCANCEL);
                                      });
                                      // The click returns after the rename dialog has run and
                                      // closed, so the next line sees the conflict dialog back in
                                      // front of the user.
                                      ui.Click(IDC_KONFLIKT_UMBENENNEN);
                                      EXPECT_TRUE(ui.IsOpen());
                                      // The conflict dialog still has to be ended, and Escape does
                                      // so without an import.
                                      ui.Key(VK_ESCAPE);
                                  }}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace korvalin::test
