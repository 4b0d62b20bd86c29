// The gauge-file import as a user runs it after the work-item editor saved:
// the open dialog with its preview and place filter, the refusal of a file
// that is no gauge file, and a typed path.
#include "exchange/MitFile.h"
#include "exchange/dialogs/GaugeImportCommand.h"
#include "tests/exchange/dialogs/LevellingGaugeFixture.h"

#include "dialogs/GaugeImportHook.h"
#include "dialogs/workitems/CDialogBauleistung.h"
#include "data/records/CTPD.h"
#include "data/records/ZTVA_Data.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_ZTVA.h"
#include "platform/ui/CFileDialog.h"
#include "res/resource.h"

#include <QFileDialog>
#include <QFileInfo>

namespace korvalin::test {
namespace {

constexpr const char kWrongFormatBox[] =
    "Die ausgewählte Datei hat nicht das richtige Format!\nDie Messwerte können nicht importiert werden!";

class GaugeCommandTest : public LevellingGaugeTest {};

TEST_F(GaugeCommandTest, ThePreviewShowsTheFileThePlaceFilterOnePlaceAndOnlyThatPlaceIsImported)
{
    // The script is queued before the import is called, because ImportMitDatei runs the dialog
    // itself and returns after it has closed.
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        EXPECT_EQ(ui.Title(), "MIT Daten importieren");
        EXPECT_EQ(ui.AcceptText(), "Importieren");
        EXPECT_EQ(ui.Dialog()->FileDialog()->acceptMode(), QFileDialog::AcceptOpen);
        DialogScript panel(ui.Dialog());
        ui.Select(Mit("two-places.mit").c_str());
        // With no place chosen, the preview shows the lines as they stand in the file. Once a
        // place is picked it lists that place's points in columns, and the 40 of the file appears
        // as 4.0.
        EXPECT_EQ(panel.Text(IDC_MIT_VORSCHAU), "1;01.06.2026;10:01;Nord:1 km100 m;40;P1;D;L;x\r\n"
                                                "2;01.06.2026;10:02;Süd:1 km300 m;40;P2;D;R;x\r\n"
                                                "3;01.06.2026;10:03;Nord:1 km200 m;40;P1;D;M;x\r\n");
        EXPECT_EQ(panel.Text(IDC_MIT_ORT), "alle Orte");
        // Entry 0 is "alle Orte", so 2 picks the second place, Süd.
        panel.Choose(IDC_MIT_ORT, 2);
        EXPECT_EQ(panel.Text(IDC_MIT_VORSCHAU), "Süd: 1 km300 m;  4.0;   D;   R;        P2\r\n");
        QFileDialog* widget = ui.Dialog()->FileDialog();
        widget->setDirectory(QString::fromUtf8(KORVALIN_MIT_DIR));
        widget->selectFile(QStringLiteral("two-places.mit"));
        KeepScreen(widget, "mit-import.png");
        ui.Accept();
    });
    EXPECT_TRUE(ImportMitDatei(m_db, m_work));
    const std::vector<Aufmassblatt_Data> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].Ort, "Süd");
    // One of the three lines belongs to Süd, so its sheet holds one measurement; the two of Nord
    // must not slip in.
    EXPECT_EQ(CountRows<CTable_Messung>(m_db, "Aufmassblatt_ID", sheets[0].Aufmassblatt_ID), 1);
}

TEST_F(GaugeCommandTest, AFileThatIsNoGaugeFileIsShownAsSuchAndRefusedAtOk)
{
    // The tables are dumped as text before and after, so a refusal that had already written some
    // rows would show up.
    const std::string before = DumpProjectTables(m_db);
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        DialogScript panel(ui.Dialog());
        ui.Select(Mit("no-header.mit").c_str());
        // The preview reports the wrong format but does not block the button. The refusal comes as
        // a message box after the dialog is accepted.
        EXPECT_EQ(panel.Text(IDC_MIT_VORSCHAU), korvalin::mit::kWrongFormatPreview);
        ui.Accept();
    });
    ExpectMessageBox(kWrongFormatBox, IDOK, MB_OK);
    EXPECT_FALSE(ImportMitDatei(m_db, m_work));
    EXPECT_EQ(DumpProjectTables(m_db), before);
}

TEST_F(GaugeCommandTest, CancelImportsNothing)
{
    const std::string before = DumpProjectTables(m_db);
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        // A valid file is chosen first, so there is something that the cancel must discard.
        ui.Select(Mit("two-places.mit").c_str());
        ui.Cancel();
    });
    EXPECT_FALSE(ImportMitDatei(m_db, m_work));
    EXPECT_EQ(DumpProjectTables(m_db), before);
}

