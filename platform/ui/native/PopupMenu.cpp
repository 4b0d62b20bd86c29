/*
 * Lets a letter or digit choose a menu item directly when exactly one usable item carries it as
 * mnemonic. Other keys, and letters with no match or several, go to QMenu unchanged.
 */
#include "platform/ui/native/PopupMenu.h"

#include <QAction>
#include <QKeyEvent>

namespace {

// The letter after a single "&" in text, upper case; null when there is none.
QChar MnemonicOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            return text[i + 1].toUpper();
        // Skips the second "&" of a pair; otherwise "a&&b" would yield B.
        ++i;
    }
    return QChar();
}

} // namespace

void PopupMenu::keyPressEvent(QKeyEvent* event)
{
    // Digits from the number pad count as plain digits.
    Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    bool letter = event->text().size() == 1 && event->text()[0].isLetterOrNumber() &&
                  (modifiers == Qt::NoModifier || modifiers == Qt::AltModifier || modifiers == Qt::ShiftModifier);
    if (letter) {
        QChar key = event->text()[0].toUpper();
        QAction* enabled = nullptr;
        int count = 0;
        for (QAction* action : actions()) {
            // Items that cannot be chosen are left out of the count, so they cannot make a letter
            // ambiguous.
            if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
                continue;
            if (MnemonicOf(action->text()) != key)
                continue;
            enabled = action;
            ++count;
        }
        if (count == 1) {
            // Chosen as Enter on the highlighted item chooses it: Qt's own activation.
            setActiveAction(enabled);
            // Goes straight to the base class, so this override is not entered again.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QMenu::keyPressEvent(&enter);
            event->accept();
            return;
        }
    }
    QMenu::keyPressEvent(event);
}
