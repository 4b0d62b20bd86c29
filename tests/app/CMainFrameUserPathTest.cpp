// The main frame as a person meets it: the running program's own event loop,
// its real menu bar, toolbar, keys and close box. Each start ends through
// the program's own exit, whose status the test checks.
#include "tests/app/AppFixture.h"

#include "data/records/CBaumassnahme.h"
#include "platform/ui/CControlBar.h"
#include "res/resource.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/UserPath.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <string>

namespace korvalin::test {
namespace {

namespace up = userpath;

// Repeats of each close and save path, so that a fault which shows up only now and then has a
// chance to appear.
constexpr int kRuns = 20;

enum class CloseBy { Menu, Mnemonic, CloseBox };
enum class SaveBy { Menu, Toolbar, Accelerator, Mnemonic };
// What the close meets: no changes, or changes and this answer to the save question.
enum class Changes { None, Discarded, Saved };

// Performs one close the way a user would. In "db" the D opens "Datei" and the B picks "Beenden".
void Close(CloseBy by, QWidget* window)
{
    switch (by) {
    case CloseBy::Menu: up::ChooseMenu(window, {"Datei", "Beenden"}); break;
    case CloseBy::Mnemonic: up::TypeMnemonics(window, "db"); break;
    case CloseBy::CloseBox: up::CloseWindow(window); break;
    }
}

// Performs one save by the chosen route; the toolbar button is found by its text, and "dp" goes
// through the "Datei" menu.
void Save(SaveBy by, QWidget* window)
{
    switch (by) {
    case SaveBy::Menu: up::ChooseMenu(window, {"Datei", "Speichern"}); break;
    case SaveBy::Toolbar: up::ClickToolButton(window, "Speichern"); break;
    case SaveBy::Accelerator: up::TypeKey(window, Qt::Key_S, Qt::ControlModifier); break;
    case SaveBy::Mnemonic: up::TypeMnemonics(window, "dp"); break;
    }
}

class UserPathTest : public AppTest {
protected:
    // A new start of the program in the same folder, with a new project added
    // to its working copy when changed.
    void Restart(bool changed)
    {
        // Frees the old application before the next one is built, so that two never exist
        // together. The folder stays, and with it the result of the previous run.
        m_app.reset();
        m_app = std::make_unique<TestApp>();
        m_app->SetProgramFolder(m_folder.c_str());
        ASSERT_TRUE(Start());
        if (changed) {
            CBaumassnahme project;
            project.Baumassnahme_ID = -1;
            project.Name = "Neubau West";
            ASSERT_TRUE(Db()->AddBaumassnahme(project));
        }
    }
    QWidget* Window() const { return Frame()->GetQWidget(); }
    // Runs the program's own event loop with steps carried out inside it, and returns the exit
    // status. The steps must end the program, or the call does not come back.
    int Run(const std::function<void()>& steps)
    {
        return up::RunProgram([this] { return m_app->Run(); }, steps);
    }
    // before must hold the bytes of Korvalin.mdb read ahead of the run; a difference means that
    // something was saved.
    bool MainSaved(const std::string& before) const { return ReadFileBytes(DbPath("Korvalin.mdb")) != before; }
    // Valid only while the program runs, since the close deletes temp.mdb.
    bool MainIsTheWorkingCopy() const
    {
        return ReadFileBytes(DbPath("Korvalin.mdb")) == ReadFileBytes(DbPath("temp.mdb"));
    }
};

struct CloseCase {
    CloseBy by;
    Changes changes;
};

class CloseTest : public UserPathTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, EndsTheProgramWithStatusZeroEveryTime)
{
    const CloseCase c = GetParam();
    CreateMain();
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        // Read anew in each run: after "Ja" the main database has one more project than before, so
        // bytes from the first run would no longer serve for comparison.
        std::string before = ReadFileBytes(DbPath("Korvalin.mdb"));
        Restart(c.changes != Changes::None);
        // Queued before Run, because the question comes up inside it. Without changes no box is
        // expected.
        if (c.changes != Changes::None)
            ExpectMessageBox("Änderungen speichern?", c.changes == Changes::Saved ? IDYES : IDNO,
                             MB_YESNOCANCEL | MB_ICONQUESTION);
        // A QPointer turns null when its widget is destroyed, which makes the check after the run
        // possible; a plain pointer would dangle.
        QPointer<QWidget> window = Window();
        EXPECT_EQ(Run([&] { Close(c.by, window); }), 0);
        EXPECT_EQ(m_app->m_pMainWnd, nullptr);
        // Nothing of the frame outlives the program's end.
        EXPECT_TRUE(window.isNull());
        EXPECT_FALSE(std::filesystem::exists(DbPath("temp.mdb")));
        EXPECT_EQ(MainSaved(before), c.changes == Changes::Saved);
        // One failure is enough; the remaining runs would mostly repeat it.
        if (HasFailure())
            break;
    }
}

