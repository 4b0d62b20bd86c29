/*
 * Puts a QLineEdit or, with ES_MULTILINE, a QPlainTextEdit behind the Win32 edit control
 * interface. The constructor sets either m_line or m_box, and the other methods branch on which
 * one it is. Accepts holds the ES_NUMBER and length rules, which the line's validator and the
 * box's key handler consult. The box keeps bare line feeds inside, and Text and SetText convert
 * them to and from CR LF. Edits and focus changes reach the parent as EN_ notifications.
 */
#include "platform/ui/native/NativeEdit.h"

#include "platform/core/MessageBox.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QValidator>

namespace {

// Counts a surrogate pair once by skipping its second half, so an emoji of two QChars takes one
// place of the limit.
int CodePoints(const QString& s)
{
    int n = 0;
    for (int i = 0; i < s.size(); ++i) {
        if (!s[i].isLowSurrogate())
            ++n;
    }
    return n;
}

// Gives a count, not a yes or no, so that Accepts can tell a newly added letter from one that was
// there before.
int NonDigits(const QString& s)
{
    int n = 0;
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            ++n;
    }
    return n;
}

class LineValidator : public QValidator {
public:
    LineValidator(NativeEdit* owner, QLineEdit* line) : QValidator(line), m_owner(owner), m_line(line) {}
    State validate(QString& input, int&) const override
    {
        return m_owner->Accepts(m_line->text(), input) ? Acceptable : Invalid;
    }

private:
    NativeEdit* m_owner;
    QLineEdit* m_line;
};

class EditLine : public QLineEdit {
public:
    EditLine(NativeEdit* owner, QWidget* parent) : QLineEdit(parent), m_owner(owner) {}

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        m_owner->FocusIn(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QLineEdit::focusOutEvent(e);
        m_owner->FocusOut(e);
    }

private:
    NativeEdit* m_owner;
};

