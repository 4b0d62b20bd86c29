/*
 * Runs a Qt file dialog wrapped in a host window, optionally with a template panel that becomes
 * this object's own window. DoModal sets up the widget from the constructor's values and m_ofn,
 * adds the panel and then runs the dialog or an installed hook. Selection changes come in through
 * CurrentChanged and acceptance through TryAccept; both store paths that the Get functions read,
 * during the run and after it. Finish records the outcome, which DoModal returns after taking the
 * windows down.
 */
#include "platform/ui/CFileDialog.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/ModalHooks.h"
#include "platform/ui/native/NativeDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

const char* const kReplaceQuestion = "%s ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?";
const int kStandardPartMarker = 1119; // stc32: where the standard part goes

class FileDialogWidget : public QFileDialog {
public:
    FileDialogWidget(CFileDialog* owner, QWidget* parent) : QFileDialog(parent), m_owner(owner) {}
    void accept() override
    {
        if (m_owner->TryAccept(selectedFiles()))
            QFileDialog::accept();
    }

private:
    CFileDialog* m_owner;
};

// The file dialog as a window: its accept button is the child IDOK.
class AcceptButton : public NativeWindow {
public:
    explicit AcceptButton(QFileDialog* dialog) : NativeWindow(ControlClass::Button, WS_CHILD | WS_VISIBLE, 0, IDOK), m_dialog(dialog) {}
    void SetText(const CString& text) override
    {
        NativeWindow::SetText(text);
        m_dialog->setLabelText(QFileDialog::Accept, AfxStripMnemonics(text));
    }

private:
    QFileDialog* m_dialog;
};

// Gives the dialog a window with a child IDOK, so that setting that child's text relabels Qt's
// accept button.
class FileDialogHost : public NativeWindow {
public:
    explicit FileDialogHost(QFileDialog* dialog) : NativeWindow(ControlClass::Custom, WS_POPUP, 0, 0)
    {
        SetWidget(dialog);
        AddChild(std::make_unique<AcceptButton>(dialog));
    }
};

} // namespace

// Letters with two cases become a bracket pair, anything else is copied: "*.k2" gives "*.[kK]2".
QString AfxNoCaseWildcard(const QString& pattern)
{
    QString out;
    for (QChar c : pattern) {
        if (c.isLetter() && c.toLower() != c.toUpper())
            out += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR defExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent, DWORD, BOOL)
    : CDialog(0, parent), m_bOpenFileDialog(bOpenFileDialog), m_defExt(defExt), m_fileName(fileName), m_filter(filter)
{
    m_ofn.lStructSize = sizeof(OPENFILENAME);
    m_ofn.Flags = flags;
    // These point into m_filter and m_defExt, so those strings must not change while m_ofn is in
    // use. DoModal takes the filter and suffix from the members; replacing these two pointers has
    // no effect on it.
    m_ofn.lpstrFilter = m_filter.GetString();
    m_ofn.lpstrDefExt = m_defExt.GetString();
}

CFileDialog::~CFileDialog() = default;

// For "Text|*.txt;*.log|All|*.*||" the split gives six parts: the pairs at 0 and 2 become "Text
// (*.[tT][xX][tT] *.[lL][oO][gG])" and "All (*.*)", and the empty part 4 ends the loop. A last
// description without a pattern is dropped.
QStringList CFileDialog::NameFilters() const
{
    QStringList filters;
    QString wildcardName;
    if (m_fileName.FindOneOf("*?") >= 0)
        wildcardName = AfxToQString(m_fileName);
    QStringList parts = AfxToQString(m_filter).split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << AfxNoCaseWildcard(p.trimmed());
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    if (!wildcardName.isEmpty())
        filters.prepend(wildcardName + QStringLiteral(" (") + AfxNoCaseWildcard(wildcardName) + QLatin1Char(')'));
    return filters;
}

INT_PTR CFileDialog::DoModal()
{
    QWidget* owner = m_pParentWnd && m_pParentWnd->GetQWidget() ? m_pParentWnd->GetQWidget()->window()
                   : CDialog::GetActiveModal() ? CDialog::GetActiveModal()->GetQWidget()
                                               : QApplication::activeWindow();
    auto* dialog = new FileDialogWidget(this, owner);
    m_dialog = dialog;
    // The panel goes into the grid layout of Qt's own dialog, which a native one would not offer.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    // TryAccept asks the overwrite question; Qt's own would come on top of it.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog->setAcceptMode(m_bOpenFileDialog ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A save dialog takes any name. For opening, multiple selection wins over OFN_FILEMUSTEXIST,
    // and without either flag the mode is AnyFile, which allows a name that does not exist.
    dialog->setFileMode(!m_bOpenFileDialog ? QFileDialog::AnyFile
                        : (m_ofn.Flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                        : (m_ofn.Flags & OFN_FILEMUSTEXIST) ? QFileDialog::ExistingFile
                                                             : QFileDialog::AnyFile);
    m_title = CString(m_ofn.lpstrTitle);
    if (!m_title.IsEmpty())
        dialog->setWindowTitle(AfxToQString(m_title));
    if (!m_defExt.IsEmpty())
        dialog->setDefaultSuffix(AfxToQString(m_defExt));
    QStringList filters = NameFilters();
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    if (m_ofn.lpstrInitialDir)
        dialog->setDirectory(AfxToQString(CString(m_ofn.lpstrInitialDir)));
    if (!m_fileName.IsEmpty() && m_fileName.FindOneOf("*?") < 0) {
        dialog->selectFile(AfxToQString(m_fileName));
        // Lets GetPathName answer before the first selection change. A relative name is resolved
        // against the dialog's directory, so the initial directory has to be set first.
        m_current = QFileInfo(dialog->directory(), AfxToQString(m_fileName)).absoluteFilePath();
    }
    if (!m_acceptText.IsEmpty())
        dialog->setLabelText(QFileDialog::Accept, AfxStripMnemonics(m_acceptText));
    NativeWindow* host = NativeWindow::AddTopLevel(std::make_unique<FileDialogHost>(dialog));
    // Connected after selectFile, so preselecting the file doesn't call CurrentChanged.
    QObject::connect(dialog, &QFileDialog::currentChanged, host->SignalContext(),
                     [this](const QString& path) { CurrentChanged(path); });
    const DialogTemplate* panel = nullptr;
    if ((m_ofn.Flags & OFN_ENABLETEMPLATE) && m_ofn.lpTemplateName)
        panel = AfxFindDialogTemplate(int(reinterpret_cast<UINT_PTR>(m_ofn.lpTemplateName)));
    if (panel) {
        NativeWindow* window = host->AddChild(std::make_unique<NativeDialog>(*panel, dialog, panel->id));
        // The panel keeps its template's height instead of scrolling in a squeezed row.
        window->Widget()->setMinimumHeight(AfxDialogUnitsToPixelsY(panel->cy));
        if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
            grid->addWidget(window->Widget(), grid->rowCount(), 0, 1, grid->columnCount());
        if (NativeWindow* marker = window->FindChild(kStandardPartMarker))
            marker->Show(SW_HIDE);
        // Attach ties the panel to this object, so it has to come before OnInitDialog, whose
        // exchange works on the panel's controls.
        window->Attach(this);
        OnInitDialog();
    }
    // Resets the last run's outcome, so that the object can run again and old paths don't hide the
    // current file.
    m_finished = false;
    m_result = IDCANCEL;
    m_paths.clear();
    // Shown while it runs, so that its panel's controls count as visible.
    host->ModifyStyle(0, WS_VISIBLE);
    if (const FileDialogModalHook& hook = AfxFileDialogModalHook()) {
        hook(this);
    } else {
        dialog->setModal(true);
        int code = dialog->exec();
        if (!m_finished)
            Finish(code == QDialog::Accepted ? IDOK : IDCANCEL);
    }
    // A hook that returns without a decision counts as Cancel.
    if (!m_finished)
        Finish(IDCANCEL);
    // The panel's WM_DESTROY runs while GetPathName still answers.
    if (m_hWnd)
        DestroyWindow();
    NativeWindow::Destroy(host);
    m_dialog = nullptr;
    return m_result;
}

BOOL CFileDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CFileDialog::OnFileNameChange() {}

// The path is recorded in every case; the virtual handler runs only while this object has a
// window, the panel.
void CFileDialog::CurrentChanged(const QString& path)
{
    m_current = path;
    if (m_hWnd)
        OnFileNameChange();
}

bool CFileDialog::TryAccept(const QStringList& files)
{
    if (files.isEmpty())
        return false;
    // Only the first file is checked, and only when saving with OFN_OVERWRITEPROMPT; any answer
    // but Yes returns to the dialog.
    if (!m_bOpenFileDialog && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && QFileInfo::exists(files.front())) {
        CString question;
        question.Format(kReplaceQuestion, AfxFromQString(QFileInfo(files.front()).fileName()).GetString());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) != IDYES)
            return false;
    }
    m_paths = files;
    Finish(IDOK);
    return true;
}

