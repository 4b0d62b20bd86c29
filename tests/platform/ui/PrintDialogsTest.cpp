// The Qt print dialogs as a person sees them: German, and the print setup
// chooses a printer with "OK" rather than "Drucken".
#include "platform/ui/PrintDialogs.h"

#include "platform/ui/QtTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace {

// Rejects the modal dialogs open now, innermost first (a question the print
// dialog asked of its own, then the print dialog).
void RejectOpenDialogs()
{
    for (int i = 0; i < 5; ++i) {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        modal->reject();
    }
}

// Runs act on the print dialog once it is shown; a dialog act leaves open is
// rejected after a while with a failure, so that the test ends.
void WhenPrintDialogShown(std::function<void(QPrintDialog*)> act)
{
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, waited] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
            QPointer<QPrintDialog> shown(dialog);
            QTimer::singleShot(3000, [shown] {
                if (shown && shown->isVisible()) {
                    ADD_FAILURE() << "the print dialog is still open";
                    RejectOpenDialogs();
                }
            });
        } else if (++*waited > 1000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no print dialog was shown";
        }
    });
    timer->start(5);
}

std::set<std::string> VisibleButtonTexts(QWidget* dialog)
{
    std::set<std::string> texts;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isVisible())
            texts.insert(button->text().toStdString());
    }
    return texts;
}

QAbstractButton* ButtonOfRole(QWidget* dialog, QDialogButtonBox::ButtonRole role)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    if (!box)
        return nullptr;
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == role)
            return button;
    }
    return nullptr;
}

class PrintDialogsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AfxInstallQtGermanTranslations()); }

    QPrinter m_printer;
};

TEST_F(PrintDialogsTest, SetupIsGermanAndAcceptsWithOkNotPrint)
{
    std::string title;
    std::set<std::string> texts;
    std::string accept;
    WhenPrintDialogShown([&](QPrintDialog* dialog) {
        title = dialog->windowTitle().toStdString();
        texts = VisibleButtonTexts(dialog);
        if (QAbstractButton* button = ButtonOfRole(dialog, QDialogButtonBox::AcceptRole))
            accept = button->text().toStdString();
        dialog->reject();
    });
    EXPECT_FALSE(AfxPrintDialogs().Setup(nullptr, m_printer));
    EXPECT_EQ(title, "Druckereinrichtung");
    EXPECT_EQ(accept, "OK");
    EXPECT_TRUE(texts.count("Abbrechen"));
    EXPECT_TRUE(texts.count("&Eigenschaften"));
    for (const char* english : {"&Print", "Print", "Cancel", "&Properties", "&Options >>"})
        EXPECT_FALSE(texts.count(english)) << english;
    EXPECT_FALSE(texts.count("&Drucken"));
    EXPECT_FALSE(texts.count("Drucken"));
}

TEST_F(PrintDialogsTest, SetupAnswersItsOkAndKeepsThePrinter)
{
    // Without a printer on the test machine the only one is the PDF file.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString output = folder.filePath(QStringLiteral("seite.pdf"));
    m_printer.setOutputFileName(output);
    WhenPrintDialogShown([](QPrintDialog* dialog) {
        if (QAbstractButton* button = ButtonOfRole(dialog, QDialogButtonBox::AcceptRole))
            button->click();
    });
    EXPECT_TRUE(AfxPrintDialogs().Setup(nullptr, m_printer));
    EXPECT_EQ(m_printer.outputFileName(), output);
}

TEST_F(PrintDialogsTest, PrintDialogAcceptsWithDrucken)
{
    std::string title;
    std::string accept;
    WhenPrintDialogShown([&](QPrintDialog* dialog) {
        title = dialog->windowTitle().toStdString();
        if (QAbstractButton* button = ButtonOfRole(dialog, QDialogButtonBox::AcceptRole))
            accept = button->text().toStdString();
        dialog->reject();
    });
    UINT from = 0;
    UINT to = 0;
    EXPECT_FALSE(AfxPrintDialogs().Print(nullptr, m_printer, 1, 3, from, to));
    EXPECT_EQ(title, "Drucken");
    EXPECT_EQ(accept, "&Drucken");
}

} // namespace
