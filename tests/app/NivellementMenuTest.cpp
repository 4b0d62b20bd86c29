// The levelling import from the frame's real "Datei" menu: the item follows
// the selected work item's lane scheme, and choosing it runs dialog 210, the
// file choice of its button 3 and the import; the sheet list shows the new sheet.
#include "tests/app/AppFixture.h"

#include "data/records/CBauleistung.h"
#include "data/records/CLZA.h"
#include "platform/core/Profile.h"
#include "res/resource.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileDialogDriver.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace korvalin::test {
namespace {

class NivellementMenuTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.Str(); });
        FileDialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.Str(); });
    }
    void TearDown() override
    {
        FileDialogDriver::Stop();
        DialogDriver::Stop();
        AppTest::TearDown();
    }
    // The popup opened as a person opens it; whether the item is enabled there.
    bool OpenMenu()
    {
        m_item = MenuItem(Frame()->GetQWidget(), ID_NIVELLEMENT, &m_popup);
        EXPECT_NE(m_item, nullptr);
        if (!m_item)
            return false;
        EXPECT_EQ(m_item->text().toStdString(), "Nivellement im&portieren");
        m_popup->popup(Frame()->GetQWidget()->mapToGlobal(QPoint(0, 0)));
        QApplication::processEvents();
        const bool enabled = m_item->isEnabled();
        if (!enabled)
            m_popup->hide();
        return enabled;
    }
    void SetScheme(LONG workId, const char* scheme, float end)
    {
        CBauleistung work;
        ASSERT_TRUE(Db()->LoadBauleistung(work, workId));
        CLZA lza;
        lza.LZA = scheme;
        work.LZA_ID = SHORT(Db()->FindOrAddLZA(lza));
        work.Station_Ende = end;
        ASSERT_TRUE(Db()->UpdateBauleistung(work));
    }

    QAction* m_item = nullptr;
    QMenu* m_popup = nullptr;
};

TEST_F(NivellementMenuTest, EnabledForALevellingSchemeItRunsTheListTheFileChoiceAndTheImport)
{
    const Seeded ids = SeedMain();
    AfxWriteProfileInt("Last Selection", "BM_ID", ids.projectNord);
    AfxWriteProfileInt("Last Selection", "BL_ID", ids.workLos1);
    ASSERT_TRUE(Start());
    SetScheme(ids.workLos1, "1 ; 2", 20.0f);
    EXPECT_FALSE(OpenMenu());
    SetScheme(ids.workLos1, "li ; re", 20.0f);
    ASSERT_TRUE(OpenMenu());

    // Behind the seeded sheets, which reach km 13.450.
    const std::string file = m_folder + "Messung 15.d66";
    WriteFileBytes(file, "     6690 15000000     -3500    845    3500    845\r\n"
                         "     6680 15000000     -3500    805    3500    805\r\n");
    const int sheetsBefore = View()->GetSheetList().GetItemCount();
    DialogDriver::Expect(IDD_NIV_EBENEN, [&](DialogScript& list) {
        FileDialogDriver::Expect([&](FileDialogScript& ui) {
            EXPECT_EQ(ui.Title(), "Nivellement importieren");
            ui.Accept({CString(file.c_str())});
        });
        list.Click(IDC_NIV_DATEN_AUSWAEHLEN);
        EXPECT_EQ(list.Text(IDC_NIV_DS_1), "1");
        list.Click(IDOK);
    });
    m_item->trigger();
    m_popup->hide();
    QApplication::processEvents();
    EXPECT_EQ(View()->GetSheetList().GetItemCount(), sheetsBefore + 1);
    EXPECT_TRUE(Db()->m_bModified);
}

} // namespace
} // namespace korvalin::test
