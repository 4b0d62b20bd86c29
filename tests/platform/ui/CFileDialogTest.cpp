/*
 * Runs open and save file dialogs from a script and checks what the program gets back: paths,
 * extension, filters, panel data and the texts on screen. DoModal blocks until the dialog closes,
 * so a test first queues a lambda with FileDialogDriver::Expect; the lambda acts on the open
 * dialog, and the results are checked once DoModal returns. The fixture loads the resource script
 * and starts the driver before each test, and turns the driver's complaints into test failures.
 * PanelDialog keeps its own log, so the order of its notifications can be compared as a whole.
 */
#include "platform/ui/CFileDialog.h"

#include "platform/ui/CDataExchange.h"
#include "tests/support/FileDialogDriver.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/fixtures/rc/resource.h"
#include "tests/support/MessageBoxQueue.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace korvalin::test {
namespace {

// Pairs of label and pattern divided by '|' and closed by '||': here two filters, *.kvx and *.*.
const char* const kFilter = "Übergabedateien (*.kvx)|*.kvx|Alle Dateien (*.*)|*.*||";

// An import dialog with a panel from template IDD_SECOND.
class PanelDialog : public CFileDialog {
public:
    PanelDialog() : CFileDialog(TRUE, "kvx", "*.kvx", OFN_HIDEREADONLY | OFN_ENABLETEMPLATE, kFilter)
    {
        // Set in the constructor, so that it is in place before DoModal builds the dialog;
        // OFN_ENABLETEMPLATE in the flags makes this field count.
        m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_SECOND);
    }
    std::vector<std::string> log;
    CString m_name = "Vorschau";

    BOOL OnInitDialog() override
    {
        CFileDialog::OnInitDialog();
        // The accept button belongs to the parent window, not to the panel, so its text is set
        // through GetParent().
        GetParent()->SetDlgItemText(IDOK, "Importieren");
        return TRUE;
    }
    // Logs the name as GetFileName() reports it during the call, so the tests also prove that it
    // is already the new one here.
    void OnFileNameChange() override { log.push_back("change " + std::string(GetFileName().GetString())); }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_name); }
    void OnDestroy()
    {
        // The name is read before the base class handles the destruction; the cancel test needs it
        // to be known still at this point.
        log.push_back("destroy " + std::string(GetFileName().GetString()));
        CFileDialog::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PanelDialog, CFileDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class CFileDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so Stop() can be
        // called without a Start().
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
        ASSERT_TRUE(m_dir.isValid());
        FileDialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    }
    void TearDown() override { FileDialogDriver::Stop(); }
    // Only forms a path inside the temporary directory; no file is created.
    std::string Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)).toStdString(); }

    QTemporaryDir m_dir;
};

TEST_F(CFileDialogTest, PanelIsBuiltFromItsTemplateAndFollowsTheSelection)
{
    PanelDialog dialog;
    // The upper-case extension shows that the name comes back as written: the log below expects
    // "a.KVX".
    std::string a = Path("a.KVX");
    std::string b = Path("b.kvx");
    // Capturing by reference works because the lambda runs inside DoModal, while these locals are
    // still alive.
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        EXPECT_EQ(ui.AcceptText(), "Importieren");
        CString shown;
        // Reading the control itself proves that the data exchange had filled the panel before the
        // script began.
        dialog.GetDlgItemText(IDC_NAME, shown);
        EXPECT_EQ(shown, "Vorschau");
        ui.Select(a.c_str());
        ui.Select(b.c_str());
        EXPECT_EQ(dialog.GetPathName(), b.c_str());
        ui.Accept();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), b.c_str());
    EXPECT_EQ(dialog.GetFileExt(), "kvx");
    // Comparing the whole log also rules out extra entries: one change for each selection, none
    // for accepting.
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"change a.KVX", "change b.kvx", "destroy b.kvx"}));
}

TEST_F(CFileDialogTest, CancelStillDestroysThePanelWithTheNameKnown)
{
    PanelDialog dialog;
    std::string a = Path("a.kvx");
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        ui.Select(a.c_str());
        ui.Cancel();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The destruction must be the last entry, and cancelling must not have cleared the name by
    // then.
    EXPECT_EQ(dialog.log.back(), "destroy a.kvx");
}

TEST_F(CFileDialogTest, FiltersMatchWindowsWildcardsWithoutRegardToCase)
{
    CFileDialog dialog(TRUE, nullptr, "*.mit", OFN_HIDEREADONLY, "Messdateien (*.mit)|*.mit;*kvx||");
    QStringList filters = dialog.NameFilters();
    // The list holds one pair, but the initial name "*.mit" becomes a filter of its own in front
    // of it, which makes two.
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0], QStringLiteral("*.mit (*.[mM][iI][tT])"));
    // Each letter turns into a class of both cases, so "m" gives [mM], and the ';' between
    // patterns becomes the space that Qt expects. "*kvx" has no dot and gets none.
    EXPECT_EQ(filters[1], QStringLiteral("Messdateien (*.mit) (*.[mM][iI][tT] *[kK][vV][xX])"));
    QRegularExpression re(QRegularExpression::wildcardToRegularExpression(AfxNoCaseWildcard("*kvx")));
    // "akvx" must match too, since the pattern asks only for the ending and not for a dot.
    for (const char* name : {"a.KVX", "akvx", "x.Kvx"})
        EXPECT_TRUE(re.match(QString::fromUtf8(name)).hasMatch()) << name;
    EXPECT_FALSE(re.match(QStringLiteral("a.kvy")).hasMatch());
}

