/*
 * Checks that a scroll view given a document size in logical units sizes, scrolls and paints in
 * that mapping mode. The frame creates the view from the class in the create context; the test
 * then sets the size, reads the scroll area's widget in pixels and forces a paint whose mapping
 * mode OnDraw leaves in a global.
 */
#include "platform/ui/docview/CScrollView.h"

#include "platform/gdi/CDC.h"
#include "platform/ui/docview/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/rc/ResourceScript.h"
#include "tests/fixtures/rc/resource.h"

#include <QScrollArea>

#include <gtest/gtest.h>

#include <cstdlib>

namespace korvalin::test {
namespace {

int g_mapModeSeen = 0;

class PageView : public CScrollView {
    DECLARE_DYNCREATE(PageView)
public:
    void OnDraw(CDC* pDC) override { g_mapModeSeen = pDC->GetMapMode(); }
};
IMPLEMENT_DYNCREATE(PageView, CScrollView)

TEST(CScrollViewTest, DocumentOfLogicalSizeScrollsAndPaintsInItsMappingMode)
{
    CString error;
    ASSERT_TRUE(AfxLoadResourceScript(&error)) << error.GetString();
    CDocument doc;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(PageView);
    context.m_pCurrentDoc = &doc;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
    auto* view = dynamic_cast<PageView*>(frame->GetDlgItem(int(AFX_IDW_PANE_FIRST)));
    ASSERT_NE(view, nullptr);
    frame->InitialUpdateFrame(&doc, TRUE);
    view->SetScrollSizes(MM_LOMETRIC, CSize(2100, 2970));
    EXPECT_EQ(view->GetTotalSize(), CSize(2100, 2970));
    auto* area = static_cast<QScrollArea*>(view->GetQWidget());
    CDC screen;
    int dpi = screen.GetDeviceCaps(LOGPIXELSY);
    // MM_LOMETRIC counts tenths of a millimetre, 254 to the inch: at 96 dpi 2970 units give 1122
    // pixels.
    EXPECT_NEAR(area->widget()->height(), 2970 * dpi / 254, 1);
    view->ScrollToPosition(CPoint(0, -1000));
    CPoint at = view->GetScrollPosition();
    EXPECT_EQ(at.x, 0);
    // Scrolling lands on whole pixels, and one at 96 dpi is about 2.6 units.
    EXPECT_LE(std::abs(at.y + 1000), 3);
    area->widget()->grab();
    EXPECT_EQ(g_mapModeSeen, MM_LOMETRIC);
    frame->DestroyWindow();
}

} // namespace
} // namespace korvalin::test
