// A program started in a scratch program folder with its own "db" folder:
// the application object of the program (its fatal end recorded instead of
// ending the test), a fresh main database written by the data code, and a
// few projects, work items and sheets to show.
#pragma once

#include "app/CKorvalinApp.h"
#include "app/CKorvalinDoc.h"
#include "app/CMainFrame.h"
#include "app/CViewAuswahl.h"

#include "data/gateway/CDb.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QAction;
class QMenu;
class QWidget;

namespace korvalin::test {

// The item of the frame's menu bar that sends the command, as a person finds
// it: under its popup, which is opened first.
QAction* MenuItem(QWidget* frame, UINT command, QMenu** popup);

class TestApp : public CKorvalinApp {
public:
    void EndAtOnce(UINT exitCode) override { m_endedWith = int(exitCode); }
    int m_endedWith = -1;
};

// The ids of the seeded rows.
struct Seeded {
    LONG projectNord = -1;
    LONG projectB27 = -1;
    LONG workLos1 = -1;
    LONG workUnnamed = -1;
    LONG sheet[3] = {-1, -1, -1};
};

class AppTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string DbPath(const char* name) const { return m_folder + "db/" + name; }
    void CreateMain();
    // Projects "Ortsumgehung Nord" (client, contractor, remarks; work items
    // "Los 1" with three sheets and an unnamed one) and "B 27 Ausbau".
    Seeded SeedMain();
    BOOL Start() { return m_app->InitInstance(); }

    CMainFrame* Frame() const { return dynamic_cast<CMainFrame*>(m_app->m_pMainWnd); }
    CViewAuswahl* View() const;
    CDb* Db() const { return CKorvalinApp::GetDb(); }
    void Command(UINT id) const;
    void ClickButton(int id) const;

    std::string m_folder;
    std::unique_ptr<TestApp> m_app;
};

} // namespace korvalin::test
