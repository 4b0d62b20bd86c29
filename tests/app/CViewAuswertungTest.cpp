/*
 * Drives the thickness evaluation through the frame's menus, toolbar and keys, and follows its
 * results onto the screen page, into previews, printed PDF pages, the clipboard and text files.
 * The tests start in the evaluation view on the measurements of two seeded sheets. Scripts for
 * dialogs, file dialogs and message boxes are queued before the menu choice that opens them,
 * because that call waits for their answers. Several tests watch the report mode, which a preview
 * or print run changes and has to set back to the evaluation afterwards.
 */
#include "tests/app/EvaluationFixture.h"

#include "tests/support/DialogDriver.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileDialogDriver.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/Screens.h"
#include "tests/support/UserPath.h"

#include "platform/gdi/CRecordingDC.h"
#include "platform/ui/print/CPreviewView.h"
#include "data/records/CAbrBereich.h"

#include "res/resource.h"
#include "platform/core/Codec1252.h"

#include <QAction>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <fstream>
#include <sstream>

namespace korvalin::test {
namespace {

using userpath::ChooseMenu;
using userpath::FindMenuItem;
using userpath::TypeKey;

// Opened in binary mode, so line ends and Windows-1252 bytes arrive as written. A file that cannot
// be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the menu item shows a check after its popup was opened.
bool Checked(QWidget* frame, std::initializer_list<const char*> path, CMainFrame* main)
{
    // A path that is not found also counts as unchecked.
    QAction* item = FindMenuItem(frame, path);
    if (!item)
        return false;
    // The check marks are refreshed when a popup opens, so that update is run here before the
    // state is read.
    if (auto* popup = qobject_cast<QMenu*>(item->parent()))
        main->UpdateMenuItems(popup);
    return item->isChecked();
}

class CViewAuswertungTest : public EvaluationTest {};

TEST_F(CViewAuswertungTest, AnsichtMenuOpensTheWholeRangeAndHauptmenueReturns)
{
    StartInEvaluation();
    CViewAuswertung* view = Evaluation();
    // Mode 3 is the evaluation and mode 1 the selection view.
    EXPECT_EQ(Frame()->GetViewMode(), 3);
    const CAuswertung& evaluation = view->GetAuswertung();
    // Four points from one sheet and two from the other.
    ASSERT_EQ(evaluation.GetZeilenCount(), 6);
    EXPECT_EQ(evaluation.ErsteZeile, 0);
    EXPECT_EQ(evaluation.LetzteZeile, 5);
    // The page has 35 lines besides the rows, so 6 rows give 41; further down, 7 give 42 and 3
    // give 38.
    EXPECT_EQ(view->GetZeilen(), 41);
    // A line is 43 units of 0.1 mm. In MM_LOMETRIC the y axis points up, so the page extends
    // downwards to -1763, while the scroll size below has the same height as a positive number.
    EXPECT_EQ(view->GetSeite(), CRect(0, 0, 1850, -43 * 41));
    EXPECT_EQ(view->GetTotalSize(), CSize(1860, 43 * 41));
    EXPECT_EQ(view->GetMapMode(), MM_LOMETRIC);
    EXPECT_TRUE(Checked(Frame()->GetQWidget(), {"Bereichsauswahl", "Gesamter Bereich"}, Frame()));

    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Ansicht", "Hauptmenü"}));
    EXPECT_EQ(Frame()->GetViewMode(), 1);

    // The next activation recomputes from the database over the whole range.
    AddMeasurement(m_ids.sheetB, 7, 0.2f, "li", 4.0f);
    // Narrowed on purpose, so the test can see that the next activation puts the full range back.
    view->GetAuswertung().SetRange(1, 2);
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Ansicht", "Auswertung der Dickenmessung"}));
    // The pointer from before the switch is used again: the same view object serves both
    // activations.
    EXPECT_EQ(view->GetAuswertung().GetZeilenCount(), 7);
    EXPECT_EQ(view->GetAuswertung().ErsteZeile, 0);
    EXPECT_EQ(view->GetAuswertung().LetzteZeile, 6);
    EXPECT_EQ(view->GetZeilen(), 42);
}

TEST_F(CViewAuswertungTest, ToolbarButtonAndCloseBoxLeaveTheEvaluation)
{
    StartInEvaluation();
    // The toolbar follows the update handlers when the program is idle.
    QTest::qWait(300);
    QToolButton* button = userpath::FindToolButton(Frame()->GetQWidget(), "Auswertung anzeigen");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isChecked());
    // The same button leads in and out, depending on the view that is open.
    ASSERT_TRUE(userpath::ClickToolButton(Frame()->GetQWidget(), "Auswertung anzeigen"));
    EXPECT_EQ(Frame()->GetViewMode(), 1);
    QTest::qWait(300);
    EXPECT_FALSE(button->isChecked());
    ASSERT_TRUE(userpath::ClickToolButton(Frame()->GetQWidget(), "Auswertung anzeigen"));
    EXPECT_EQ(Frame()->GetViewMode(), 3);
    // Closing the frame from the evaluation only goes back to the selection view; the window
    // itself survives.
    userpath::CloseWindow(Frame()->GetQWidget());
    Settle();
    ASSERT_NE(Frame(), nullptr);
    EXPECT_EQ(Frame()->GetViewMode(), 1);
}

TEST_F(CViewAuswertungTest, BillingAreaNarrowsTheRangeAndGesamterBereichWidensItAgain)
{
    StartInEvaluation();
    CAbrBereich area;
    area.AbrBer_ID = -1;
    area.Bauleistung_ID = m_ids.work;
    // Point numbers count from 1 and row indexes from 0, so points 2 to 4 select rows 1 to 3.
    area.LfdNr_von = 2;
    area.LfdNr_bis = 4;
    area.Station_Anfang = 0.0f;
    area.Station_Ende = 0.05f;
    ASSERT_TRUE(Db()->AddAbrBereich(area));
    QWidget* frame = Frame()->GetQWidget();
    DialogDriver::Expect(IDD_ABRBEREICHE, [](DialogScript& ui) {
        ui.ClickRow(IDC_AB_BEREICH_LISTE, 0);
        ui.Click(IDOK);
    });
    ASSERT_TRUE(ChooseMenu(frame, {"Bereichsauswahl", "Auswahl eines Abrechnungsbereichs..."}));
    CViewAuswertung* view = Evaluation();
    // A reference, so the checks after the second menu choice see the widened range without
    // fetching it again.
    const CAuswertung& evaluation = view->GetAuswertung();
    EXPECT_EQ(evaluation.ErsteZeile, 1);
    EXPECT_EQ(evaluation.LetzteZeile, 3);
    EXPECT_EQ(view->GetZeilen(), 38);
    EXPECT_EQ(view->GetTotalSize(), CSize(1860, 43 * 38));
    EXPECT_TRUE(Checked(frame, {"Bereichsauswahl", "Auswahl eines Abrechnungsbereichs..."}, Frame()));
    EXPECT_FALSE(Checked(frame, {"Bereichsauswahl", "Gesamter Bereich"}, Frame()));

    ASSERT_TRUE(ChooseMenu(frame, {"Bereichsauswahl", "Gesamter Bereich"}));
    EXPECT_EQ(evaluation.AbrBer_ID, -1);
    EXPECT_EQ(evaluation.ErsteZeile, 0);
    EXPECT_EQ(evaluation.LetzteZeile, 5);
    EXPECT_EQ(view->GetZeilen(), 41);
    EXPECT_TRUE(Checked(frame, {"Bereichsauswahl", "Gesamter Bereich"}, Frame()));
    EXPECT_FALSE(Checked(frame, {"Bereichsauswahl", "Auswahl eines Abrechnungsbereichs..."}, Frame()));
}

TEST_F(CViewAuswertungTest, RemarkFromTheEinfuegenMenuGoesIntoTheExport)
{
    StartInEvaluation();
    DialogDriver::Expect(IDD_BEMERKUNGEN, [](DialogScript& ui) {
        ui.Choose(IDC_BEM_MESSPUNKT, 1);
        // The semicolon is the separator of the text file form. The clipboard separates with tabs,
        // so the remark must come through whole, with a tab on either side.
        ui.Enter(IDC_BEM_TEXT, "Riss; 2 m");
        ui.Click(IDOK);
    });
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Einfügen", "Bemerkungen"}));
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Extras", "Daten in die Zwischenablage Kopieren"}));
    const QString text = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(text.contains(QStringLiteral("\tRiss; 2 m\t"))) << text.toStdString();
}

TEST_F(CViewAuswertungTest, AltPlusAndMinusStepTheMarkingOnlyWhileItIsOn)
{
    StartInEvaluation();
    QWidget* frame = Frame()->GetQWidget();
    TypeKey(frame, Qt::Key_Plus, Qt::AltModifier);
    TypeKey(frame, Qt::Key_Minus, Qt::AltModifier);
    // While marking is off the keys leave the stored limit alone.
    EXPECT_EQ(Db()->m_nMarkierung, 200);
    EXPECT_FALSE(Checked(frame, {"Extras", "Problemwerte farblich markieren"}, Frame()));

    ASSERT_TRUE(ChooseMenu(frame, {"Extras", "Problemwerte farblich markieren"}));
    EXPECT_TRUE(Db()->m_bProblemwerte);
    EXPECT_TRUE(Checked(frame, {"Extras", "Problemwerte farblich markieren"}, Frame()));
    TypeKey(frame, Qt::Key_Plus, Qt::AltModifier);
    // Plus lowers the limit by 10, so more values are marked.
    EXPECT_EQ(Db()->m_nMarkierung, 190);
    for (int i = 0; i < 20; ++i)
        TypeKey(frame, Qt::Key_Plus, Qt::AltModifier);
    // Twenty more steps would lead from 190 to -10; the limit stops at 50.
    EXPECT_EQ(Db()->m_nMarkierung, 50);
    for (int i = 0; i < 30; ++i)
        TypeKey(frame, Qt::Key_Minus, Qt::AltModifier);
    // Thirty steps up from 50 would give 350; the limit stops at 250.
    EXPECT_EQ(Db()->m_nMarkierung, 250);

    // Alt+Shift+F switches the marking off, and the limit keeps its last value.
    TypeKey(frame, Qt::Key_F, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_FALSE(Db()->m_bProblemwerte);
    TypeKey(frame, Qt::Key_Plus, Qt::AltModifier);
    EXPECT_EQ(Db()->m_nMarkierung, 250);
}

TEST_F(CViewAuswertungTest, SignatureOptionsChangeOnlyTheGatewaysCopyOfTheDefaults)
{
    StartInEvaluation();
    QWidget* frame = Frame()->GetQWidget();
    ASSERT_FALSE(Db()->m_Standard.Ausw_AN);
    ASSERT_FALSE(Db()->m_Standard.Ausw_AG);
    ASSERT_TRUE(ChooseMenu(frame, {"Extras", "Ausdruck ohne Aufgestellt AN"}));
    EXPECT_TRUE(Db()->m_Standard.Ausw_AN);
    EXPECT_TRUE(Checked(frame, {"Extras", "Ausdruck ohne Aufgestellt AN"}, Frame()));
    EXPECT_FALSE(Checked(frame, {"Extras", "Ausdruck ohne Geprüft AG"}, Frame()));
    ASSERT_TRUE(ChooseMenu(frame, {"Extras", "Ausdruck ohne Geprüft AG"}));
    EXPECT_TRUE(Db()->m_Standard.Ausw_AG);

    // The defaults row as stored stays as it was.
    const Standard_Data shown = Db()->m_Standard;
    // Loading replaces the gateway's copy with the stored row, which shows that the menu wrote
    // nothing. The changed copy is then put back.
    Db()->LoadStandard();
    EXPECT_FALSE(Db()->m_Standard.Ausw_AN);
    EXPECT_FALSE(Db()->m_Standard.Ausw_AG);
    Db()->m_Standard = shown;
    EXPECT_FALSE(Db()->m_bModified);
}

// The report and its flags after each way out of a preview that a dialog started.
TEST_F(CViewAuswertungTest, ClosingTheCompensationPreviewReopensTheDialog)
{
    StartInEvaluation();
    DialogDriver::Expect(IDD_AUSGLEICH, [](DialogScript& ui) { ui.Click(IDC_AG_DRUCKVORSCHAU); });
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Extras", "Mehr-, Minderdicken Ausgleichsberechnung"}));
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Evaluation(), nullptr);
    // The preview holds the evaluation view as its print view, although the frame no longer shows
    // it as the active one.
    auto* view = dynamic_cast<CViewAuswertung*>(Preview()->GetPrintView());
    ASSERT_NE(view, nullptr);
    // The mode selects the report: 0 is the compensation, 1 the deduction and 2 the evaluation
    // itself.
    EXPECT_EQ(view->GetModus(), 0);
    EXPECT_EQ(Preview()->GetPageCount(), 1);
    bool reopened = false;
    // Queued before the preview closes, because closing it opens the dialog again at once.
    DialogDriver::Expect(IDD_AUSGLEICH, [&](DialogScript& ui) {
        reopened = true;
        ui.Click(IDCANCEL);
    });
    ClickPreview("Schließen");
    EXPECT_TRUE(reopened);
    EXPECT_EQ(Evaluation(), view);
    EXPECT_EQ(view->GetModus(), 2);
}

TEST_F(CViewAuswertungTest, PrintingFromTheCompensationPreviewPrintsItsPageAndReopensNothing)
{
    StartInEvaluation();
    DialogDriver::Expect(IDD_AUSGLEICH, [](DialogScript& ui) { ui.Click(IDC_AG_DRUCKVORSCHAU); });
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Extras", "Mehr-, Minderdicken Ausgleichsberechnung"}));
    ASSERT_NE(Preview(), nullptr);
    Settle();
    EXPECT_TRUE(SaveScreen(Frame()->GetQWidget(), "preview_ausgleich"));
    ClickPreview("Drucken");
    ASSERT_NE(Evaluation(), nullptr);
    EXPECT_EQ(m_print.shown, 1);
    // The print dialog offers one page, as the compensation report has no more.
    EXPECT_EQ(m_print.shownMax, 1u);
    EXPECT_EQ(PdfPages(m_print.output), 1);
    EXPECT_EQ(Evaluation()->GetModus(), 2);
    // The flag for printing out of a preview must be cleared, or it would still be set for the
    // next print run.
    EXPECT_FALSE(Evaluation()->m_DruckAusVorschau);
    ExpectRenderedPages(1, "print_ausgleich");
}

TEST_F(CViewAuswertungTest, CancelledPrintDialogOfTheCompensationReportReopensTheDialog)
{
    StartInEvaluation();
    DialogDriver::Expect(IDD_AUSGLEICH, [](DialogScript& ui) { ui.Click(IDC_AG_DRUCKVORSCHAU); });
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Extras", "Mehr-, Minderdicken Ausgleichsberechnung"}));
    // The print dialog now answers with Cancel. Nothing is printed, and the user lands back in the
    // dialog the preview came from.
    m_print.accept = false;
    bool reopened = false;
    DialogDriver::Expect(IDD_AUSGLEICH, [&](DialogScript& ui) {
        reopened = true;
        ui.Click(IDCANCEL);
    });
    ClickPreview("Drucken");
    EXPECT_EQ(m_print.shown, 1);
    EXPECT_TRUE(reopened);
    EXPECT_FALSE(QFile::exists(m_print.output));
    ASSERT_NE(Evaluation(), nullptr);
    EXPECT_EQ(Evaluation()->GetModus(), 2);
}

TEST_F(CViewAuswertungTest, ClosingTheDeductionPreviewReopensTheWizardAndPrintingDoesNot)
{
    StartInEvaluation();
    CViewAuswertung* view = Evaluation();
    // The wizard's result page hands over to the preview in deduction mode.
    view->ZeigeAbzugVorschau();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(view->GetModus(), 1);
    EXPECT_EQ(Preview()->GetPageCount(), 1);
    bool reopened = false;
    DialogDriver::Expect(IDD_ABZUG1, [&](DialogScript& ui) {
        reopened = true;
        ui.Click(IDCANCEL);
    });
    ClickPreview("Schließen");
    EXPECT_TRUE(reopened);
    EXPECT_EQ(view->GetModus(), 2);
    // The request to reopen the wizard is used up once it has been shown.
    EXPECT_FALSE(view->IsAbzugErneut());

    // The second round takes the other way out. No wizard script is queued, as printing must not
    // reopen it.
    view->ZeigeAbzugVorschau();
    Settle();
    EXPECT_TRUE(SaveScreen(Frame()->GetQWidget(), "preview_abzug"));
    ClickPreview("Drucken");
    EXPECT_EQ(m_print.shown, 1);
    EXPECT_EQ(PdfPages(m_print.output), 1);
    EXPECT_EQ(view->GetModus(), 2);
    ExpectRenderedPages(1, "print_abzug");
}

TEST_F(CViewAuswertungTest, DruckenPrintsTheEvaluationOnItsPageCount)
{
    StartInEvaluation();
    // Points 7 to 29 are added, which makes 29 rows, enough to need a second page.
    for (int i = 0; i < 23; ++i)
        AddMeasurement(m_ids.sheetB, float(7 + i), 0.2f, i % 2 ? "re" : "li", 4.0f);
    // Leaving and entering again makes the evaluation read the new points.
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Ansicht", "Hauptmenü"}));
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Ansicht", "Auswertung der Dickenmessung"}));
    ASSERT_EQ(Evaluation()->GetAuswertung().GetZeilenCount(), 29);
    QTest::qWait(300);
    EXPECT_TRUE(SaveScreen(Frame()->GetQWidget(), "main_auswertung"));
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Datei", "Drucken..."}));
    EXPECT_EQ(m_print.shownMax, 2u);
    EXPECT_EQ(PdfPages(m_print.output), 2);
    EXPECT_EQ(Evaluation()->GetModus(), 2);
    ExpectRenderedPages(2, "print_auswertung");

    // The preview of the same report closes back to the view, reopening nothing.
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Datei", "Seitenansicht"}));
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->GetPageCount(), 2);
    Settle();
    EXPECT_TRUE(SaveScreen(Frame()->GetQWidget(), "preview_auswertung"));
    ClickPreview("Schließen");
    ASSERT_NE(Evaluation(), nullptr);
    EXPECT_EQ(Evaluation()->GetModus(), 2);
}

