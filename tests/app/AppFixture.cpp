/*
 * Prepares a scratch folder, a reset profile and an application object for a test, and fills the
 * main database on request. SetUp runs first. A test then calls CreateMain or SeedMain if it needs
 * a database, may still change files or profile entries, and only then calls Start. View, Command
 * and ClickButton go through the main window, so they are of use only after a start that produced
 * one.
 */
#include "tests/app/AppFixture.h"

#include "data/records/CAG.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CreateDatabase.h"
#include "platform/core/Profile.h"
#include "platform/ui/controls/CButton.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/support/TemporaryHome.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>

namespace korvalin::test {

void AppTest::SetUp()
{
    CString error;
    // A fatal failure here leaves SetUp before m_app exists. The test framework then skips the
    // test body but still runs TearDown.
    ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
    m_folder = NewScratchFolder() + "/";
    std::filesystem::create_directories(m_folder + "db");
    // The root is set before the sections are deleted, so that the deletions apply to it. Without
    // them a selection or window placement stored by one test would reach the next.
    AfxSetProfileRoot("Quellmark GmbH", "Korvalin");
    for (const char* section :
         {"Last Selection", "Window size", "Spaltenbreiten", "Korvalin-Summary", "Korvalin-Bar0", "Korvalin-Bar1"})
        AfxDeleteProfileSection(section);
    m_app = std::make_unique<TestApp>();
    m_app->SetProgramFolder(m_folder.c_str());
}

void AppTest::TearDown()
{
    // m_app is null if SetUp broke off early or the test reset it itself. The window goes first,
    // while the application object that points to it still exists.
    if (m_app && m_app->m_pMainWnd)
        m_app->m_pMainWnd->DestroyWindow();
    m_app.reset();
}

void AppTest::CreateMain()
{
    korvalin::CreateFreshDatabase(DbPath("Korvalin.mdb").c_str(), "");
    // The first opening of a fresh file adds the blank QS number; an
    // installation's database has had it since its first run.
    CDb db;
    EXPECT_TRUE(db.Open(DbPath("Korvalin.mdb").c_str(), ""));
    db.Close();
}

Seeded AppTest::SeedMain()
{
    CreateMain();
    Seeded ids;
    CDb db;
    // An ASSERT macro cannot be used in a function that returns a value, so a failed step is
    // recorded and the seeding goes on.
    EXPECT_TRUE(db.Open(DbPath("Korvalin.mdb").c_str(), ""));
    CAG client;
    client.AG1 = "Landkreis Nord";
    CAN contractor;
    contractor.AN1 = "Asphaltbau Süd GmbH";
    SHORT clientId = SHORT(db.FindOrAddAG(client));
    SHORT contractorId = SHORT(db.FindOrAddAN(contractor));

    CBaumassnahme nord;
    // The record goes in with -1 and carries the id of the new row after the Add call, so the id
    // is read only afterwards. The records below follow the same pattern.
    nord.Baumassnahme_ID = -1;
    nord.Name = "Ortsumgehung Nord";
    nord.Auftraggeber_ID = clientId;
    nord.Auftragnehmer_ID = contractorId;
    nord.Bemerkungen = "zweiter Abschnitt";
    EXPECT_TRUE(db.AddBaumassnahme(nord));
    ids.projectNord = nord.Baumassnahme_ID;
    CBaumassnahme b27;
    b27.Baumassnahme_ID = -1;
    b27.Name = "B 27 Ausbau";
    EXPECT_TRUE(db.AddBaumassnahme(b27));
    ids.projectB27 = b27.Baumassnahme_ID;

    CBauleistung los1;
    los1.Bauleistung_ID = -1;
    los1.Baumassnahme_ID = ids.projectNord;
    los1.Name = "Los 1";
    los1.Station_Anfang = 1.2f;
    los1.Station_Ende = 13.45f;
    los1.PlusNotation = TRUE;
    los1.Deckschicht_ID = 1;
    los1.Binderschicht_ID = 0;
    los1.Tragschicht_ID = 1;
    los1.Bemerkungen = "Fahrbahn";
    EXPECT_TRUE(db.AddBauleistung(los1));
    ids.workLos1 = los1.Bauleistung_ID;
    CBauleistung unnamed;
    unnamed.Bauleistung_ID = -1;
    unnamed.Baumassnahme_ID = ids.projectNord;
    EXPECT_TRUE(db.AddBauleistung(unnamed));
    ids.workUnnamed = unnamed.Bauleistung_ID;

    // Sheet 2 measures points 10 and 11, sheet 3 measures point 11 too.
    const float stations[3][2] = {{1.2f, 2.0f}, {2.0f, 3.5f}, {3.5f, 13.45f}};
    // The ranges join up and together cover "Los 1" from 1.2 to 13.45. With i = 1 the sheet gets
    // number 2, runs from 2.0 to 3.5 and is kept as ids.sheet[1].
    for (int i = 0; i < 3; ++i) {
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = -1;
        sheet.Bauleistung_ID = ids.workLos1;
        sheet.LfdNr = SHORT(i + 1);
        sheet.Station_Anfang = stations[i][0];
        sheet.Station_Ende = stations[i][1];
        sheet.Ort = "Nordheim";
        EXPECT_TRUE(db.AddAufmassblatt(sheet));
        ids.sheet[i] = sheet.Aufmassblatt_ID;
    }
    for (float number : {10.0f, 11.0f}) {
        CMesspunkt point;
        point.Bauleistung_ID = ids.workLos1;
        point.LfdNr = number;
        point.Station = 2.5f;
        EXPECT_TRUE(db.AddMesspunkt(point));
        CMessung measurement;
        measurement.Aufmassblatt_ID = ids.sheet[1];
        measurement.LfdNr = number;
        EXPECT_TRUE(db.AddMessung(measurement));
    }
    // No new point is added: number 11 already exists for the work item, and this measurement ties
    // it to the third sheet as well.
    CMessung shared;
    shared.Aufmassblatt_ID = ids.sheet[2];
    shared.LfdNr = 11.0f;
    EXPECT_TRUE(db.AddMessung(shared));
    db.Close();
    return ids;
}

// Looks only at the direct entries of each top-level menu, not at nested ones. Returns null if the
// frame is no QMainWindow or nothing matches, and sets popup only on a match.
QAction* MenuItem(QWidget* frame, UINT command, QMenu** popup)
{
    auto* window = qobject_cast<QMainWindow*>(frame);
    if (!window)
        return nullptr;
    for (QAction* top : window->menuBar()->actions()) {
        if (!top->menu())
            continue;
        for (QAction* item : top->menu()->actions()) {
            // An entry without data would convert to 0, so the validity check keeps it from
            // matching command 0.
            if (item->data().isValid() && item->data().value<uint>() == command) {
                *popup = top->menu();
                return item;
            }
        }
    }
    return nullptr;
}

CViewAuswahl* AppTest::View() const
{
    CMainFrame* frame = Frame();
    return frame ? dynamic_cast<CViewAuswahl*>(frame->GetActiveView()) : nullptr;
}

// SendMessage returns after the command has been handled, so a test can check the effect right
// away. Needs a main frame.
void AppTest::Command(UINT id) const { Frame()->SendMessage(WM_COMMAND, id, 0); }

void AppTest::ClickButton(int id) const
{
    // The assertion ends only this helper, not the calling test, which carries on with the failure
    // recorded.
    auto* button = dynamic_cast<CButton*>(View()->GetDlgItem(id));
    ASSERT_NE(button, nullptr) << id;
    button->Click();
}

} // namespace korvalin::test