TEST_F(GaugeCommandTest, ATypedPathImportsThatFilesPointsNotThoseOfTheFilePreviewedBefore)
{
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        DialogScript panel(ui.Dialog());
        ui.Select(Mit("two-places.mit").c_str());
        // Chooses Nord in the previewed file. The path typed next names another file, so both the
        // points and the place choice of the first must be dropped; otherwise the sheet would be
        // for Nord, not West.
        panel.Choose(IDC_MIT_ORT, 1);
        ui.Accept({CString(Mit("typed.mit").c_str())});
    });
    EXPECT_TRUE(ImportMitDatei(m_db, m_work));
    const std::vector<Aufmassblatt_Data> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].Ort, "West");
}

TEST_F(GaugeCommandTest, TheInstalledImportIsTheOneTheEditorReaches)
{
    // The editor reaches the import through a hook that is shared by the whole process. It is set
    // here and has to be cleared at the end, or it would stay set for the tests that follow.
    InstallGaugeImport();
    FileDialogDriver::Expect([&](FileDialogScript& ui) { ui.Cancel(); });
    // The result of the import comes back through the hook: false for the cancel here, true for
    // the import below.
    EXPECT_FALSE(RunGaugeImport(m_db, m_work));
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        ui.Select(Mit("one-line.mit").c_str());
        ui.Accept();
    });
    ExpectMessageBox("Die Stationierung der Bauleistung wurde auf 1 + 000 - 3 + 080 angepasst\n", IDOK, MB_OK);
    EXPECT_TRUE(RunGaugeImport(m_db, m_work));
    EXPECT_EQ(Sheets().size(), 1u);
    SetGaugeImport(nullptr);
}

} // namespace
} // namespace korvalin::test

namespace korvalin::test {
namespace {

// Button 1149 of the work-item editor: save, file choice, place filter and
// import; the editor's station fields then show the widened range.
TEST_F(GaugeCommandTest, TheEditorsImportButtonSavesImportsAndShowsTheWidenedRange)
{
    // The rule sets the editor's save asks for.
    EmptyTable<CTable_ZTVA>(m_db);
    // Emptied so that the records added below under id 0 are the sole rule sets.
    EmptyTable<CTable_TPD>(m_db);
    ZTVA_Data rules;
    rules.ZTV_Asphalt_ID = 0;
    rules.Vorschrift = "ZTV Asphalt-StB";
    rules.Fassung = "07/13";
    rules.eigene_Def = TRUE;
    ASSERT_TRUE(m_db.AddZTVA(rules));
    CTPD tpd;
    tpd.TPD_ID = 0;
    tpd.Vorschrift = "TP D-StB";
    tpd.Fassung = "89";
    ASSERT_TRUE(m_db.AddTPD(tpd));
    m_work.ZTV_Asphalt_ID = 0;
    m_work.TPD_ID = 0;
    m_work.Binderschicht_ID = 0;
    m_work.Soll_Deckschicht = 4.0f;
    // Has to come before the editor opens, since the editor is given just the id and not this
    // record.
    ASSERT_TRUE(m_db.UpdateBauleistung(m_work));
    InstallGaugeImport();
    CDialogBauleistung editor;
    editor.m_BauleistungId = m_work.Bauleistung_ID;
    // The inner scripts are queued from inside the editor's script, because the file dialog opens
    // while the editor is still running. The click on the import button returns after the file
    // dialog and the message box are done, so the fields can be read right after it.
    DialogDriver::Expect(IDD_BAULEISTUNG, [&](DialogScript& ui) {
        FileDialogDriver::Expect([&](FileDialogScript& file) {
            DialogScript panel(file.Dialog());
            file.Select(Mit("widen.mit").c_str());
            EXPECT_EQ(panel.Text(IDC_MIT_ORT), "alle Orte");
            file.Accept();
        });
        ExpectMessageBox("Die Stationierung der Bauleistung wurde auf 0 + 500 - 2 + 500 angepasst\n", IDOK, MB_OK);
        ui.Click(IDC_BL_IMPORT_MIT);
        EXPECT_TRUE(ui.IsOpen());
        // Kilometres and metres: the station 0.5 is shown as "0 + 500" and 2.5 as "2 + 500".
        EXPECT_EQ(ui.Text(IDC_BL_ANFANG), "0 + 500");
        EXPECT_EQ(ui.Text(IDC_BL_ENDE), "2 + 500");
        // Leaving with cancel does not undo the import. The sheets and the widened range are
        // already in the database, as the checks below show.
        ui.Click(IDCANCEL);
    });
    editor.DoModal();
    SetGaugeImport(nullptr);
    const std::vector<Aufmassblatt_Data> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0].Ort, "Nord");
    EXPECT_EQ(sheets[1].Ort, "Süd");
    CBauleistung stored;
    // Read afresh from the database, because m_work still holds the range from before the import.
    ASSERT_TRUE(m_db.GetBauleistung(stored, m_work.Bauleistung_ID));
    EXPECT_FLOAT_EQ(stored.Station_Anfang, 0.5f);
    EXPECT_FLOAT_EQ(stored.Station_Ende, 2.5f);
}

} // namespace
} // namespace korvalin::test
