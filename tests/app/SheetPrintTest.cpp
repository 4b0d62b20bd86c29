// Printing the measurement sheet and the options of its Extras menu, chosen
// through the frame's real menu bar in mode 4: a print or preview commits
// the sheet first, a refused commit prints nothing.
#include "tests/app/SheetFixture.h"

#include "platform/ui/print/CPreviewView.h"
#include "platform/ui/print/PrintDialogs.h"
#include "tests/platform/grid/GridInput.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/UserPath.h"
#include "tests/support/UserPathWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QTemporaryDir>

namespace korvalin::test {
namespace {

namespace up = userpath;

// The print dialog answered at once: the job goes to a PDF file.
class PdfPrintDialogs : public IPrintDialogService {
public:
    // Target file of the job; the fixture sets it before a test can print.
    QString output;
    int shown = 0;
    UINT shownMax = 0;

    bool Print(QWidget*, QPrinter& printer, UINT minPage, UINT maxPage, UINT& from, UINT& to) override
    {
        ++shown;
        shownMax = maxPage;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        // A fixed paper size keeps the page counts the same, whatever the machine's default
        // printer uses.
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Takes the full page range on offer; returning true stands for OK in the dialog, so the
        // job runs.
        from = minPage;
        to = maxPage;
        return true;
    }
    bool Setup(QWidget*, QPrinter&) override { return true; }
};

class SheetPrintTest : public SheetTest {
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_dialogs.output = m_dir.filePath(QStringLiteral("blatt.pdf"));
        AfxSetPrintDialogService(&m_dialogs);
    }
    void TearDown() override
    {
        // The program was given a pointer to m_dialogs, so it is taken back before the fixture and
        // its members go.
        AfxSetPrintDialogService(nullptr);
        SheetTest::TearDown();
    }
    QWidget* Window() const { return Frame()->GetQWidget(); }
    // The check mark of an Extras item as the menu shows it when opened.
    bool Checked(const char* item)
    {
        QAction* action = up::FindMenuItem(Window(), {"Extras", item});
        if (!action) {
            // Records the failure here, as the false returned below would satisfy an EXPECT_FALSE.
            ADD_FAILURE() << "no item " << item;
            return false;
        }
        // The marks are set when the menu is updated; without this call isChecked could show the
        // state from before the last command.
        if (QMenu* menu = up::FindMenuItem(Window(), {"Extras"})->menu())
            Frame()->UpdateMenuItems(menu);
        return action->isChecked();
    }

    QTemporaryDir m_dir;
    PdfPrintDialogs m_dialogs;
};

TEST_F(SheetPrintTest, PrintFromTheMenuStoresTheOpenEditThenWritesThePdfAndStays)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    ClickCell(Grid(), 3, 3);
    // No Return follows, so the editor is still open when the print command comes and the commit
    // has to take the text from it. "2,57" is cut to 2,5 in the database and in the grid.
    Type("2,57");
    ASSERT_TRUE(Grid().IsEditing());
    EXPECT_TRUE(up::ChooseMenu(Window(), {"Datei", "Drucken..."}));
    EXPECT_EQ(m_dialogs.shown, 1);
    EXPECT_EQ(m_dialogs.shownMax, 1u) << "four stored rows fit on one page";
    EXPECT_GT(QFileInfo(m_dialogs.output).size(), 0);
    EXPECT_FALSE(Grid().IsEditing());
    EXPECT_EQ(Stored(m_ids.sheetA)[0].surface, 2.5f);
    ASSERT_NE(Sheet(), nullptr) << "printing stays in the sheet view";
    EXPECT_EQ(Cell(3, 3), "2,5");
}

TEST_F(SheetPrintTest, ARefusedCommitPrintsNothing)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    // Row 3 still has its reading of 4,1, so it counts as a measurement, now without a station.
    // The message counts from the first data row, hence grid row 3 is "Zeile 1".
    Grid().SetItemText(3, 1, "");
    ExpectMessageBox("Zeile 1: Die Station fehlt.", IDOK, MB_OK | MB_ICONWARNING);
    up::ChooseMenu(Window(), {"Datei", "Drucken..."});
    VerifyMessageBoxesShown();
    EXPECT_EQ(m_dialogs.shown, 0);
    EXPECT_FALSE(QFileInfo::exists(m_dialogs.output));
    EXPECT_NE(Sheet(), nullptr);
}

