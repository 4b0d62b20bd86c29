// The menus "Wertelisten" and "Optionen" from the frame: each command,
// clicked in the real menu bar, opens its editor with its title.
#include "tests/app/AppFixture.h"
#include "tests/app/FrameMenu.h"
#include "tests/support/DialogDriver.h"
#include "tests/support/MessageBoxQueue.h"

#include "data/gateway/CDb.h"
#include "data/records/CAG.h"
#include "data/records/COrt.h"
#include "data/records/ZTVA_Data.h"
#include "data/tables/CTable_ZTVA.h"

#include "platform/ui/CDialog.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <string>

namespace korvalin::test {
namespace {

struct EditorCommand {
    const char* name;
    UINT command;
    int dialog;
    const char* title;
};

class CMainFrameEditorsTest : public AppTest, public testing::WithParamInterface<EditorCommand> {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    }
    void TearDown() override
    {
        DialogDriver::Stop();
        AppTest::TearDown();
    }
};

TEST_P(CMainFrameEditorsTest, MenuItemOpensTheEditorWithItsTitle)
{
    const EditorCommand& c = GetParam();
    CreateMain();
    ASSERT_TRUE(Start());
    bool shown = false;
    DialogDriver::Expect(c.dialog, [&](DialogScript& ui) {
        shown = true;
        CString caption;
        ui.Dialog()->GetWindowText(caption);
        EXPECT_EQ(caption, c.title);
        ui.Click(IDCANCEL);
    });
    EXPECT_TRUE(ClickMenuItem(Frame(), c.command));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Db()->m_bModified);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CMainFrameEditorsTest,
    testing::Values(
        EditorCommand{"Auftraggeber", ID_DB_AUFTRAGGEBER, IDD_DB_AG, "Auftraggeber bearbeiten"},
        EditorCommand{"Auftragnehmer", ID_DB_AUFTRAGNEHMER, IDD_DB_AN, "Auftragnehmer bearbeiten"},
        EditorCommand{"ZTVT", ID_DB_ZTVT, IDD_DB_ZTVT, "ZTVT"},
        EditorCommand{"TPD", ID_DB_TPD, IDD_DB_TPD, "TPD"},
        EditorCommand{"LZA", ID_DB_LZA, IDD_DB_LZA, "\"Lage zur Achse\" Typen bearbeiten"},
        EditorCommand{"Gegenpol", ID_DB_GEGENPOL, IDD_DB_GEGENPOL, "Gegenpol bearbeiten"},
        EditorCommand{"Messmethode", ID_DB_MESSMETHODE, IDD_DB_MESSMETHODE, "Messmethoden bearbeiten"},
        EditorCommand{"QSNr", ID_DB_QSNR, IDD_DB_QSNR, "Qualitätssicherungs-Nummern bearbeiten"},
        EditorCommand{"Ort", ID_DB_ORT, IDD_DB_ORT, "Ortsbezeichnungen für Aufmaßblätter bearbeiten"},
        EditorCommand{"ZTVA", ID_DB_ZTVA, IDD_DB_ZTVA,
                      "ZTV-Asphalt und ZTV LW 16 (Richtlinie für den Bau Ländlicher Wege)"},
        EditorCommand{"Geraetetyp", ID_DB_GERAETETYP, IDD_DB_GERAETETYP, "Gegerätetypen bearbeiten"},
        EditorCommand{"Standardwerte", ID_STANDARDWERTE, IDD_STANDARD, "Standardwerte vorgeben"}),
    [](const testing::TestParamInfo<EditorCommand>& info) { return std::string(info.param.name); });

