/*
 * Drives real message boxes through AfxMessageBox with the Qt service installed, and checks
 * buttons, icon, keys, text, owner and returned id. AfxMessageBox blocks until the box is
 * answered, so a test first schedules its action with WhenBoxShown and then makes the call. The
 * action runs inside the box's event loop, stores what it sees in the test's locals and ends the
 * box; the assertions on those locals follow once the call has returned. The fixture swaps the
 * process-wide service in and puts the previous one back.
 */
#include "platform/ui/native/MessageBoxQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <set>
#include <string>

namespace {

// Runs act on the message box once it is shown; fails when none appears, and
// when act leaves it open, closes it after a while so that the test ends.
void WhenBoxShown(std::function<void(QMessageBox*)> act)
{
    auto* timer = new QTimer;
    // Shared because the timer's handler goes on using the clock after this function has returned.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, act, clock] {
        // The cast gives null for any other modal widget, such as the dialog in the owner test, so
        // polling goes on until the message box itself is on top.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            // Stopped before act runs: act may process events for longer than the 5 ms interval,
            // and a further timeout would run it a second time. The timer is deleted later because
            // its own signal is still being handled here.
            timer->stop();
            timer->deleteLater();
            act(box);
            // Goes null if the box is destroyed within the three seconds, and the late check then
            // does nothing.
            QPointer<QMessageBox> shown(box);
            QTimer::singleShot(3000, [shown] {
                if (shown && shown->isVisible()) {
                    ADD_FAILURE() << "the message box is still open";
                    // Ends the box even where close() is refused, as a yes/no box does.
                    shown->done(0);
                }
            });
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no message box was shown";
        }
    });
    timer->start(5);
}

// The text must match exactly, including the ampersand that marks the mnemonic: "&Ja", not "Ja".
// Without a match the test fails and the caller gets null.
QAbstractButton* ButtonWithText(QMessageBox* box, const char* text)
{
    for (QAbstractButton* button : box->buttons()) {
        if (button->text() == QString::fromUtf8(text))
            return button;
    }
    ADD_FAILURE() << "no button " << text;
    return nullptr;
}

void Click(QMessageBox* box, const char* text)
{
    if (QAbstractButton* button = ButtonWithText(box, text))
        button->click();
}

// Delivers the press straight to the box before returning, whatever has the focus. The key tests
// use QTest::keyClick on the focused widget instead, to take the way of real typing.
void PressKey(QMessageBox* box, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

class MessageBoxQtTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Must be read before the install replaces it, or TearDown would have nothing to restore.
        m_previous = AfxGetMessageBoxService();
        AfxInstallQtMessageBoxService();
    }
    void TearDown() override { AfxSetMessageBoxService(m_previous); }

    IMessageBoxService* m_previous = nullptr;
};

// The texts are a set, so the order of the buttons is not compared. The clicked text must be one
// of them, ampersand included.
struct ButtonCase {
    UINT type;
    std::set<std::string> texts;
    std::string defaultText;
    const char* clicked;
    int answer;
};

class MessageBoxQtButtonTest : public MessageBoxQtTest, public testing::WithParamInterface<ButtonCase> {};

TEST_P(MessageBoxQtButtonTest, ShowsGermanButtonsAndReturnsTheClickedId)
{
    const ButtonCase& c = GetParam();
    std::set<std::string> texts;
    std::string defaultText;
    WhenBoxShown([&](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons())
            texts.insert(button->text().toStdString());
        defaultText = box->defaultButton() ? box->defaultButton()->text().toStdString() : "";
        Click(box, c.clicked);
    });
    EXPECT_EQ(AfxMessageBox("Frage", c.type), c.answer);
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(defaultText, c.defaultText);
}