// The Name overloads supply parts of test names, so they return plain letters. The last return is
// reached only by a value outside the enum.
const char* Name(CloseBy by)
{
    switch (by) {
    case CloseBy::Menu: return "Menu";
    case CloseBy::Mnemonic: return "Mnemonic";
    case CloseBy::CloseBox: return "CloseBox";
    }
    return "";
}

const char* Name(Changes changes)
{
    switch (changes) {
    case Changes::None: return "Unchanged";
    case Changes::Discarded: return "AnsweredNein";
    case Changes::Saved: return "AnsweredJa";
    }
    return "";
}

// Seven of the nine combinations; "Nein" by mnemonic and "Ja" by close box are left out.
INSTANTIATE_TEST_SUITE_P(UserPath, CloseTest,
                         testing::Values(CloseCase{CloseBy::Menu, Changes::None},
                                         CloseCase{CloseBy::Menu, Changes::Discarded},
                                         CloseCase{CloseBy::Menu, Changes::Saved},
                                         CloseCase{CloseBy::Mnemonic, Changes::None},
                                         CloseCase{CloseBy::Mnemonic, Changes::Saved},
                                         CloseCase{CloseBy::CloseBox, Changes::None},
                                         CloseCase{CloseBy::CloseBox, Changes::Discarded}),
                         [](const testing::TestParamInfo<CloseCase>& info) {
                             // Joins both parts, for example "MenuAnsweredJa" or
                             // "CloseBoxUnchanged".
                             return std::string(Name(info.param.by)) + Name(info.param.changes);
                         });

