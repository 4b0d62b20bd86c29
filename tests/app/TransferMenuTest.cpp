// Export and import of a project from the frame's real "Datei" menu: the
// export item follows the project selection, and a project exported and
// imported again under a new name is listed as a copy.
#include "tests/app/AppFixture.h"

#include "exchange/TransferReader.h"
#include "exchange/dialogs/CFileDialogImport.h"
#include "res/resource.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FileDialogDriver.h"
#include "tests/support/MessageBoxQueue.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <set>
#include <string>

namespace korvalin::test {
namespace {

// Splits a menu choice in two steps. OpenMenuAt finds the item, opens its popup and keeps both in
// the members; ChooseItem then triggers the kept item. ChooseItem therefore needs an OpenMenuAt
// that returned true before it, and the dialogs the command will open are queued between the two.
class TransferMenuTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Whatever a driver reports through its callback fails the running test with that text.
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.Str(); });
        FileDialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.Str(); });
    }
    void TearDown() override
    {
        // The drivers stop in the reverse order of their start and before the fixture takes the
        // application down.
        FileDialogDriver::Stop();
        DialogDriver::Stop();
        AppTest::TearDown();
    }

    // Opens the item's popup as a person does; the item's enabled state then.
    bool OpenMenuAt(UINT command, const char* text)
    {
        m_item = MenuItem(Frame()->GetQWidget(), command, &m_popup);
        EXPECT_NE(m_item, nullptr) << command;
        if (!m_item)
            return false;
        EXPECT_EQ(m_item->text().toStdString(), text);
        // The state is read only after the popup is open and events have run, so that an update
        // made as the menu opens is included.
        m_popup->popup(Frame()->GetQWidget()->mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        const bool enabled = m_item->isEnabled();
        // A disabled item ends the visit here. For an enabled one the popup stays open until
        // ChooseItem hides it.
        if (!enabled)
            m_popup->hide();
        return enabled;
    }
    void ChooseItem()
    {
        // The command can open its dialogs inside this call, so they must have been queued before.
        m_item->trigger();
        m_popup->hide();
        QApplication::processEvents();
    }
    // Selects and focuses the row whose item data equals id and clears both states on all others.
    // An id that no row carries, such as -1, therefore leaves nothing selected.
    void SelectProjectRow(LONG id)
    {
        ListBM& list = View()->GetProjectList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            list.SetItemState(i, LONG(list.GetItemData(i)) == id ? LVIS_SELECTED | LVIS_FOCUSED : 0,
                              LVIS_SELECTED | LVIS_FOCUSED);
    }
    // Names come from column 1. A set makes the comparison independent of the list's order, but
    // two rows of the same name would count as one.
    std::set<std::string> ListedProjects()
    {
        std::set<std::string> names;
        ListBM& list = View()->GetProjectList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            names.insert(list.GetItemText(i, 1).Str());
        return names;
    }

    QAction* m_item = nullptr;
    QMenu* m_popup = nullptr;
};

TEST_F(TransferMenuTest, ProjectExportedAndImportedUnderANewNameIsListedAsACopy)
{
    const Seeded ids = SeedMain();
    ASSERT_TRUE(Start());
    SelectProjectRow(-1);
    EXPECT_FALSE(OpenMenuAt(ID_BM_EXPORT, "Baumaßnahme e&xportieren..."));

    SelectProjectRow(ids.projectNord);
    ASSERT_TRUE(OpenMenuAt(ID_BM_EXPORT, "Baumaßnahme e&xportieren..."));
    const std::string path = m_folder + "Ortsumgehung_Nord.kvx";
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        EXPECT_EQ(ui.Title(), "Baumaßnahme exportieren");
        // The proposed name is the project's name with the space turned into an underscore.
        EXPECT_EQ(ui.Dialog()->GetFileName(), "Ortsumgehung_Nord.kvx");
        ui.Select(path.c_str());
        ui.Accept();
    });
    ChooseItem();
    std::string bytes;
    // Reading the file back here makes a broken export fail at once and not as a puzzling import
    // later.
    ASSERT_TRUE(korvalin::transfer::ReadFileBytes(path.c_str(), bytes));
    ASSERT_TRUE(korvalin::transfer::ReadTransferFile(bytes).IsValid());

    ASSERT_TRUE(OpenMenuAt(ID_BM_IMPORT, "Baumaßnahme &importieren..."));
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        EXPECT_EQ(ui.Title(), "Baumaßnahme importieren");
        ui.Select(path.c_str());
        ui.Accept();
    });
    // The project is still in the database it is imported into, so the conflict dialog comes first
    // and the one for the new name after it. The two are queued in that order.
    DialogDriver::Expect(IDD_BM_VORHANDEN, [](DialogScript& ui) { ui.Click(IDC_KONFLIKT_UMBENENNEN); });
    DialogDriver::Expect(IDD_BM_UMBENENNEN, [](DialogScript& ui) {
        ui.Enter(IDC_UMBENENNEN_NEU, "Ortsumgehung Nord (Kopie)");
        ui.Click(IDOK);
    });
    // The seeded points have no position to the axis.
    ExpectMessageBox("Ungültige Lage zur Achse in der Baumassnahme 'Los 1': ''\nKorrektur auf: 'X' ?", IDNO, MB_YESNO);
    ChooseItem();
    EXPECT_EQ(ListedProjects(), (std::set<std::string> {"Ortsumgehung Nord", "B 27 Ausbau",
                                                        "Ortsumgehung Nord (Kopie)"}));
    // The import only changes the open database; it counts as unsaved afterwards.
    EXPECT_TRUE(Db()->m_bModified);
}

} // namespace
} // namespace korvalin::test