INSTANTIATE_TEST_SUITE_P(Types, MessageBoxQtButtonTest,
                         testing::Values(ButtonCase{MB_OK, {"OK"}, "OK", "OK", IDOK},
                                         ButtonCase{MB_OKCANCEL, {"OK", "Abbrechen"}, "OK", "Abbrechen", IDCANCEL},
                                         ButtonCase{MB_OKCANCEL, {"OK", "Abbrechen"}, "OK", "OK", IDOK},
                                         ButtonCase{MB_YESNO, {"&Ja", "&Nein"}, "&Ja", "&Nein", IDNO},
                                         ButtonCase{MB_YESNO, {"&Ja", "&Nein"}, "&Ja", "&Ja", IDYES},
                                         ButtonCase{MB_YESNOCANCEL, {"&Ja", "&Nein", "Abbrechen"}, "&Ja", "&Nein", IDNO},
                                         ButtonCase{MB_YESNOCANCEL, {"&Ja", "&Nein", "Abbrechen"}, "&Ja", "Abbrechen",
                                                    IDCANCEL}));

TEST_F(MessageBoxQtTest, IconFollowsTheIconFlag)
{
    struct Case {
        UINT flag;
        QMessageBox::Icon icon;
    };
    for (Case c : {Case{0, QMessageBox::NoIcon}, Case{MB_ICONERROR, QMessageBox::Critical},
                   Case{MB_ICONQUESTION, QMessageBox::Question}, Case{MB_ICONWARNING, QMessageBox::Warning},
                   Case{MB_ICONINFORMATION, QMessageBox::Information}}) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        WhenBoxShown([&](QMessageBox* box) {
            icon = box->icon();
            Click(box, "OK");
        });
        // The answer is of no interest here; OK only ends the box so that the next flag can be
        // tried.
        AfxMessageBox("Hinweis", MB_OKCANCEL | c.flag);
        EXPECT_EQ(icon, c.icon) << c.flag;
    }
}

TEST_F(MessageBoxQtTest, EscapeGivesCancelOrOkAndNothingForYesNo)
{
    struct Case {
        UINT type;
        int answer;
    };
    // With OK as the only button Escape answers IDOK; where there is a cancel button it answers
    // IDCANCEL.
    for (Case c : {Case{MB_OK, IDOK}, Case{MB_OKCANCEL, IDCANCEL}, Case{MB_YESNOCANCEL, IDCANCEL}}) {
        WhenBoxShown([](QMessageBox* box) { PressKey(box, Qt::Key_Escape); });
        EXPECT_EQ(AfxMessageBox("Escape", c.type), c.answer) << c.type;
    }
    // A yes/no box has no answer that Escape could stand for, so it must ignore both the key and
    // close(). Only the click on "&Ja" ends it, hence IDYES.
    bool stillShown = false;
    WhenBoxShown([&](QMessageBox* box) {
        PressKey(box, Qt::Key_Escape);
        EXPECT_FALSE(box->close());
        // Lets a close that was merely queued take effect before the visibility is read.
        QApplication::processEvents();
        stillShown = box->isVisible();
        Click(box, "&Ja");
    });
    EXPECT_EQ(AfxMessageBox("Escape", MB_YESNO), IDYES);
    EXPECT_TRUE(stillShown);
}

// A key typed on the shown box, as a person types it: to the focused button.
struct KeyCase {
    UINT type;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int answer;
};

// Found by GoogleTest through the namespace of KeyCase, so it must stay in the same one; a failing
// case is then named by its type and key instead of raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << "type " << c.type << ", key " << QKeySequence(c.key | c.modifiers).toString().toStdString();
}

class MessageBoxQtKeyTest : public MessageBoxQtTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(MessageBoxQtKeyTest, UnderlinedLetterOrEscapeAnswers)
{
    const KeyCase& c = GetParam();
    WhenBoxShown([&](QMessageBox* box) {
        // Alt+letter is a shortcut: it needs the box to be the active window.
        box->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(box));
        // When no child has the focus, the key goes to the box itself.
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(focus, c.key, c.modifiers);
    });
    EXPECT_EQ(AfxMessageBox("Taste", c.type | MB_ICONQUESTION), c.answer);
}