// A newcomer's first session with the reference data, through the menus:
// a client and places added, one changed, the arrows walked, the defaults'
// place refused for deletion, a ZTV Asphalt rule set copied and a limit
// changed; first all ended with "Abbrechen", then with "OK", saved and the
// program started again.
class ReferenceDataPathTest : public CMainFrameEditorsTest {
protected:
    void EditEverything(int end)
    {
        DialogDriver::Expect(IDD_DB_AG, [end](DialogScript& ui) {
            ui.Enter(IDC_DB_AG1, "Stadt Nord");
            ui.Enter(IDC_DB_AG2, "Rathausplatz 1");
            ui.Click(end);
        });
        ASSERT_TRUE(ClickMenuItem(Frame(), ID_DB_AUFTRAGGEBER));
        DialogDriver::Expect(IDD_DB_ORT, [end](DialogScript& ui) {
            ui.Enter(IDC_DB_ORT, "Berlin");
            ui.Click(IDC_DB_NEU);
            ui.Enter(IDC_DB_ORT, "Potsdam");
            ui.Click(IDC_DB_ERSTER);
            EXPECT_EQ(ui.Text(IDC_DB_ORT), "Berlin");
            ui.Enter(IDC_DB_ORT, "Berlin-Mitte");
            ui.Click(IDC_DB_NAECHSTER);
            EXPECT_EQ(ui.Text(IDC_DB_ORT), "Potsdam");
            ui.Click(IDC_DB_VORIGER);
            ExpectMessageBox("Wollen Sie den Datensatz wirklich löschen?\n", IDYES);
            ExpectMessageBox("Dieser Orteintrag ist als Standard\nausgewählt worden und\nkann daher NICHT GELÖSCHT werden!\n",
                             IDOK, MB_ICONWARNING);
            ui.Click(IDC_DB_LOESCHEN);
            EXPECT_EQ(ui.Text(IDC_DB_ORT), "Berlin-Mitte");
            ui.Click(end);
        });
        ASSERT_TRUE(ClickMenuItem(Frame(), ID_DB_ORT));
        DialogDriver::Expect(IDD_DB_ZTVA, [end](DialogScript& ui) {
            ui.Click(IDC_DB_NEU);
            ui.Enter(IDC_ZTVA_AD_GR_DE, "4,5");
            ui.Click(end);
        });
        ASSERT_TRUE(ClickMenuItem(Frame(), ID_DB_ZTVA));
    }
    int CopiesWithTheLimit()
    {
        int found = 0;
        CTable_ZTVA table(&Db()->m_Database);
        table.Open(dbOpenDynaset);
        for (; !table.IsEOF(); table.MoveNext())
            found += table.m_Data.Vorschrift.Right(6) == " Kopie" && table.m_Data.AD_GR_DE == 4.5f ? 1 : 0;
        table.Close();
        return found;
    }
};

TEST_F(ReferenceDataPathTest, AbbrechenChangesNothingOkSaveAndRestartKeepsEverything)
{
    CreateMain();
    ASSERT_TRUE(Start());
    Db()->m_Standard.OrtAuswertung_ID = 0; // the first place a newcomer adds
    EditEverything(IDCANCEL);
    EXPECT_FALSE(Db()->m_bModified);
    EXPECT_EQ(CopiesWithTheLimit(), 0);

    EditEverything(IDOK);
    EXPECT_TRUE(Db()->m_bModified);
    ASSERT_TRUE(ClickMenuItem(Frame(), ID_DATEI_SPEICHERN));
    // Saved: closing asks nothing. Sent as the command: "Beenden" clicked in
    // the menu bar destroys the bar inside its own signal.
    Command(ID_APP_EXIT);
    ASSERT_EQ(m_app->m_pMainWnd, nullptr);

    m_app.reset();
    m_app = std::make_unique<TestApp>();
    m_app->SetProgramFolder(m_folder.c_str());
    ASSERT_TRUE(Start());
    CAG client;
    ASSERT_TRUE(Db()->GetAG(client, 0));
    EXPECT_EQ(client.AG1, "Stadt Nord");
    EXPECT_EQ(client.AG2, "Rathausplatz 1");
    for (const auto& [id, name] : {std::pair<SHORT, const char*>{0, "Berlin-Mitte"}, {1, "Potsdam"}}) {
        COrt place;
        place.Ort_ID = id;
        ASSERT_TRUE(Db()->GetOrt(place));
        EXPECT_EQ(place.Ort, name);
    }
    EXPECT_EQ(CopiesWithTheLimit(), 1);
}

} // namespace
} // namespace korvalin::test
