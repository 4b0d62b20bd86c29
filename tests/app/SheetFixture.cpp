/*
 * Seeds a database file, starts the program on it and works the sheet view by keys, clicks and
 * menu commands. StartOn comes first, since it fills m_ids and selects the work item; OpenSheet
 * then brings up the view that the grid readers and ClickViewButton need. Stored and
 * AddMeasurement go past the view to the database, so a test can compare what the grid shows with
 * what was saved. The senders of input process pending events before they return, so the result
 * can be checked on the next line.
 */
#include "tests/app/SheetFixture.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CLZA.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CTable_Messung.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace korvalin::test {

// The ASSERT macros leave the function they stand in: a failed step ends StartOn, or just the add
// lambda, while the calling test runs on.
void SheetTest::StartOn(void (*adapt)(CBauleistung&))
{
    CreateMain();
    {
        CDb db;
        ASSERT_TRUE(db.Open(DbPath("Korvalin.mdb").c_str(), ""));
        CLZA scheme;
        scheme.LZA_ID = 7;
        scheme.LZA = "li ; re";
        ASSERT_TRUE(db.AddLZA(scheme));
        m_ids.scheme = 7;
        CLZA three;
        three.LZA_ID = 8;
        three.LZA = "li ; mi ; re";
        ASSERT_TRUE(db.AddLZA(three));
        CBaumassnahme project;
        project.Baumassnahme_ID = -1;
        project.Name = "Kreisstraße 12";
        ASSERT_TRUE(db.AddBaumassnahme(project));
        m_ids.project = project.Baumassnahme_ID;
        CBauleistung work;
        // -1 stands for a new record; the Add call leaves the real ID in the object, from where
        // m_ids takes it.
        work.Bauleistung_ID = -1;
        work.Baumassnahme_ID = m_ids.project;
        work.Name = "Deckschicht";
        work.Station_Anfang = 0.0f;
        work.Station_Ende = 0.5f;
        work.Station_Abstand = 50;
        work.LZA_ID = 7;
        work.LZA_Typ = 0;
        work.PlusNotation = FALSE;
        work.Deckschicht_ID = 1;
        work.Binderschicht_ID = 1;
        // Runs before the work item is stored, so both the record and InitFromBauleistung below
        // see the changed values.
        if (adapt)
            adapt(work);
        ASSERT_TRUE(db.AddBauleistung(work));
        m_ids.work = work.Bauleistung_ID;
        const float ranges[2][2] = {{0.0f, 0.1f}, {0.15f, 0.3f}};
        LONG* ids[2] = {&m_ids.sheetA, &m_ids.sheetB};
        for (int i = 0; i < 2; ++i) {
            CAufmassblatt sheet;
            sheet.Aufmassblatt_ID = -1;
            sheet.InitFromBauleistung(work);
            sheet.LfdNr = SHORT(i + 1);
            sheet.Station_Anfang = ranges[i][0];
            sheet.Station_Ende = ranges[i][1];
            ASSERT_TRUE(db.AddAufmassblatt(sheet));
            *ids[i] = sheet.Aufmassblatt_ID;
        }
        // A reading is split over two records: the point holds station and lane under the work
        // item, the measurement holds the layer values under the sheet, and the shared LfdNr joins
        // them.
        auto add = [&](LONG sheet, float number, float station, const char* lane, float surface) {
            CMesspunkt point;
            point.Bauleistung_ID = m_ids.work;
            point.LfdNr = number;
            point.Station = station;
            point.LZA = lane;
            if (number == 5.0f) {
                point.Flaeche[2] = 120.0f;
                point.Bemerkungen = "Einmündung";
            }
            ASSERT_TRUE(db.AddMesspunkt(point));
            CMessung m;
            m.Aufmassblatt_ID = sheet;
            m.LfdNr = number;
            m.Schicht[0] = surface;
            ASSERT_TRUE(db.AddMessung(m));
        };
        add(m_ids.sheetA, 1, 0.0f, "li", 4.1f);
        add(m_ids.sheetA, 2, 0.0f, "re", 4.2f);
        add(m_ids.sheetA, 3, 0.05f, "li", 4.3f);
        add(m_ids.sheetA, 4, 0.05f, "re", 4.4f);
        add(m_ids.sheetB, 5, 0.15f, "li", 3.9f);
        add(m_ids.sheetB, 6, 0.15f, "re", 3.8f);
        db.Close();
    }
    ASSERT_TRUE(Start());
    Db()->m_BM_ID = m_ids.project;
    Db()->m_BL_ID = m_ids.work;
    Db()->m_AB_ID = -1;
    View()->Refresh();
    Frame()->GetQWidget()->activateWindow();
    QApplication::setActiveWindow(Frame()->GetQWidget());
}