TEST_F(CViewAuswertungTest, PrintedPageAndExportCarryTheNumbersOfTheScreenPage)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed (scripts/setup)";
    StartInEvaluation();
    // Records the texts drawn instead of painting them, so the page can be searched for its
    // numbers.
    CRecordingDC screen;
    screen.SetMapMode(MM_LOMETRIC);
    Evaluation()->OnDraw(&screen);
    // One decimal exactly: "4,1" matches, while a station such as "0,050" does not.
    const QRegularExpression thickness(QStringLiteral("^\\d+,\\d$"));
    std::vector<QString> shown;
    for (const DCTextRecord& t : screen.Texts()) {
        const QString text = QString::fromUtf8(t.text.GetString());
        if (thickness.match(text).hasMatch())
            shown.push_back(text);
    }
    // The six surface values and their mean at least.
    ASSERT_GE(shown.size(), 6u);

    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Datei", "Drucken..."}));
    QProcess extract;
    // The final "-" sends the text to standard output, where it is read below.
    extract.start(pdftotext, {"-layout", m_print.output, "-"});
    ASSERT_TRUE(extract.waitForFinished(30000));
    const QString printed = QString::fromUtf8(extract.readAllStandardOutput());
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Extras", "Daten in die Zwischenablage Kopieren"}));
    const QString exported = QGuiApplication::clipboard()->text();
    // Each thickness on the screen has to turn up somewhere on paper; its position is not
    // compared.
    for (const QString& value : shown) {
        EXPECT_GE(printed.count(value), 1) << value.toStdString();
    }
    // The surrounding tabs make sure a value fills a whole field and is not part of a longer
    // number.
    for (const char* value : {"4,1", "4,2", "4,3", "4,4", "3,9", "3,8"})
        EXPECT_TRUE(exported.contains(QStringLiteral("\t") + value + QStringLiteral("\t"))) << value;
}