TEST_F(UserPathTest, CancelAtTheSaveQuestionKeepsTheProgramRunning)
{
    CreateMain();
    Restart(true);
    // One answer for each close below: the first is cancelled, the second goes through without
    // saving.
    ExpectMessageBox("Änderungen speichern?", IDCANCEL);
    ExpectMessageBox("Änderungen speichern?", IDNO);
    QPointer<QWidget> window = Window();
    bool stayed = false;
    int status = Run([&] {
        up::ChooseMenu(window, {"Datei", "Beenden"});
        // Taken while the loop still runs, as the frame is gone once Run returns. The pointers are
        // tested first, so that a frame closed by mistake gives false instead of a crash.
        stayed = m_app->m_pMainWnd && window && window->isVisible() && Db()->m_bModified;
        // Needed to end the event loop; after the cancelled close the program would go on running.
        up::ChooseMenu(window, {"Datei", "Beenden"});
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

const char* Name(SaveBy by)
{
    switch (by) {
    case SaveBy::Menu: return "Menu";
    case SaveBy::Toolbar: return "Toolbar";
    case SaveBy::Accelerator: return "Accelerator";
    case SaveBy::Mnemonic: return "Mnemonic";
    }
    return "";
}

// The parameter is the save route alone; the close is the same for each.
class SaveTest : public UserPathTest, public testing::WithParamInterface<SaveBy> {};

// Each save path stores the work, asks nothing, and the program then ends
// through its menu without the save question.
TEST_P(SaveTest, StoresTheWorkAndTheProgramEndsWithoutAQuestion)
{
    CreateMain();
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE(testing::Message() << "run " << run);
        std::string before = ReadFileBytes(DbPath("Korvalin.mdb"));
        Restart(true);
        QPointer<QWidget> window = Window();
        bool saved = false;
        int status = Run([&] {
            Save(GetParam(), window);
            // Has to stand between the save and the exit: the exit deletes temp.mdb, and the
            // comparison needs both files.
            saved = !Db()->m_bModified && MainIsTheWorkingCopy();
            up::ChooseMenu(window, {"Datei", "Beenden"});
        });
        EXPECT_TRUE(saved);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(window.isNull());
        // The added project makes the main database differ from its earlier bytes, so two equal
        // but unsaved files cannot pass.
        EXPECT_TRUE(MainSaved(before));
        if (HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(UserPath, SaveTest,
                         testing::Values(SaveBy::Menu, SaveBy::Toolbar, SaveBy::Accelerator, SaveBy::Mnemonic),
                         [](const testing::TestParamInfo<SaveBy>& info) { return std::string(Name(info.param)); });

// "Nivellement im&portieren" carries the same mnemonic as "S&peichern" and is
// greyed without a selected work item: P acts on the one enabled item.
TEST_F(UserPathTest, MnemonicSharedWithAGreyedItemActsOnTheEnabledOne)
{
    CreateMain();
    Restart(true);
    // Typed without Run, so the program stays open and its menu and files can be examined
    // afterwards.
    up::TypeMnemonics(Window(), "dp");
    QAction* levelling = up::FindMenuItem(Window(), {"Datei", "Nivellement importieren"});
    ASSERT_NE(levelling, nullptr);
    EXPECT_FALSE(levelling->isEnabled());
    // No menu may stay open waiting for a second key to choose between the two items.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(Db()->m_bModified);
    EXPECT_TRUE(MainIsTheWorkingCopy());
}

// The darkest lightness and the largest saturation among the pixels of image.
std::pair<int, int> DarkestAndMostColoured(const QImage& image)
{
    int darkest = 255;
    int coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor c = image.pixelColor(x, y);
            darkest = std::min(darkest, c.lightness());
            coloured = std::max(coloured, c.hslSaturation());
        }
    }
    return {darkest, coloured};
}

TEST_F(UserPathTest, GreyedItemChoosesNothingAndTheMenusClose)
{
    CreateMain();
    Restart(false);
    QAction* item = up::FindMenuItem(Window(), {"Ansicht", "Auswertung der Quer- und Längsneigung"});
    ASSERT_NE(item, nullptr);
    // ChooseMenu reports false because the greyed item cannot be chosen; the menus it opened on
    // the way must be closed again.
    EXPECT_FALSE(up::ChooseMenu(Window(), {"Ansicht", "Auswertung der Quer- und Längsneigung"}));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_NE(m_app->m_pMainWnd, nullptr);
}

// Buttons without a handler in the selection view: disabled, they show
// neither the black outline nor the colours of their enabled image.
TEST_F(UserPathTest, DisabledToolbarButtonsLookDisabled)
{
    CreateMain();
    Restart(false);
    for (const char* tip : {"Seitenansicht", "Daten Kopieren", "Mehr-, Minderdicken Ausgleichsberechnung"}) {
        SCOPED_TRACE(tip);
        QToolButton* button = up::FindToolButton(Window(), tip);
        ASSERT_NE(button, nullptr);
        ASSERT_FALSE(button->isEnabled());
        auto [darkest, coloured] = DarkestAndMostColoured(button->grab().toImage());
        // Enabled for one picture, to compare the same button in both states, and then set back.
        button->defaultAction()->setEnabled(true);
        int darkestEnabled = DarkestAndMostColoured(button->grab().toImage()).first;
        button->defaultAction()->setEnabled(false);
        // Proves that the enabled picture has a dark outline at all; without it the next check
        // could pass on a button that is pale anyway.
        EXPECT_LT(darkestEnabled, 60);
        // Disabled, no pixel is as dark as 140, and the saturation of 0 below means that nothing
        // but greys is left.
        EXPECT_GT(darkest, 140);
        EXPECT_EQ(coloured, 0);
    }
}

// The status bar's "UF" and "NUM" show while Caps Lock and Num Lock are on.
TEST_F(UserPathTest, IndicatorPanesFollowCapsLockAndNumLock)
{
    CreateMain();
    Restart(false);
    auto* status = dynamic_cast<CStatusBar*>(AfxFindControlBar(Frame(), AFX_IDW_STATUS_BAR));
    ASSERT_NE(status, nullptr);
    // Both panes in one string, Caps Lock first: "UF|NUM" with both on, "|" with both off.
    auto panes = [status] { return status->GetPaneText(1).Str() + "|" + status->GetPaneText(2).Str(); };
    EXPECT_EQ(panes(), "|");
    // The states build on each other: Num Lock on, Caps Lock on, Num Lock off, Caps Lock off. Each
    // pane is thus switched both with and without the other showing, and the end is the starting
    // state.
    const std::pair<Qt::Key, const char*> steps[] = {
        {Qt::Key_NumLock, "|NUM"}, {Qt::Key_CapsLock, "UF|NUM"}, {Qt::Key_NumLock, "UF|"}, {Qt::Key_CapsLock, "|"}};
    for (const auto& [key, shown] : steps) {
        up::TypeKey(Window(), key);
        EXPECT_EQ(panes(), shown);
    }
}

} // namespace
} // namespace korvalin::test