CViewAufmass2* SheetTest::OpenSheet(LONG sheetId)
{
    Db()->m_AB_ID = sheetId;
    GetKorvalinApp()->SwitchView(4, nullptr);
    // The new menu bar lays itself out.
    QCoreApplication::processEvents();
    return Sheet();
}

CViewAufmass2* SheetTest::Sheet() const
{
    return Frame() ? dynamic_cast<CViewAufmass2*>(Frame()->GetActiveView()) : nullptr;
}

std::string SheetTest::Row(int row) const
{
    std::string text;
    for (int col = 1; col < CViewAufmass2::COL_COUNT; ++col)
        text += (col > 1 ? "|" : "") + Cell(row, col);
    return text;
}

void SheetTest::AddMeasurement(LONG sheet, float lfdNr, float station, const char* lane, float surface)
{
    CMesspunkt point;
    point.Bauleistung_ID = m_ids.work;
    point.LfdNr = lfdNr;
    point.Station = station;
    point.LZA = lane;
    ASSERT_TRUE(Db()->AddMesspunkt(point));
    CMessung m;
    m.Aufmassblatt_ID = sheet;
    m.LfdNr = lfdNr;
    m.Schicht[0] = surface;
    ASSERT_TRUE(Db()->AddMessung(m));
}

std::vector<StoredRow> SheetTest::Stored(LONG sheet) const
{
    std::vector<StoredRow> rows;
    CTable_Messung table(&Db()->m_Database);
    table.m_strFilter.Format("Aufmassblatt_ID = %d", int(sheet));
    table.m_strSort = "LfdNr";
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        // Station and lane are looked up by sheet and number under m_ids.work, so a test that
        // moves to another work item must set that ID first. The surface value comes straight from
        // the table record.
        CMessung m;
        m.Aufmassblatt_ID = sheet;
        m.LfdNr = table.m_Data.LfdNr;
        Db()->GetMessung(m, m_ids.work);
        rows.push_back({m.LfdNr, m.Station, m.LZA.Str(), table.m_Data.Schicht[0]});
    }
    table.Close();
    return rows;
}

void SheetTest::Key(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    // The release goes to whatever has the focus after the press, because the press may have
    // opened or closed a cell editor.
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    if (QWidget* now = QApplication::focusWidget())
        QApplication::sendEvent(now, &release);
    QCoreApplication::processEvents();
}

void SheetTest::Type(const char* text)
{
    for (QChar c : QString::fromUtf8(text)) {
        // Digits get their Qt key code, '7' for example Key_0 + 7; other characters, such as the
        // decimal comma, go as Key_unknown and count by their text.
        const int key = c.isDigit() ? Qt::Key_0 + (c.unicode() - '0') : Qt::Key_unknown;
        Key(key, Qt::NoModifier, QString(c));
    }
}

void SheetTest::ClickViewButton(int id)
{
    CWnd* button = Sheet()->GetDlgItem(id);
    ASSERT_NE(button, nullptr) << id;
    auto* widget = qobject_cast<QAbstractButton*>(button->GetQWidget());
    ASSERT_NE(widget, nullptr) << id;
    // click() does nothing on a disabled button. It may also close the view, so button and widget
    // are not touched afterwards.
    widget->click();
    QCoreApplication::processEvents();
}

void SheetTest::Menu(UINT id)
{
    QAction* found = nullptr;
    // std::function lets the lambda call itself for submenus. Items are updated before they are
    // read, so isEnabled below shows the present state.
    std::function<void(QMenu*)> search = [&](QMenu* menu) {
        Frame()->UpdateMenuItems(menu);
        for (QAction* action : menu->actions()) {
            // An action without data would convert to 0, hence the isValid test before the
            // comparison.
            if (action->menu())
                search(action->menu());
            else if (action->data().isValid() && action->data().value<uint>() == id)
                found = action;
        }
    };
    auto* main = static_cast<QMainWindow*>(Frame()->GetQWidget());
    for (QAction* popup : main->menuBar()->actions())
        if (popup->menu())
            search(popup->menu());
    ASSERT_NE(found, nullptr) << id;
    ASSERT_TRUE(found->isEnabled()) << id;
    found->trigger();
    QCoreApplication::processEvents();
}

} // namespace korvalin::test
