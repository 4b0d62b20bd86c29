/*
 * Checks how controls are laid out when their window changes size, first as plain arithmetic and
 * then on a real form. The first two tests need no window: they hand recorded rectangles and
 * growth to Place and control ids to FlagsOf, and compare the results with written numbers. The
 * last test builds a small application from its own document, frame and form, whose WM_SIZE
 * handler passes the size on to a JAutoResize member. There the resource script has to be loaded
 * before the start, and pending events have to settle before geometry is read.
 */
#include "app/JAutoResize.h"
#include "app/VAAutoResize.h"

#include "platform/ui/CDocTemplate.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFormView.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/rc/ResourceScript.h"
#include "res/resource.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/UserPathWindow.h"

#include <QScrollArea>

#include <gtest/gtest.h>

namespace {

TEST(JAutoResizeTest, EachFlagMovesItsEdgesFromTheRecordedRectangle)
{
    struct Case {
        int flags;
        CRect expected;
    };
    // Recorded 10,20,110,70; the client grew by dx 40, dy 30 (negative: shrank).
    const Case grow[] = {
        {JAR_MOVE_RIGHT, CRect(50, 20, 150, 70)},      {JAR_MOVE_DOWN, CRect(10, 50, 110, 100)},
        {JAR_STRETCH_RIGHT, CRect(10, 20, 150, 70)},   {JAR_STRETCH_DOWN, CRect(10, 20, 110, 100)},
        {JAR_TOP_DOWN, CRect(10, 50, 110, 70)},        {JAR_TOP_HALF, CRect(10, 35, 110, 70)},
        {JAR_TOP_THIRD, CRect(10, 30, 110, 70)},       {JAR_BOTTOM_HALF, CRect(10, 20, 110, 85)},
        {JAR_LEFT_RIGHT, CRect(50, 20, 110, 70)},      {JAR_RIGHT_RIGHT, CRect(10, 20, 150, 70)},
        {JAR_TOP_HALF | JAR_STRETCH_DOWN | JAR_STRETCH_RIGHT, CRect(10, 35, 150, 100)},
    };
    // Combined flags add up edge by edge: in the last row the top half gives 20 + 30 / 2 = 35, the
    // right stretch 110 + 40 = 150 and the bottom stretch 70 + 30 = 100.
    for (const Case& c : grow) {
        ResizeItem item;
        item.flags = c.flags;
        item.left = 10;
        item.top = 20;
        item.right = 110;
        item.bottom = 70;
        CRect r = JAutoResize::Place(item, 40, 30);
        EXPECT_EQ(r.left, c.expected.left) << c.flags;
        EXPECT_EQ(r.top, c.expected.top) << c.flags;
        EXPECT_EQ(r.right, c.expected.right) << c.flags;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.flags;
    }
    ResizeItem shrink;
    shrink.flags = JAR_TOP_HALF | JAR_MOVE_RIGHT;
    shrink.left = 100;
    shrink.top = 100;
    shrink.right = 150;
    shrink.bottom = 120;
    CRect r = JAutoResize::Place(shrink, -20, -31);
    EXPECT_EQ(r.left, 80);
    // Half of an odd negative growth is cut towards zero: -31 / 2 is -15, so the top lands on 85.
    // Rounding down, as a right shift would, gives -16 and 84.
    EXPECT_EQ(r.top, 100 - 15);
}

TEST(VAAutoResizeTest, SelectionFormTableGivesTheFlagsOfEachControl)
{
    const struct {
        int id;
        int flags;
    } cases[] = {
        {IDC_LIST_AUFMASSBLAETTER, 76}, {IDC_GRUPPE_AUFMASSBLATT, 76}, {IDC_LIST_BAUMASSNAHMEN, 260},
        {IDC_BM_LOESCHEN, 1},           {IDC_ALLE_AUSDRUCKEN, 321},    {IDC_COMBO_BAULEISTUNG, 320},
        {IDC_BL_INFO, 324},             {IDC_BM_INFO, 257},            {-1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VAAutoResize::FlagsOf(c.id), c.flags) << c.id;
}

class SheetDoc : public CDocument {
    DECLARE_DYNCREATE(SheetDoc)
};
IMPLEMENT_DYNCREATE(SheetDoc, CDocument)

// The sheet form with the layout of type 2, as the sheet view lays it out.
class SheetForm : public CFormView {
    DECLARE_DYNCREATE(SheetForm)
public:
    // The layout type is set here because it has to be known before the first WM_SIZE reaches
    // OnSize.
    SheetForm() : CFormView(IDD_VIEW_AUFMASS) { m_resize.SetLayoutType(2); }

protected:
    void OnSize(UINT type, int cx, int cy) { m_resize.OnSize(this, type, cx, cy); }
    DECLARE_MESSAGE_MAP()

private:
    JAutoResize m_resize;
};
IMPLEMENT_DYNCREATE(SheetForm, CFormView)
BEGIN_MESSAGE_MAP(SheetForm, CFormView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

// Larger than the form before it is first shown, then maximised, as a
// start after a maximised close is.
class MaximisedFrame : public CFrameWnd {
    DECLARE_DYNCREATE(MaximisedFrame)
public:
    // The requested show state is dropped, so the frame comes up maximised whatever the start asks
    // for. The resize has to precede the base call, which shows the window.
    void ActivateFrame(int) override
    {
        GetQWidget()->resize(1800, 1000);
        CFrameWnd::ActivateFrame(SW_SHOWMAXIMIZED);
    }
};
IMPLEMENT_DYNCREATE(MaximisedFrame, CFrameWnd)

// Type 2 classifies the controls by the halves of the template, whatever
// the window's first size (here maximised): above the template's size the
// grid grows and the lower right buttons move by the growth over the
// template; below it the view scrolls and nothing moves.
TEST(JAutoResizeTest, SheetFormOfLayoutTypeTwoLaysOutFromTheTemplatesSize)
{
    CString error;
    ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
    CWinApp app("Korvalin");
    app.AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(SheetDoc), RUNTIME_CLASS(MaximisedFrame),
                                              RUNTIME_CLASS(SheetForm)));
    CCommandLineInfo info;
    ASSERT_TRUE(app.ProcessShellCommand(info));
    auto* frame = static_cast<CFrameWnd*>(app.m_pMainWnd);
    CView* form = frame->GetActiveView();
    ASSERT_NE(form, nullptr);
    const DialogTemplate* sheet = AfxFindDialogTemplate(IDD_VIEW_AUFMASS);
    ASSERT_NE(sheet, nullptr);
    // The template holds dialog units and geometry() gives pixels, so the rectangle is converted
    // before comparing. An id missing from the template gives a null QRect.
    auto placed = [&](int id) {
        for (const ControlTemplate& control : sheet->controls) {
            if (control.id == id)
                return AfxDialogRectToPixels(control.x, control.y, control.cx, control.cy);
        }
        return QRect();
    };
    auto now = [&](int id) { return form->GetDlgItem(id)->GetQWidget()->geometry(); };
    auto* area = qobject_cast<QScrollArea*>(form->GetQWidget());
    ASSERT_NE(area, nullptr);
    korvalin::test::UserPathWindow window(frame->GetQWidget());
    korvalin::test::SettleEvents();
    ASSERT_TRUE(window.Widget()->isMaximized());
    QSize templateSize(AfxDialogUnitsToPixelsX(sheet->cx), AfxDialogUnitsToPixelsY(sheet->cy));
    // Growth is measured from the template and not from the previous size, so the same check
    // serves before and after the shrink. The two ASSERT_GT lines keep it from passing trivially:
    // without growth, moved and unmoved controls could not be told apart.
    auto expectGrown = [&] {
        QSize growth = area->viewport()->size() - templateSize;
        ASSERT_GT(growth.width(), 0);
        ASSERT_GT(growth.height(), 0);
        EXPECT_EQ(now(IDC_VA_OK), placed(IDC_VA_OK).translated(growth.width(), growth.height()));
        EXPECT_EQ(now(IDC_VA_GRID), placed(IDC_VA_GRID).adjusted(0, 0, growth.width(), growth.height()));
        EXPECT_EQ(now(IDC_VA_STATION_VON), placed(IDC_VA_STATION_VON));
    };
    expectGrown();

    window.Resize(QSize(500, 400));
    EXPECT_EQ(now(IDC_VA_OK), placed(IDC_VA_OK));
    EXPECT_EQ(now(IDC_VA_GRID), placed(IDC_VA_GRID));

    // Growing again has to end at template plus growth once more, which shows that the shrink left
    // no offset behind.
    window.Resize(QSize(1400, 900));
    expectGrown();
    frame->DestroyWindow();
}

} // namespace