TEST_F(CFileDialogTest, SaveAsksBeforeReplacingAndAppendsTheDefaultExtension)
{
    std::string existing = Path("export.kvx");
    QFile file(QString::fromStdString(existing));
    // An empty file is enough: the prompt depends on its existence, not on its content.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CFileDialog dialog(FALSE, "kvx", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    dialog.m_ofn.lpstrTitle = "Projekt exportieren";
    dialog.SetControlText(IDOK, "Exportieren");
    // The text names export.kvx although the script enters "export", so the extension has to be
    // appended before the check for an existing file.
    ExpectMessageBox("export.kvx ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?", IDNO);
    std::string typed = Path("export");
    std::string other = Path("neu");
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        EXPECT_EQ(ui.Title(), "Projekt exportieren");
        EXPECT_EQ(ui.AcceptText(), "Exportieren");
        ui.Select(typed.c_str());
        ui.Accept();
        // Answering No leads back to the open dialog, so the second name is entered in the same
        // run. No neu.kvx exists, hence a single expected message box.
        EXPECT_TRUE(ui.IsOpen());
        ui.Select(other.c_str());
        ui.Accept();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), (other + ".kvx").c_str());
}

TEST_F(CFileDialogTest, MultiSelectionGivesEveryPath)
{
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_ALLOWMULTISELECT, kFilter);
    std::vector<CString> chosen;
    // Together 300 full paths are far longer than the 260 characters of a classic path buffer, so
    // a result cut to such a length would show up as missing entries.
    for (int i = 0; i < 300; ++i)
        chosen.emplace_back(CString(Path(("m" + std::to_string(i) + ".mit").c_str())));
    FileDialogDriver::Expect([&](FileDialogScript& ui) { ui.Accept(chosen); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<CString> got;
    // GetNextPathName moves pos on and leaves it null after the last path, which ends the loop;
    // the header therefore has no step of its own.
    for (POSITION pos = dialog.GetStartPosition(); pos;)
        got.push_back(dialog.GetNextPathName(pos));
    EXPECT_EQ(got, chosen);
}

// The standard part's texts a person reads: button and field labels and the
// tool buttons' tips.
std::set<std::string> ShownTexts(QFileDialog* dialog)
{
    std::set<std::string> texts;
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        // isVisibleTo asks whether the button would show along with the dialog, so buttons hidden
        // within it are left out.
        if (!button->isVisibleTo(dialog))
            continue;
        if (!button->text().isEmpty())
            texts.insert(button->text().toStdString());
        if (!button->toolTip().isEmpty())
            texts.insert(button->toolTip().toStdString());
    }
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisibleTo(dialog) && !label->text().isEmpty())
            texts.insert(label->text().toStdString());
    }
    return texts;
}

TEST_F(CFileDialogTest, StandardPartSpeaksGerman)
{
    // Must come before the dialogs are built, as their widgets take their texts when they are
    // created.
    ASSERT_TRUE(AfxInstallQtGermanTranslations());
    struct Case {
        BOOL open;
        const char* title;
        // Holds the '&' of the keyboard shortcut, because text() returns it as part of the label.
        const char* accept;
    };
    for (Case c : {Case{TRUE, "Öffnen", "&Öffnen"}, Case{FALSE, "Speichern unter", "S&peichern"}}) {
        CFileDialog dialog(c.open, "kvx", nullptr, OFN_HIDEREADONLY, kFilter);
        // Collected while the dialog's widgets exist, and checked only after DoModal.
        std::set<std::string> texts;
        std::string title;
        FileDialogDriver::Expect([&](FileDialogScript& ui) {
            texts = ShownTexts(ui.Dialog()->FileDialog());
            title = ui.Title().GetString();
            ui.Cancel();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(title, c.title);
        for (const char* german : {c.accept, "Abbrechen", "Suchen in:", "Datei&name:", "Dateien des Typs:", "Zurück",
                                   "Vorwärts", "Übergeordnetes Verzeichnis", "Neuen Ordner erstellen", "Liste",
                                   "Details"})
            EXPECT_TRUE(texts.count(german)) << c.title << ": " << german;
        // Finding the German texts does not rule out an English one beside them, so these are
        // checked for absence.
        for (const char* english : {"&Open", "&Save", "Cancel", "Look in:", "File &name:", "Back", "Detail View"})
            EXPECT_FALSE(texts.count(english)) << c.title << ": " << english;
    }
}

} // namespace
} // namespace korvalin::test
