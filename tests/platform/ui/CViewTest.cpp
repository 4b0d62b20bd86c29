/*
 * Checks printing and print preview: which callbacks of a view run, for which pages and in what
 * order, and what happens on cancelling, refusal or an empty job. PrintView logs its print
 * callbacks to g_printLog, which some tests clear halfway to separate the preview from what
 * follows. ScriptedPrintDialogs answers in place of a person, choosing the page range and sending
 * the output to a PDF file. The fixture loads the frame with a creation context, so no document
 * template is involved.
 */
#include "platform/ui/CView.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CPreviewView.h"
#include "platform/ui/CPrintInfo.h"
#include "platform/ui/PrintDialogs.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/fixtures/rc/resource.h"
#include "tests/support/MessageBoxQueue.h"

#include <QAction>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvalin::test {
namespace {

std::vector<std::string> g_printLog;

class PrintDoc : public CDocument {};

class PrintView : public CView {
    DECLARE_DYNCREATE(PrintView)
public:
    UINT maxPage = 3;
    bool refuse = false;

    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The maximum has to be set before DoPreparePrinting, which passes it on to the print
        // dialog.
        pInfo->SetMaxPage(maxPage);
        // A refusal returns before DoPreparePrinting, so no dialog comes up.
        return !refuse && DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo*) override
    {
        // A preview counts as printing too: its tests expect the same "begin printing".
        g_printLog.push_back(std::string("begin") + (pDC->IsPrinting() ? " printing" : ""));
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        // One unit is a tenth of a millimetre here and y grows upwards, so positions down the page
        // are negative.
        pDC->SetMapMode(MM_LOMETRIC);
        CView::OnPrepareDC(pDC, pInfo);
    }
    void OnPrint(CDC*, CPrintInfo* pInfo) override
    {
        const CRect& r = pInfo->m_rectDraw;
        // A4 is 210 x 297 mm, or 2100 x 2970 units. The limits leave 300 units of width and 470 of
        // height for margins, and a rectangle still in device pixels would fail on the sign of its
        // bottom.
        bool area = r.left == 0 && r.top == 0 && r.right > 1800 && r.bottom < -2500;
        g_printLog.push_back("page " + std::to_string(pInfo->m_nCurPage) + (area ? " area" : " bad area"));
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { g_printLog.push_back("end"); }

protected:
    DECLARE_MESSAGE_MAP()
};
// The map below sends both commands to handlers inherited from CView, which lets a WM_COMMAND to
// the frame start them.
IMPLEMENT_DYNCREATE(PrintView, CView)
BEGIN_MESSAGE_MAP(PrintView, CView)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

class ScriptedPrintDialogs : public IPrintDialogService {
public:
    bool accept = true;
    // Zero in from or to means the limit offered by the caller: from 2 and to 0 with three pages
    // gives 2 to 3.
    UINT from = 0;
    UINT to = 0;
    QString output;
    // Keeps the maximum the dialog was offered, so a test can see that the view's page count
    // arrived.
    UINT shownMax = 0;

    bool Print(QWidget*, QPrinter& printer, UINT minPage, UINT maxPage, UINT& f, UINT& t) override
    {
        shownMax = maxPage;
        // Writing to a PDF file makes the job independent of an installed printer and leaves a
        // file whose existence can be checked.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        printer.setPageSize(QPageSize(QPageSize::A4));
        f = from ? from : minPage;
        t = to ? to : maxPage;
        // The range and the output are filled in even when cancelling, so the result alone has to
        // stop the job.
        return accept;
    }
    bool Setup(QWidget*, QPrinter&) override { return accept; }
};

class CViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        CString error;
        ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
        ASSERT_TRUE(m_dir.isValid());
        m_dialogs.output = m_dir.filePath(QStringLiteral("job.pdf"));
        AfxSetPrintDialogService(&m_dialogs);
        g_printLog.clear();
        // The title is also expected as the name of the print job.
        m_doc.SetTitle("Baulos 7");
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(PrintView);
        context.m_pCurrentDoc = &m_doc;
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
        // The view is looked up by its pane id; the cast gives null if another kind of window sits
        // there.
        m_view = dynamic_cast<PrintView*>(m_frame->GetDlgItem(int(AFX_IDW_PANE_FIRST)));
        ASSERT_NE(m_view, nullptr);
        m_frame->InitialUpdateFrame(&m_doc, TRUE);
    }
    void TearDown() override
    {
        // After a failure in SetUp there may be no frame, or one without a window.
        if (m_frame && m_frame->m_hWnd)
            m_frame->DestroyWindow();
        // The service was registered by address and m_dialogs dies with the fixture, so the
        // pointer must not stay behind.
        AfxSetPrintDialogService(nullptr);
    }

    QTemporaryDir m_dir;
    ScriptedPrintDialogs m_dialogs;
    PrintDoc m_doc;
    CFrameWnd* m_frame = nullptr;
    PrintView* m_view = nullptr;
};