TEST_F(CViewAuswertungTest, OrtDatumStoresThePlaceInTheWorkItemAndTheEvaluation)
{
    StartInEvaluation();
    DialogDriver::Expect(IDD_AUSWERTUNG_ORT, [](DialogScript& ui) {
        ui.Enter(IDC_AO_ORT, "Lüneburg");
        ui.Click(IDOK);
    });
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Einfügen", "Ort, Datum"}));
    // The place has to arrive in three spots: the evaluation, the view's copy of the work item and
    // the stored row.
    EXPECT_EQ(Evaluation()->GetAuswertung().OrtText, "Lüneburg");
    EXPECT_EQ(Evaluation()->GetBauleistung().Auswertungsort, "Lüneburg");
    CBauleistung stored;
    ASSERT_TRUE(Db()->LoadBauleistung(stored, m_ids.work));
    EXPECT_EQ(stored.Auswertungsort, "Lüneburg");
}

TEST_F(CViewAuswertungTest, CancelledDeductionWizardLeavesTheEvaluationMode)
{
    StartInEvaluation();
    bool shown = false;
    DialogDriver::Expect(IDD_ABZUG1, [&](DialogScript& ui) {
        shown = true;
        ui.Click(IDCANCEL);
    });
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Extras", "Abzugsberechnung"}));
    EXPECT_TRUE(shown);
    EXPECT_EQ(Evaluation()->GetModus(), 2);
    // Cancelling must not leave a request behind that would reopen the wizard after a later
    // preview.
    EXPECT_FALSE(Evaluation()->IsAbzugErneut());
}

