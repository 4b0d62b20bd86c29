// The levelling import as a user runs it: dialog 210 with the level codes,
// its button 3 with the multi-selection file dialog and its preview, the
// statistics of the chosen files, and the import at "&Importieren".
#include "exchange/D66File.h"
#include "exchange/dialogs/NivellementCommand.h"
#include "tests/exchange/dialogs/LevellingGaugeFixture.h"

#include "platform/ui/CFileDialog.h"
#include "res/resource.h"

#include <QFileDialog>

namespace korvalin::test {
namespace {

// Each test registers its dialog callbacks first and calls ImportNivellement afterwards; the
// sheets and codes are checked once that call has returned.
class NivellementCommandTest : public LevellingGaugeTest {
protected:
    void TearDown() override
    {
        // A run changes the codes behind GetNivCodes, which outlive the test: the first test
        // leaves NIV_TRAGSCHICHT2 at 0, while the cancel test expects 70. Without this reset the
        // results would depend on the test order.
        GetNivCodes() = NivCodes();
        LevellingGaugeTest::TearDown();
    }
    // Button 3: both files chosen, the first one previewed.
    void ChooseFiles(DialogScript& list, const char* screen = nullptr)
    {
        // The expectation has to stand before the click at the end of this method, because that
        // click opens the file dialog.
        FileDialogDriver::Expect([=](FileDialogScript& ui) {
            EXPECT_EQ(ui.Title(), "Nivellement importieren");
            EXPECT_EQ(ui.AcceptText(), "Importieren");
            EXPECT_TRUE(ui.Dialog()->m_ofn.Flags & OFN_ALLOWMULTISELECT);
            ui.Select(D66("with blank.d66").c_str());
            // The file dialog carries its own info button and preview field, so it is driven
            // through a second DialogScript.
            DialogScript panel(ui.Dialog());
            panel.Click(IDC_IMP_DATEI_INFO);
            EXPECT_EQ(panel.Text(IDC_IMP_VORSCHAU).Left(16), "Dateiinhalt:\r\n  ");
            // The heading "Dateiinhalt:" with its line end takes 12 + 2 = 14 characters, and six
            // rows of 50 characters plus a line end follow: 14 + 6 * 52 = 326.
            EXPECT_EQ(panel.Text(IDC_IMP_VORSCHAU).GetLength(), 14 + 6 * (50 + 2));
            if (screen) {
                QFileDialog* widget = ui.Dialog()->FileDialog();
                // Directory and selection are set on the Qt widget just for the picture; the paths
                // that count are those passed to Accept.
                widget->setDirectory(QString::fromUtf8(KORVALIN_D66_DIR));
                widget->selectFile(QStringLiteral("with blank.d66"));
                KeepScreen(widget, screen);
            }
            ui.Accept({CString(D66("with blank.d66").c_str()), CString(D66("second-file.d66").c_str())});
        });
        list.Click(IDC_NIV_DATEN_AUSWAEHLEN);
    }
};

TEST_F(NivellementCommandTest, TheCodesTheFilesAndTheirStatisticsAreShownAndImportMakesTheSheet)
{
    DialogDriver::Expect(IDD_NIV_EBENEN, [&](DialogScript& list) {
        EXPECT_EQ(list.Text(IDC_NIV_BL_LZA), "li ; re");
        EXPECT_EQ(list.Text(IDC_NIV_CODE_FRAESEBENE), "20");
        EXPECT_EQ(list.Text(IDC_NIV_CODE_DS), "90");
        EXPECT_EQ(list.Text(IDC_NIV_CODE_BS), "80");
        // The work item has no base courses: their codes are 0 and cannot be typed.
        EXPECT_EQ(list.Text(IDC_NIV_CODE_TS2), "0");
        EXPECT_FALSE(list.Dialog()->GetDlgItem(IDC_NIV_CODE_TS2)->IsWindowEnabled());
        EXPECT_FALSE(list.Dialog()->GetDlgItem(IDC_NIV_CODE_TS1)->IsWindowEnabled());
        EXPECT_TRUE(list.Dialog()->GetDlgItem(IDC_NIV_CODE_BS)->IsWindowEnabled());
        ChooseFiles(list, "d66-import.png");
        EXPECT_TRUE(list.IsOpen());
        EXPECT_EQ(list.Text(IDC_NIV_DATEN_LZA), "li ; re");
        // Two positions were found in the files, so the first two fields are filled and the third
        // stays blank.
        EXPECT_EQ(list.Text(IDC_NIV_LAGE1), "-3500");
        EXPECT_EQ(list.Text(IDC_NIV_LAGE2), "3500");
        EXPECT_EQ(list.Text(IDC_NIV_LAGE3), "");
        EXPECT_EQ(list.Text(IDC_NIV_DS_1), "3");
        EXPECT_EQ(list.Text(IDC_NIV_DS_2), "3");
        EXPECT_EQ(list.Text(IDC_NIV_BS_1), "3");
        EXPECT_EQ(list.Text(IDC_NIV_FRAESEBENE_2), "2");
        EXPECT_EQ(list.Text(IDC_NIV_BESTAND_1), "0");
        KeepScreen(list.Dialog()->GetQWidget(), "niv-ebenen.png");
        list.Click(IDOK);
    });
    ImportNivellement(m_db, m_work.Bauleistung_ID);
    const std::vector<Aufmassblatt_Data> sheets = Sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_FLOAT_EQ(sheets[0].Station_Anfang, 1.1f);
    EXPECT_FLOAT_EQ(sheets[0].Station_Ende, 1.3f);
    // The counts checked above, 3 + 3 + 3 + 2, already come to 11, so the six rows are not one per
    // counted value.
    EXPECT_EQ(CountRows<CTable_Messung>(m_db, "Aufmassblatt_ID", sheets[0].Aufmassblatt_ID), 6);
    // The code was zeroed because the work item lacks that layer, and the completed import kept
    // the zero.
    EXPECT_EQ(GetNivCodes().code[NIV_TRAGSCHICHT2], 0);
}

TEST_F(NivellementCommandTest, CancelOrImportWithoutFilesWritesNothingAndKeepsTheCodes)
{
    const std::string before = DumpProjectTables(m_db);
    DialogDriver::Expect(IDD_NIV_EBENEN, [&](DialogScript& list) { list.Click(IDCANCEL); });
    ImportNivellement(m_db, m_work.Bauleistung_ID);
    // OK without a prior ChooseFiles takes the path with no files, which must leave the tables as
    // they were, just like Cancel.
    DialogDriver::Expect(IDD_NIV_EBENEN, [&](DialogScript& list) { list.Click(IDOK); });
    ImportNivellement(m_db, m_work.Bauleistung_ID);
    EXPECT_EQ(DumpProjectTables(m_db), before);
    // The dialog shows 0 for this layer, yet the kept code is still 70: the zero is kept only when
    // an import goes ahead.
    EXPECT_EQ(GetNivCodes().code[NIV_TRAGSCHICHT2], 70);
}

TEST_F(NivellementCommandTest, WithoutBinderTheBinderCodeKeptForTheRunIsZero)
{
    m_work.Binderschicht_ID = 0;
    // ImportNivellement receives just the database and the id, so the changed m_work must be
    // stored before the call.
    ASSERT_TRUE(m_db.UpdateBauleistung(m_work));
    DialogDriver::Expect(IDD_NIV_EBENEN, [&](DialogScript& list) {
        EXPECT_EQ(list.Text(IDC_NIV_CODE_BS), "0");
        ChooseFiles(list);
        list.Click(IDOK);
    });
    ImportNivellement(m_db, m_work.Bauleistung_ID);
    EXPECT_EQ(GetNivCodes().code[NIV_BINDER], 0);
    EXPECT_EQ(Sheets().size(), 1u);
}

} // namespace
} // namespace korvalin::test
