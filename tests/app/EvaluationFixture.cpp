#include "tests/app/EvaluationFixture.h"

#include "tests/support/DialogDriver.h"
#include "tests/support/FileDialogDriver.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/UserPath.h"

#include "platform/ui/print/CPreviewView.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

namespace korvalin::test {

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
            return;
        }
    }
    ADD_FAILURE() << "no preview button " << tip;
}

void EvaluationTest::Settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

int EvaluationTest::PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    return int(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

} // namespace korvalin::test