// One measuring point: the clipboard and the file forms of the export.
class ExportTest : public EvaluationTest {
protected:
    // A point at 1,250 km, the only row of the range.
    void OnePoint()
    {
        // The work item is lengthened so that the point at 1,250 lies inside it.
        StartOn([](CBauleistung& work) { work.Station_Ende = 1.5f; });
        AddMeasurement(m_ids.sheetB, 7, 1.25f, "re", 4.25f);
        Frame()->GetQWidget()->resize(1400, 900);
        ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Ansicht", "Auswertung der Dickenmessung"}));
        ASSERT_NE(Evaluation(), nullptr);
        CAuswertung& evaluation = Evaluation()->GetAuswertung();
        ASSERT_EQ(evaluation.GetZeilenCount(), 7);
        // The six seeded points come first, so index 6 is point 7 alone.
        evaluation.SetRange(6, 6);
    }

    // The three heading lines of the file form, without line ends, as the clipboard and the file
    // put different ones between them.
    static constexpr const char* kTitles[] = {
        "Station bzw.;Messpunkt;;Fundations-;;Trag-;Binder-;Deck-;DS+BS;Deck- + Binder- +;Bemerkungen;"
        "Höhe;Höhe;Höhe;Höhe;Höhe Unterk.;Lage;",
        "[km]; Nr.;Ort;schicht [cm];;schicht  [cm];schicht [cm];schicht [cm];6 + 7 [cm];Tragschicht [cm];;"
        "Bestand [m];Deckbuch [m];DS + BS [m];Frässchicht [m];STS/FSS [m];zur Achse [m];",
        "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17"};
    // The reading stands in the eighth field. The export rounds 4.25 up to 4,3, whereas a reading
    // typed into a sheet is cut.
    static constexpr const char* kRow = "1,250;7;re;;;;;4,3;;;;;;;;;";
};