class EditBox : public QPlainTextEdit {
public:
    EditBox(NativeEdit* owner, QWidget* parent) : QPlainTextEdit(parent), m_owner(owner) {}

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusInEvent(e);
        m_owner->FocusIn(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QPlainTextEdit::focusOutEvent(e);
        m_owner->FocusOut(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        QString before = toPlainText();
        QString typed = e->text();
        // Enter, Backspace and the cursor keys carry no printable text and go straight to the base
        // class, without a check.
        if (!typed.isEmpty() && typed[0].isPrint()) {
            QTextCursor c = textCursor();
            QString after = before;
            // Builds the text as it would be after the key, with the selection replaced. At a
            // limit of 3, typing "x" over the "b" of "abc" gives "axc" and passes; without a
            // selection it would give 4 characters and the key is dropped.
            after.replace(c.selectionStart(), c.selectionEnd() - c.selectionStart(), typed);
            if (!m_owner->Accepts(before, after)) {
                e->accept();
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(e);
    }
    void insertFromMimeData(const QMimeData* source) override
    {
        if (m_owner->Limit() <= 0 || !source->hasText()) {
            QPlainTextEdit::insertFromMimeData(source);
            return;
        }
        QTextCursor c = textCursor();
        // The selection is about to be replaced, so its length counts as free. With a limit of 10,
        // 8 characters and 3 of them selected, room is 10 - (8 - 3) = 5, and "abcdefg" is cut to
        // "abcde". Room can be negative, because SetText does not apply the limit.
        int room = m_owner->Limit() - (CodePoints(toPlainText()) - (c.selectionEnd() - c.selectionStart()));
        QString text = source->text();
        if (room < CodePoints(text))
            text = text.left(room < 0 ? 0 : room);
        insertPlainText(text);
    }

private:
    NativeEdit* m_owner;
};

} // namespace

NativeEdit::NativeEdit(DWORD style, DWORD exStyle, int id, QWidget* parent)
    : NativeWindow(ControlClass::Edit, style, exStyle, id)
{
    if (style & ES_MULTILINE) {
        auto* box = new EditBox(this, parent);
        box->setTabChangesFocus(true);
        box->setLineWrapMode((style & (ES_AUTOHSCROLL | WS_HSCROLL)) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        box->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        box->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // Unlike QLineEdit::textEdited, textChanged also fires for changes made by the program;
        // m_settingText filters out those of SetText.
        QObject::connect(box, &QPlainTextEdit::textChanged, SignalContext(), [this] {
            if (!m_settingText)
                UserChanged();
        });
        m_box = box;
        SetWidget(box);
    } else {
        auto* line = new EditLine(this, parent);
        line->setValidator(new LineValidator(this, line));
        if (style & ES_RIGHT)
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if (style & ES_CENTER)
            line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        if (style & ES_PASSWORD)
            line->setEchoMode(QLineEdit::Password);
        line->setFrame((style & WS_BORDER) || (exStyle & WS_EX_CLIENTEDGE));
        QObject::connect(line, &QLineEdit::textEdited, SignalContext(), [this] { UserChanged(); });
        m_line = line;
        SetWidget(line);
    }
    Widget()->setFocusPolicy(Qt::StrongFocus);
    SetReadOnly(style & ES_READONLY);
}

void NativeEdit::SetReadOnly(bool readOnly)
{
    if (m_line)
        m_line->setReadOnly(readOnly);
    else
        m_box->setReadOnly(readOnly);
}

// Both rules look at the change, not just at the result, so text set by the program that already
// breaks them can still be edited. At a limit of 5, going from 8 characters to 7 is accepted;
// under ES_NUMBER "a1" may become "a12" but not "a1b". A limit of 0 or less means none.
bool NativeEdit::Accepts(const QString& before, const QString& after) const
{
    if ((Style() & ES_NUMBER) && NonDigits(after) > NonDigits(before))
        return false;
    int length = CodePoints(after);
    return m_limit <= 0 || length <= m_limit || length < CodePoints(before);
}

CString NativeEdit::Text() const
{
    if (m_line)
        return AfxFromQString(m_line->text());
    QString text = m_box->toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return AfxFromQString(text);
}

void NativeEdit::SetText(const CString& text)
{
    NativeWindow::SetText(text);
    if (m_line) {
        m_line->setText(AfxToQString(text));
        m_line->setCursorPosition(0);
        // setText does not emit textEdited, so the notification is sent by hand. The multiline
        // branch sends none, as in Windows, where WM_SETTEXT on a multiline edit gives no
        // EN_CHANGE.
        NotifyParent(EN_CHANGE);
        return;
    }
    QString plain = AfxToQString(text);
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_settingText = true;
    m_box->setPlainText(plain);
    m_settingText = false;
}

void NativeEdit::SelectAllText()
{
    if (m_line)
        m_line->selectAll();
    else
        m_box->selectAll();
}

void NativeEdit::UserChanged() { NotifyParent(EN_CHANGE); }

void NativeEdit::FocusIn(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        NotifyParent(EN_SETFOCUS);
}

void NativeEdit::FocusOut(QFocusEvent* event)
{
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason)
        return;
    // A serial that differs after EN_KILLFOCUS means that a message box came up in the parent's
    // handler. If a mouse click took the focus, that click has yet to reach the widget under the
    // mouse, hence the call to swallow it.
    UINT boxes = AfxMessageBoxSerial();
    NotifyParent(EN_KILLFOCUS);
    if (event->reason() == Qt::MouseFocusReason && AfxMessageBoxSerial() != boxes)
        AfxSwallowNextClick();
}

LRESULT NativeEdit::Message(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case EM_LIMITTEXT:
        m_limit = int(wParam);
        return 0;
    case EM_GETLIMITTEXT:
        return m_limit > 0 ? m_limit : 0x7FFFFFFE;
    case EM_SETREADONLY:
        ModifyStyle(wParam ? 0 : ES_READONLY, wParam ? ES_READONLY : 0);
        SetReadOnly(wParam != 0);
        return TRUE;
    case EM_SETSEL: {
        int start = int(wParam);
        int end = int(lParam);
        if (m_line) {
            int length = m_line->text().size();
            if (start < 0) {
                m_line->deselect();
                return 0;
            }
            // A negative end means up to the end of the text, so 0 and -1 select everything. Qt
            // wants a length here: 2 and 5 become setSelection(2, 3).
            if (end < 0 || end > length)
                end = length;
            m_line->setSelection(start, end - start);
        } else {
            QTextCursor c = m_box->textCursor();
            int length = m_box->toPlainText().size();
            if (start < 0) {
                c.clearSelection();
            } else {
                // Both positions are clamped because QTextCursor refuses one outside the document
                // and stays where it was. The first call sets the anchor, the second extends the
                // selection from it.
                c.setPosition(start > length ? length : start);
                c.setPosition(end < 0 || end > length ? length : end, QTextCursor::KeepAnchor);
            }
            m_box->setTextCursor(c);
        }
        return 0;
    }
    case EM_GETSEL: {
        int start = 0;
        int end = 0;
        if (m_line) {
            start = m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
            end = m_line->hasSelectedText() ? m_line->selectionEnd() : start;
        } else {
            QTextCursor c = m_box->textCursor();
            start = c.selectionStart();
            end = c.selectionEnd();
        }
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = DWORD(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = DWORD(end);
        // The packed result has 16 bits for each position; larger ones are complete only in the
        // DWORDs above. In the box a line break counts as one position here, though Text() returns
        // two characters for it.
        return LRESULT(MAKELONG(unsigned(start), unsigned(end)));
    }
    case EM_REPLACESEL: {
        QString text = AfxToQString(CString(reinterpret_cast<const char*>(lParam)));
        if (m_line) {
            m_line->insert(text);
            NotifyParent(EN_CHANGE);
        } else {
            // The textChanged connection reports this change, as m_settingText is false here.
            m_box->insertPlainText(text.replace(QLatin1String("\r\n"), QLatin1String("\n")));
        }
        return 0;
    }
    case EM_GETLINECOUNT:
        // Counts the lines separated by line breaks: an empty box has 1, and rows made by wrapping
        // add nothing.
        return m_line ? 1 : m_box->document()->blockCount();
    default:
        return NativeWindow::Message(msg, wParam, lParam);
    }
}
