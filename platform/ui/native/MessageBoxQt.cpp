/*
 * Shows a message box as a modal QMessageBox and translates between Win32 flags and ids on one
 * side and Qt buttons and icons on the other. The flags select a button set and an icon, the
 * tables here supply labels and roles, and the clicked button is mapped back to its id. Box adds
 * the rule that a question without a cancel answer can't be dismissed.
 */
#include "platform/ui/native/MessageBoxQt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace {

struct ButtonLabel {
    int id;
    const char* text;
    QMessageBox::ButtonRole role;
};

// "&Ja" and "&Nein" underline their letter; QMessageBox then answers "J" and
// "N" pressed without Alt as well. "Abbrechen" answers Escape.
const ButtonLabel kButtonLabels[] = {
    {IDOK, "OK", QMessageBox::AcceptRole},
    {IDCANCEL, "Abbrechen", QMessageBox::RejectRole},
    {IDYES, "&Ja", QMessageBox::YesRole},
    {IDNO, "&Nein", QMessageBox::NoRole},
};

struct IconRow {
    UINT flag;
    QMessageBox::Icon icon;
};

const IconRow kIcons[] = {
    {MB_ICONERROR, QMessageBox::Critical},
    {MB_ICONQUESTION, QMessageBox::Question},
    {MB_ICONWARNING, QMessageBox::Warning},
    {MB_ICONINFORMATION, QMessageBox::Information},
};

// An id without a row in the table falls back to the OK button, whose id the box then returns.
const ButtonLabel& LabelOf(int id)
{
    for (const ButtonLabel& label : kButtonLabels) {
        if (label.id == id)
            return label;
    }
    return kButtonLabels[0];
}

QMessageBox::Icon IconOf(UINT type)
{
    // The mask removes the bits for buttons and default button: MB_YESNO with MB_ICONQUESTION is
    // 0x24 and leaves 0x20, which matches the question row.
    for (const IconRow& row : kIcons) {
        if (row.flag == (type & MB_ICONMASK))
            return row.icon;
    }
    return QMessageBox::NoIcon;
}

// A box without a cancel answer (Yes/No) ignores Escape and the close box;
// QMessageBox on its own would take "Nein" for them.
class Box : public QMessageBox {
public:
    Box(QWidget* owner, bool cancellable) : QMessageBox(owner), m_cancellable(cancellable) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The key is accepted, not passed on, so it ends here and reaches neither QMessageBox nor
        // the owner.
        if (!m_cancellable && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (!m_cancellable) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool m_cancellable;
};

// Has static storage because the installed service is used through this pointer after the install
// call has returned.
MessageBoxQt g_service;

} // namespace

int MessageBoxQt::Show(const CString& text, const CString& caption, UINT type)
{
    const MessageBoxButtons& buttons = AfxMessageBoxButtons(type);
    Box box(AfxMessageBoxOwner(), buttons.cancel != 0);
    box.setWindowTitle(QString::fromUtf8(caption.GetString()));
    // Without this Qt guesses the format, and a text with something like <b> in it could be shown
    // as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(text.GetString()));
    box.setIcon(IconOf(type));
    std::vector<std::pair<QAbstractButton*, int>> shown;
    for (int i = 0; i < buttons.count; ++i) {
        const ButtonLabel& label = LabelOf(buttons.ids[i]);
        QPushButton* button = box.addButton(QString::fromUtf8(label.text), label.role);
        shown.emplace_back(button, label.id);
        if (i == 0)
            box.setDefaultButton(button);
        // A cancel id of 0 means that the set has none; it matches no label, so no escape button
        // is set.
        if (label.id == buttons.cancel)
            box.setEscapeButton(button);
    }
    box.exec();
    for (const auto& [button, id] : shown) {
        if (button == box.clickedButton())
            return id;
    }
    // Reached when the box closed without one of the listed buttons. The answer is then the cancel
    // id or, for a set without one, the last button: IDNO for Yes/No.
    return buttons.cancel ? buttons.cancel : buttons.ids[buttons.count - 1];
}

void AfxInstallQtMessageBoxService() { AfxSetMessageBoxService(&g_service); }

// A modal dialog comes first, since a box over another window could end up behind the dialog that
// blocks it.
QWidget* AfxMessageBoxOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
            return widget;
    }
    return nullptr;
}