TEST_F(ExportTest, ClipboardCarriesTabsAndLineEndsAfterTheHeaderAndTheRow)
{
    OnePoint();
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Extras", "Daten in die Zwischenablage Kopieren"}));
    // In the clipboard the first two heading lines end in a bare line feed, the third heading line
    // and the data row in CR LF.
    std::string expected = std::string(kTitles[0]) + "\n" + kTitles[1] + "\n" + kTitles[2] + "\r\n" + kRow + "\r\n";
    // Turning every semicolon into a tab is enough, as no title or value here contains one of its
    // own.
    for (char& c : expected)
        c = c == ';' ? '\t' : c;
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), expected);
}

TEST_F(ExportTest, TextFileHoldsTheHeaderAndOneRowInWindows1252WithCrLf)
{
    OnePoint();
    const std::string path = m_folder + "auswertung.csv";
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        ui.Select(path.c_str());
        ui.Accept();
    });
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Extras", "Textdatei für MS-Excel erstellen"}));
    const std::string expected = std::string(kTitles[0]) + "\r\n" + kTitles[1] + "\r\n" + kTitles[2] + "\r\n" + kRow + "\r\n";
    // The expected text is encoded before comparing: the "ö" in "Höhe" takes one byte in
    // Windows-1252 but two in UTF-8.
    EXPECT_EQ(ReadAll(path), AfxEncodeWindows1252(expected));
}