void CFileDialog::Cancel()
{
    Finish(IDCANCEL);
    // A dialog that isn't visible needs only the recorded result; rejecting a visible one ends
    // exec().
    if (m_dialog && m_dialog->isVisible())
        m_dialog->reject();
}

void CFileDialog::Finish(int result)
{
    // Only records: the widget's own accept closes it after TryAccept.
    m_finished = true;
    m_result = result;
}

CString CFileDialog::GetPathName() const
{
    // The accepted files win. After a cancel m_paths is empty and the last current file is still
    // reported.
    QString path = !m_paths.isEmpty() ? m_paths.front() : m_current;
    return AfxFromQString(path);
}

CString CFileDialog::GetFileName() const { return AfxFromQString(QFileInfo(AfxToQString(GetPathName())).fileName()); }

CString CFileDialog::GetFileExt() const { return AfxFromQString(QFileInfo(AfxToQString(GetPathName())).suffix()); }

CString CFileDialog::GetFolderPath() const
{
    return AfxFromQString(QFileInfo(AfxToQString(GetPathName())).absolutePath());
}

POSITION CFileDialog::GetStartPosition() const
{
    // A POSITION is the file's index plus one, so that null can mean the end.
    return m_paths.isEmpty() ? nullptr : reinterpret_cast<POSITION>(intptr_t(1));
}

CString CFileDialog::GetNextPathName(POSITION& pos) const
{
    int index = int(reinterpret_cast<intptr_t>(pos)) - 1;
    if (index < 0 || index >= m_paths.size()) {
        pos = nullptr;
        return CString();
    }
    // With two files, position 1 returns file 0 and moves on to 2; position 2 returns file 1 and
    // becomes null.
    pos = index + 1 < m_paths.size() ? reinterpret_cast<POSITION>(intptr_t(index + 2)) : nullptr;
    return AfxFromQString(m_paths[index]);
}

void CFileDialog::SetControlText(int id, LPCTSTR text)
{
    if (id != IDOK)
        return;
    // Kept as well as applied, so a call before DoModal takes effect when the widget is built.
    m_acceptText = CString(text);
    if (m_dialog)
        m_dialog->setLabelText(QFileDialog::Accept, AfxStripMnemonics(m_acceptText));
}
