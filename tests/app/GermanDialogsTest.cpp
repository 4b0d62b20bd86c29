// Qt's standard dialogs as the program shows them: the print setup reached
// through the real "Datei" menu and a file dialog, both German. With
// KORVALIN_WRITE_SCREENS set (scripts/screens), their pictures are kept under
// tests/fixtures/screens/ for a person to look at.
#include "tests/app/AppFixture.h"
#include "tests/support/Screens.h"

#include "platform/ui/CFileDialog.h"
#include "platform/ui/FrameTypes.h"
#include "platform/ui/QtTranslations.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QPrintDialog>
#include <QTimer>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace korvalin::test {
namespace {

using ScreenshotTest = AppTest;

// Runs act on the first modal dialog of type T once it is shown; one that
// act leaves open is rejected after a while with a failure.
template <class T>
void WhenShown(std::function<void(T*)> act)
{
    // Call this before opening the dialog: the opening call blocks in the dialog's event loop, and
    // the timer fires inside that loop. The tick count is shared because the lambda outlives this
    // function.
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, ticks] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            // Stopped before act, since events processed here or in act could otherwise fire the
            // timer again and run act twice.
            timer->stop();
            timer->deleteLater();
            QApplication::processEvents();
            act(dialog);
            // The pointer turns null if the dialog is deleted within the three seconds, so the
            // late check touches no dead object.
            QPointer<T> shown(dialog);
            QTimer::singleShot(3000, [shown] {
                if (shown && shown->isVisible()) {
                    ADD_FAILURE() << "the dialog is still open";
                    shown->reject();
                }
            });
        } else if (++*ticks > 1000) {
            // At 5 ms a tick, the 1001st tick without a matching visible dialog comes after about
            // five seconds. A modal dialog of another type counts as none.
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no dialog was shown";
        }
    });
    timer->start(5);
}

TEST_F(ScreenshotTest, PrintSetupFromTheDateiMenuIsGermanAndChoosesWithOk)
{
    ASSERT_TRUE(AfxInstallQtGermanTranslations());
    CreateMain();
    ASSERT_TRUE(Start());
    QMenu* popup = nullptr;
    QAction* item = MenuItem(Frame()->GetQWidget(), ID_FILE_PRINT_SETUP, &popup);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "Drucker&einrichtung...");
    std::string title;
    std::string accept;
    std::string reject;
    // trigger() below returns only once the dialog is closed, so the strings captured by reference
    // are still alive here. If no dialog comes they stay empty and fail the comparisons.
    WhenShown<QPrintDialog>([&](QPrintDialog* dialog) {
        title = dialog->windowTitle().toStdString();
        if (auto* box = dialog->findChild<QDialogButtonBox*>()) {
            // Buttons are told apart by role, as their texts are what is being checked.
            for (QAbstractButton* button : box->buttons()) {
                if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                    accept = button->text().toStdString();
                if (box->buttonRole(button) == QDialogButtonBox::RejectRole)
                    reject = button->text().toStdString();
            }
        }
        EXPECT_TRUE(SaveScreen(dialog, "print-setup-dialog"));
        dialog->reject();
    });
    // popup() shows the menu without blocking, which brings the item's state up to date before
    // isEnabled() is read.
    popup->popup(Frame()->GetQWidget()->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    popup->hide();
    QApplication::processEvents();
    EXPECT_EQ(title, "Druckereinrichtung");
    EXPECT_EQ(accept, "OK");
    EXPECT_EQ(reject, "Abbrechen");
}

TEST_F(ScreenshotTest, FileDialogIsGerman)
{
    ASSERT_TRUE(AfxInstallQtGermanTranslations());
    CreateMain();
    ASSERT_TRUE(Start());
    const std::string folder = m_folder + "db";
    // Two files that match the filter, so that the pictured list is not empty.
    for (const char* name : {"/Ortsumgehung Nord.kvx", "/B 27 Ausbau.kvx"})
        std::ofstream(folder + name) << "KVX\r\n";
    CFileDialog dialog(TRUE, "kvx", "*.kvx", OFN_HIDEREADONLY, "Übergabedateien (*.kvx)|*.kvx||");
    // folder must stay alive and unchanged until DoModal() returns, because only a pointer to its
    // characters is handed over.
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    std::string accept;
    WhenShown<QFileDialog>([&](QFileDialog* shown) {
        accept = shown->labelText(QFileDialog::Accept).toStdString();
        shown->resize(640, 420);
        QApplication::processEvents();
        EXPECT_TRUE(SaveScreen(shown, "file-dialog"));
        shown->reject();
    });
    // The reject() in the callback is what ends DoModal() with IDCANCEL.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(accept, "&Öffnen");
}

} // namespace
} // namespace korvalin::test