TEST_F(SheetPrintTest, PreviewCommitsTheOpenEditAndClosingBringsTheSheetBack)
{
    StartOn();
    // Wide enough for the whole preview toolbar.
    UserPathWindow(Window()).Resize(QSize(1280, 800));
    OpenSheet(m_ids.sheetA);
    // Kept to show that closing the preview brings back the same view object, not a newly made
    // one.
    CViewAufmass2* sheet = Sheet();
    // Row 5 is station 0,050 on "li", the third reading of the sheet, hence index 2 in Stored
    // below.
    ClickCell(Grid(), 5, 3);
    Type("3");
    EXPECT_TRUE(up::ChooseMenu(Window(), {"Datei", "Seitenansicht"}));
    QCoreApplication::processEvents();
    auto* preview = dynamic_cast<CPreviewView*>(Frame()->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPageCount(), 1);
    EXPECT_EQ(Stored(m_ids.sheetA)[2].surface, 3.0f);
    EXPECT_TRUE(up::ClickToolButton(Window(), "Schließen"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Sheet(), sheet);
}

TEST_F(SheetPrintTest, PrintOptionsToggleTheSharedDefaultsAndTheirCheckMarks)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    // Pointers to members let one loop test both options. The value before is read, not assumed,
    // and the second choice of the item puts it back.
    const struct {
        const char* item;
        BOOL Standard_Data::*field;
    } options[] = {{"Ausdruck ohne Kopf", &Standard_Data::Aufm_AG}, {"Ausdruck ohne AG/AN", &Standard_Data::Aufm_AN}};
    for (const auto& option : options) {
        SCOPED_TRACE(option.item);
        const bool before = Db()->m_Standard.*option.field != 0;
        EXPECT_EQ(Checked(option.item), before);
        EXPECT_TRUE(up::ChooseMenu(Window(), {"Extras", option.item}));
        EXPECT_EQ(Db()->m_Standard.*option.field != 0, !before);
        EXPECT_EQ(Checked(option.item), !before);
        up::ChooseMenu(Window(), {"Extras", option.item});
        EXPECT_EQ(Db()->m_Standard.*option.field != 0, before);
    }
}

TEST_F(SheetPrintTest, PresetItemsToggleTheirCheckMarksAndStationNeedsAStep)
{
    StartOn();
    OpenSheet(m_ids.sheetA);
    EXPECT_TRUE(Checked("Vorgabe \"Lage zur Achse\""));
    EXPECT_TRUE(up::ChooseMenu(Window(), {"Extras", "Vorgabe \"Lage zur Achse\""}));
    EXPECT_FALSE(Checked("Vorgabe \"Lage zur Achse\""));
    EXPECT_TRUE(Checked("Vorgabe \"Station\""));
    EXPECT_TRUE(up::ChooseMenu(Window(), {"Extras", "Vorgabe \"Station\""}));
    EXPECT_FALSE(Checked("Vorgabe \"Station\""));
    // Every load starts with the lane preset on.
    up::ChooseMenu(Window(), {"Ansicht", "Hauptmenü"});
    // The lane preset was switched off on sheet A, so its mark on sheet B shows that loading has
    // set it anew.
    ASSERT_NE(View(), nullptr);
    OpenSheet(m_ids.sheetB);
    EXPECT_TRUE(Checked("Vorgabe \"Lage zur Achse\""));
}

TEST_F(SheetPrintTest, StationPresetIsGreyedWithoutAStationStep)
{
    // A step of 0 leaves no next station to preset. ChooseMenu returns false for the greyed item,
    // and the mark must stay as it was.
    StartOn([](CBauleistung& work) { work.Station_Abstand = 0; });
    OpenSheet(m_ids.sheetA);
    const bool before = Checked("Vorgabe \"Station\"");
    EXPECT_FALSE(up::ChooseMenu(Window(), {"Extras", "Vorgabe \"Station\""}));
    EXPECT_EQ(Checked("Vorgabe \"Station\""), before);
}

} // namespace
} // namespace korvalin::test
