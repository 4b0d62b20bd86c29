/*
 * Answers file dialogs from a queue of scripts: Start installs Run as the modal hook, and each
 * dialog takes the next script in order, whichever dialog it is, since entries carry no id. The
 * script works through a FileDialogScript, which remembers the selected path until Accept hands it
 * to the dialog. Start clears the queue, so Expect comes after it; Stop reports unused scripts and
 * removes the hook.
 */
#include "tests/support/FileDialogDriver.h"

#include "platform/ui/CFileDialog.h"
#include "platform/ui/ModalHooks.h"
#include "platform/ui/native/NativeWindow.h"

#include <QFileDialog>
#include <QFileInfo>

#include <deque>

namespace {

struct FileDriverState {
    bool active = false;
    std::function<void(const CString&)> onFailure;
    std::deque<FileDialogDriver::Script> pending;
};

FileDriverState& State()
{
    static FileDriverState state;
    return state;
}

void Report(const CString& text)
{
    if (State().onFailure)
        State().onFailure(text);
}

} // namespace

CString FileDialogScript::Title() const
{
    return m_dialog->FileDialog() ? AfxFromQString(m_dialog->FileDialog()->windowTitle()) : CString();
}

CString FileDialogScript::AcceptText() const
{
    return m_dialog->FileDialog() ? AfxFromQString(m_dialog->FileDialog()->labelText(QFileDialog::Accept)) : CString();
}

void FileDialogScript::Select(const char* path)
{
    m_current = CString(path);
    m_dialog->CurrentChanged(AfxToQString(m_current));
}

void FileDialogScript::Accept()
{
    // Without a Select, the path the dialog already holds is accepted.
    QString path = AfxToQString(m_current.IsEmpty() ? m_dialog->GetPathName() : m_current);
    // A save dialog completes a name without a suffix: with default "pdf", "report" becomes
    // "report.pdf", while "report.txt" stays as it is.
    if (!m_dialog->IsOpenDialog() && m_dialog->FileDialog() && !m_dialog->FileDialog()->defaultSuffix().isEmpty() &&
        QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + m_dialog->FileDialog()->defaultSuffix();
    m_dialog->TryAccept(QStringList{path});
}

void FileDialogScript::Accept(const std::vector<CString>& paths)
{
    QStringList files;
    for (const CString& p : paths)
        files << AfxToQString(p);
    m_dialog->TryAccept(files);
}

void FileDialogScript::Cancel() { m_dialog->Cancel(); }

bool FileDialogScript::IsOpen() const { return !m_dialog->IsFinished(); }

void FileDialogDriver::Start(std::function<void(const CString&)> onFailure)
{
    State().active = true;
    State().onFailure = std::move(onFailure);
    State().pending.clear();
    AfxSetFileDialogModalHook(&FileDialogDriver::Run);
}

void FileDialogDriver::Stop()
{
    for (size_t i = 0; i < State().pending.size(); ++i)
        Report("a file dialog was expected but not shown");
    State() = FileDriverState();
    AfxSetFileDialogModalHook({});
}

bool FileDialogDriver::Active() { return State().active; }

void FileDialogDriver::Expect(Script script) { State().pending.push_back(std::move(script)); }

void FileDialogDriver::Run(CFileDialog* dialog)
{
    if (State().pending.empty()) {
        Report("a file dialog was shown without a script");
        dialog->Cancel();
        return;
    }
    // Removed before it runs, so a file dialog opened by the script finds the next entry.
    Script script = std::move(State().pending.front());
    State().pending.pop_front();
    FileDialogScript ui(dialog);
    script(ui);
    if (ui.IsOpen()) {
        Report("a file dialog is still open after its script");
        dialog->Cancel();
    }
}