TEST_F(ExportTest, NeinToTheOverwriteQuestionWritesNothing)
{
    OnePoint();
    const std::string path = m_folder + "alt.csv";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the export starts.
    std::ofstream(path, std::ios::binary) << "alt";
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        ui.Select(path.c_str());
        ui.Accept();
    });
    // Two questions follow each other: the file dialog's own, answered with Yes to get past it,
    // and then the program's, where No has to keep the file.
    ExpectMessageBox("alt.csv ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?", IDYES);
    ExpectMessageBox("Die Datei existiert bereits. Soll sie überschrieben werden?\n", IDNO);
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Extras", "Textdatei für MS-Excel erstellen"}));
    EXPECT_EQ(ReadAll(path), "alt");
}

TEST_F(ExportTest, UnwritableFolderShowsTheSaveError)
{
    OnePoint();
    // The subfolder "fehlt" is not created here, so the file cannot be opened for writing.
    const std::string path = m_folder + "fehlt/auswertung.csv";
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        ui.Select(path.c_str());
        ui.Accept();
    });
    ExpectMessageBox("Fehler beim Speichern der Datei", IDOK);
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Extras", "Textdatei für MS-Excel erstellen"}));
}

TEST_F(ExportTest, CancelledSaveDialogAsksAgainWithTheOpenDialog)
{
    OnePoint();
    const std::string path = m_folder + "zweiter.csv";
    // The two scripts are used in order: the first dialog is cancelled, the second supplies the
    // path.
    FileDialogDriver::Expect([](FileDialogScript& ui) { ui.Cancel(); });
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        ui.Select(path.c_str());
        ui.Accept();
    });
    ASSERT_TRUE(ChooseMenu(Frame()->GetQWidget(), {"Extras", "Textdatei für MS-Excel erstellen"}));
    // Finding the last heading line is enough to show that the second dialog's path was really
    // written.
    EXPECT_NE(ReadAll(path).find("1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17\r\n"), std::string::npos);
}

} // namespace
} // namespace korvalin::test
