/*
 * Drives the evaluation view and its print preview through menu and toolbar, and checks the PDF
 * that printing leaves behind. SetUp installs a print dialog service that answers without a window
 * and sends its jobs to one file in the fixture's temporary directory; TearDown takes it out
 * again. A test first calls StartInEvaluation, then clicks through the preview, and last counts
 * the pages in the file's text or renders them to pictures.
 */
#include "tests/app/EvaluationFixture.h"

#include "tests/support/DialogDriver.h"
#include "tests/support/FileDialogDriver.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/Screens.h"
#include "tests/support/UserPath.h"

#include "platform/ui/print/CPreviewView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

namespace korvalin::test {

namespace {

// Every page of a PDF as a picture: the count, and whether each has ink.
struct RenderedPages {
    int count = 0;
    std::vector<bool> inked;
    QImage first;
};

// A count of 0 means pdftoppm was not found or wrote no picture. The pictures land beside the PDF
// and are counted by name pattern, so those of an earlier run on the same path count too.
RenderedPages Render(const QString& pdf)
{
    RenderedPages pages;
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return pages;
    const QString prefix = pdf + QStringLiteral("-page");
    QProcess render;
    render.start(pdftoppm, {"-r", "40", "-png", pdf, prefix});
    render.waitForFinished(60000);
    QDir dir = QFileInfo(pdf).dir();
    // pdftoppm pads page numbers to equal width, so sorting by name keeps the page order.
    const QStringList files =
        dir.entryList({QFileInfo(prefix).fileName() + QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        QImage image(dir.filePath(file));
        // One pixel darker than mid grey is enough, and both loops stop there. A picture that
        // fails to load has height 0 and counts as blank.
        bool ink = false;
        for (int y = 0; y < image.height() && !ink; ++y) {
            for (int x = 0; x < image.width() && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 128;
        }
        if (pages.count == 0)
            pages.first = image;
        pages.inked.push_back(ink);
        ++pages.count;
    }
    return pages;
}

} // namespace


bool PdfPrintDialogs::Print(QWidget*, QPrinter& printer, UINT minPage, UINT maxPage, UINT& from, UINT& to)
{
    ++shown;
    shownMax = maxPage;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(output);
    printer.setPageSize(QPageSize(QPageSize::A4));
    from = minPage;
    to = maxPage;
    return accept;
}

void EvaluationTest::SetUp()
{
    SheetTest::SetUp();
    ASSERT_TRUE(m_dir.isValid());
    m_print.output = m_dir.filePath(QStringLiteral("job.pdf"));
    AfxSetPrintDialogService(&m_print);
    DialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    FileDialogDriver::Start([](const CString& text) { ADD_FAILURE() << text.GetString(); });
}

void EvaluationTest::TearDown()
{
    // Posted commands run while both dialog drivers are still active. The service is cleared last,
    // before m_print goes away with the fixture.
    Settle();
    DialogDriver::Stop();
    FileDialogDriver::Stop();
    VerifyMessageBoxesShown();
    SheetTest::TearDown();
    AfxSetPrintDialogService(nullptr);
}

void EvaluationTest::StartInEvaluation(void (*adapt)(CBauleistung&))
{
    StartOn(adapt);
    // Wide enough for the whole preview toolbar.
    Frame()->GetQWidget()->resize(1400, 900);
    ASSERT_TRUE(userpath::ChooseMenu(Frame()->GetQWidget(), {"Ansicht", "Auswertung der Dickenmessung"}));
    ASSERT_NE(Evaluation(), nullptr);
    Settle();
}

CViewAuswertung* EvaluationTest::Evaluation() const
{
    return Frame() ? dynamic_cast<CViewAuswertung*>(Frame()->GetActiveView()) : nullptr;
}

CPreviewView* EvaluationTest::Preview() const
{
    return Frame() ? dynamic_cast<CPreviewView*>(Frame()->GetActiveView()) : nullptr;
}

void EvaluationTest::ClickPreview(const char* tip)
{
    Settle();
    CPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    auto* toolBar = preview->GetQWidget()->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    for (QAction* action : toolBar->actions()) {
        if (action->toolTip() == QString::fromUtf8(tip)) {
            auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(action));
            ASSERT_NE(button, nullptr);
            userpath::Click(button);
            Settle();
            // Leaves at once, as the command may have closed the preview and its toolbar.
            return;
        }
    }
    ADD_FAILURE() << "no preview button " << tip;
}

void EvaluationTest::Settle()
{
    // Handling one event can post another, hence the repeats; timers not yet due are not waited
    // for.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

int EvaluationTest::PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    // The [^s] leaves out the page tree: a file with one /Type /Pages and two /Type /Page objects
    // gives 2.
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

void EvaluationTest::ExpectRenderedPages(int count, const char* screen)
{
    // The skip leaves only this helper; the body of the calling test goes on.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed (scripts/setup)";
    const RenderedPages pages = Render(m_print.output);
    EXPECT_EQ(pages.count, count);
    for (size_t i = 0; i < pages.inked.size(); ++i)
        EXPECT_TRUE(pages.inked[i]) << "page " << i + 1 << " is blank";
    if (pages.count > 0) {
        EXPECT_TRUE(SaveScreen(pages.first, screen));
    }
}

} // namespace korvalin::test