// The underlined letter answers alone, with Shift or with Alt: J presses "&Ja", N presses "&Nein".
// "Abbrechen" has no underlined letter, so Escape stands for it.
INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxQtKeyTest,
                         testing::Values(KeyCase{MB_YESNO, Qt::Key_J, Qt::NoModifier, IDYES},
                                         KeyCase{MB_YESNO, Qt::Key_N, Qt::NoModifier, IDNO},
                                         KeyCase{MB_YESNO, Qt::Key_N, Qt::ShiftModifier, IDNO},
                                         KeyCase{MB_YESNO, Qt::Key_J, Qt::AltModifier, IDYES},
                                         KeyCase{MB_YESNOCANCEL, Qt::Key_J, Qt::NoModifier, IDYES},
                                         KeyCase{MB_YESNOCANCEL, Qt::Key_N, Qt::NoModifier, IDNO},
                                         KeyCase{MB_YESNOCANCEL, Qt::Key_N, Qt::AltModifier, IDNO},
                                         KeyCase{MB_YESNOCANCEL, Qt::Key_Escape, Qt::NoModifier, IDCANCEL},
                                         KeyCase{MB_OKCANCEL, Qt::Key_Escape, Qt::NoModifier, IDCANCEL}));

TEST_F(MessageBoxQtTest, LetterOfNoButtonLeavesTheBoxOpen)
{
    bool stillShown = false;
    WhenBoxShown([&](QMessageBox* box) {
        QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(focus, Qt::Key_X);
        // A begins "Abbrechen" but is not underlined there, so it must do no more than X, which
        // matches nothing.
        QTest::keyClick(focus, Qt::Key_A);
        // Gives a delayed reaction to either key time to close the box before it is checked.
        QTest::qWait(200);
        stillShown = box->isVisible();
        // Ends the box; the IDNO below also shows that neither earlier key had answered.
        QTest::keyClick(focus, Qt::Key_N);
    });
    EXPECT_EQ(AfxMessageBox("Taste", MB_YESNOCANCEL), IDNO);
    EXPECT_TRUE(stillShown);
}

// Unlike the yes/no box, one with a cancel button accepts close() and reports it as that button.
TEST_F(MessageBoxQtTest, CloseBoxGivesCancel)
{
    WhenBoxShown([](QMessageBox* box) { box->close(); });
    EXPECT_EQ(AfxMessageBox("Schließen", MB_YESNOCANCEL), IDCANCEL);
}

TEST_F(MessageBoxQtTest, EnterPressesTheFirstButton)
{
    // Return is sent to the box, not to a button, so it is the default button "&Ja" that answers.
    WhenBoxShown([](QMessageBox* box) { PressKey(box, Qt::Key_Return); });
    EXPECT_EQ(AfxMessageBox("Enter", MB_YESNOCANCEL | MB_ICONQUESTION), IDYES);
}

TEST_F(MessageBoxQtTest, TextIsPlainWithLineBreaksAndCaptionIsKorvalin)
{
    QString text, title;
    // Starts at a value other than the expected one, so the check passes only if the box was
    // really read.
    Qt::TextFormat format = Qt::AutoText;
    WhenBoxShown([&](QMessageBox* box) {
        text = box->text();
        title = box->windowTitle();
        format = box->textFormat();
        Click(box, "OK");
    });
    // The tags must come back as literal characters; as rich text they would turn the numbers bold
    // and the line break would be lost.
    AfxMessageBox("Stationen <b>12 + 345</b>\nzweite Zeile");
    EXPECT_EQ(text.toStdString(), "Stationen <b>12 + 345</b>\nzweite Zeile");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(title.toStdString(), "Korvalin");
}

TEST_F(MessageBoxQtTest, BoxIsOwnedByTheActiveModalDialog)
{
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // Shown without a loop of its own, so the test runs on; being application-modal, it is the
    // active modal widget when the box is opened.
    dialog.show();
    QWidget* owner = nullptr;
    WhenBoxShown([&](QMessageBox* box) {
        owner = box->parentWidget();
        Click(box, "OK");
    });
    AfxMessageBox("Über dem Dialog");
    EXPECT_EQ(owner, &dialog);
    dialog.hide();
}

TEST_F(MessageBoxQtTest, BoxWithoutAnyWindowHasNoOwner)
{
    bool shown = false;
    // Starts true so that a box that was never examined cannot pass as one without an owner.
    bool owned = true;
    WhenBoxShown([&](QMessageBox* box) {
        shown = true;
        owned = box->parentWidget() != nullptr;
        Click(box, "OK");
    });
    AfxMessageBox("Beim Start");
    EXPECT_TRUE(shown);
    EXPECT_FALSE(owned);
}

} // namespace