TEST_F(CViewTest, PrintLoopRunsEachPageOfTheChosenRangeBetweenBeginAndEnd)
{
    m_dialogs.from = 2;
    m_view->OnFilePrint();
    EXPECT_EQ(m_dialogs.shownMax, 3u);
    EXPECT_EQ(g_printLog, (std::vector<std::string>{"begin printing", "page 2 area", "page 3 area", "end"}));
    EXPECT_EQ(AfxGetPrinter().docName(), QStringLiteral("Baulos 7"));
    EXPECT_TRUE(QFile::exists(m_dialogs.output));
}

TEST_F(CViewTest, CancelledPrintDialogRunsNeitherBeginNorEnd)
{
    m_dialogs.accept = false;
    m_view->OnFilePrint();
    EXPECT_TRUE(g_printLog.empty());
    // The dialog had already been given the file name, so its absence shows that no job was
    // started.
    EXPECT_FALSE(QFile::exists(m_dialogs.output));
}

TEST_F(CViewTest, PreviewIsModelessDrawsThePagesAndClosingEndsPrinting)
{
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    auto* preview = dynamic_cast<CPreviewView*>(m_frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPageCount(), 3);
    // No "end" yet: printing stays open for as long as the preview does.
    EXPECT_EQ(g_printLog, (std::vector<std::string>{"begin printing", "page 1 area", "page 2 area", "page 3 area"}));
    g_printLog.clear();
    m_frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    EXPECT_EQ(g_printLog, (std::vector<std::string>{"end"}));
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
    // Closing must also give the view its pane id back, since the frame's main pane is looked up
    // by it.
    EXPECT_EQ(m_view->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));
}

TEST_F(CViewTest, PreviewToolBarTipsAreGerman)
{
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    auto* preview = dynamic_cast<CPreviewView*>(m_frame->GetActiveView());
    ASSERT_NE(preview, nullptr);
    auto* toolBar = preview->GetQWidget()->findChild<QToolBar*>();
    ASSERT_NE(toolBar, nullptr);
    std::vector<std::string> tips;
    for (QAction* action : toolBar->actions())
        tips.push_back(action->toolTip().toStdString());
    // Compares the whole tool bar in order, so an added or moved action shows up here too.
    EXPECT_EQ(tips, (std::vector<std::string>{"Drucken", "Nächste Seite", "Vorherige Seite", "Zwei Seiten", "Vergrößern",
                                              "Verkleinern", "Schließen"}));
    m_frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
}

TEST_F(CViewTest, PrintFromThePreviewClosesItThenRunsTheWholeJob)
{
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    g_printLog.clear();
    m_frame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PRINT, 0);
    // The first "end" belongs to the preview, which has to finish before the real job begins its
    // own sequence.
    EXPECT_EQ(g_printLog, (std::vector<std::string>{"end", "begin printing", "page 1 area", "page 2 area",
                                                     "page 3 area", "end"}));
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
}

TEST_F(CViewTest, RefusedPreviewReportsThatTheCommandFailed)
{
    m_view->refuse = true;
    // Queued beforehand, because the message box comes up while SendMessage is still running.
    ExpectMessageBox("Befehl fehlgeschlagen.", IDOK);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    EXPECT_EQ(m_frame->GetActiveView(), m_view);
    // Refused during preparation, so "begin" never ran and no "end" may follow.
    EXPECT_TRUE(g_printLog.empty());
}

TEST_F(CViewTest, EmptyJobPrintsNoPage)
{
    m_view->maxPage = 0;
    m_view->OnFilePrint();
    // With a maximum of 0 the range ends before its first page, so the loop runs zero times, yet
    // begin and end still come as a pair.
    EXPECT_EQ(g_printLog, (std::vector<std::string>{"begin printing", "end"}));
}

} // namespace
} // namespace korvalin::test
