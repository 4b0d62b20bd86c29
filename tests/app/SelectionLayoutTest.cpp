// The selection view's layout as a person meets it: the real main window
// resized, maximised, restored, closed and started again. Smaller than the
// form, the view scrolls and no control moves; larger, the anchored
// controls follow the growth over the form's size; every control stays in
// reach (in the visible area or the scroll range) and inside its group box,
// whatever the size and however the window got there.
#include "tests/app/AppFixture.h"

#include "platform/core/Profile.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/rc/ResourceScript.h"
#include "res/resource.h"
#include "tests/support/UserPathWindow.h"
#include "tests/support/QtPrinters.h"

#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <map>

namespace korvalin::test {
namespace {

// Control id -> rectangle on the form (the scroll area's canvas).
using Layout = std::map<int, QRect>;

constexpr int kGroups[] = {IDC_GRUPPE_BAUMASSNAHME, IDC_GRUPPE_BAULEISTUNG, IDC_GRUPPE_AUFMASSBLATT};

QSize TemplateSize()
{
    const DialogTemplate* form = AfxFindDialogTemplate(IDD_VIEW_AUSWAHL);
    return form ? QSize(AfxDialogUnitsToPixelsX(form->cx), AfxDialogUnitsToPixelsY(form->cy)) : QSize();
}

enum class Sizing { Outer, TemplateView, Maximised };

struct SizeCase {
    const char* name;
    Sizing sizing;
    QSize outer; // for Sizing::Outer
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) { return out << c.name; }

const SizeCase kSizes[] = {
    {"Window500x400", Sizing::Outer, QSize(500, 400)},
    {"ViewAtTemplateSize", Sizing::TemplateView, QSize()},
    {"Window1400x900", Sizing::Outer, QSize(1400, 900)},
    {"Maximised", Sizing::Maximised, QSize()},
};

class SelectionLayoutTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SeedMain();
    }

    bool StartAgain()
    {
        m_app.reset();
        m_app = std::make_unique<TestApp>();
        m_app->SetProgramFolder(m_folder.c_str());
        return Start();
    }

    QScrollArea* Area() const { return qobject_cast<QScrollArea*>(View()->GetQWidget()); }

    // Every control of the form where the user sees it now.
    Layout Controls() const
    {
        Layout layout;
        for (CWnd* child = View()->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            if (child->GetDlgCtrlID() != IDC_STATIC)
                layout[child->GetDlgCtrlID()] = child->GetQWidget()->geometry();
        }
        return layout;
    }

    void SizeAs(UserPathWindow& window, const SizeCase& c)
    {
        switch (c.sizing) {
        case Sizing::Outer: window.Resize(c.outer); break;
        case Sizing::TemplateView: window.ResizeSoThat(Area()->viewport(), TemplateSize()); break;
        case Sizing::Maximised: window.Maximise(); break;
        }
    }

    // The view scrolls exactly over the form, and the form is the visible
    // area where that is larger than the template.
    void ExpectFormFillsViewOrScrolls() const
    {
        QScrollArea* area = Area();
        QSize viewport = area->viewport()->size();
        QSize form = area->widget()->size();
        EXPECT_EQ(form, viewport.expandedTo(TemplateSize()));
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), form.width() - viewport.width());
        EXPECT_EQ(area->verticalScrollBar()->maximum(), form.height() - viewport.height());
    }

    // Each control inside the form and inside the group box that holds it
    // at the template's own size.
    void ExpectInReachAndInItsGroup(const Layout& now, const Layout& atTemplate) const
    {
        QRect form(QPoint(0, 0), Area()->widget()->size());
        for (const auto& [id, rect] : now) {
            EXPECT_TRUE(form.contains(rect)) << "control " << id << " outside the form";
            for (int group : kGroups) {
                if (id != group && atTemplate.at(group).contains(atTemplate.at(id))) {
                    EXPECT_TRUE(now.at(group).contains(rect)) << "control " << id << " outside group " << group;
                }
            }
        }
    }

    // Where the template puts each control; a drop-down list is as high
    // as its closed box, its template height holds the list.
    Layout TemplateLayout() const
    {
        Layout layout;
        const DialogTemplate* form = AfxFindDialogTemplate(IDD_VIEW_AUSWAHL);
        for (const ControlTemplate& control : form->controls) {
            if (control.id == IDC_STATIC)
                continue;
            QRect rect = AfxDialogRectToPixels(control.x, control.y, control.cx, control.cy);
            if (control.cls == ControlClass::ComboBox)
                rect.setHeight(View()->GetDlgItem(control.id)->GetQWidget()->height());
            layout[control.id] = rect;
        }
        return layout;
    }
};

// The controls stand where the template puts them when the view has the
// template's size, and each group box holds its own controls there.
TEST_F(SelectionLayoutTest, AtTheTemplatesSizeTheControlsStandAtTheTemplatesPlaces)
{
    ASSERT_TRUE(Start());
    UserPathWindow window;
    window.ResizeSoThat(Area()->viewport(), TemplateSize());
    ASSERT_EQ(Area()->viewport()->size(), TemplateSize());
    Layout layout = Controls();
    EXPECT_EQ(layout, TemplateLayout());
    int members[3] = {0, 0, 0};
    for (const auto& [id, rect] : layout) {
        for (int g = 0; g < 3; ++g)
            members[g] += id != kGroups[g] && layout.at(kGroups[g]).contains(rect) ? 1 : 0;
    }
    EXPECT_EQ(members[0], 5); // list, info, three buttons
    EXPECT_EQ(members[1], 6); // drop-down, info, three buttons, "Auswertung"
    EXPECT_EQ(members[2], 5); // list, four buttons
}

class SelectionLayoutSizeTest : public SelectionLayoutTest, public testing::WithParamInterface<SizeCase> {};

TEST_P(SelectionLayoutSizeTest, EveryControlIsInReachAndInsideItsGroup)
{
    ASSERT_TRUE(Start());
    Layout atTemplate = TemplateLayout();
    UserPathWindow window;
    SizeAs(window, GetParam());
    ExpectFormFillsViewOrScrolls();
    ExpectInReachAndInItsGroup(Controls(), atTemplate);
}

// Smaller than the form in a direction: nothing moves that way. Larger: the
// right-hand buttons keep their distance to the right edge, the sheet group
// its distance to the bottom, and the three groups keep their order.
TEST_P(SelectionLayoutSizeTest, ControlsFollowOnlyTheGrowthOverTheTemplatesSize)
{
    ASSERT_TRUE(Start());
    Layout atTemplate = TemplateLayout();
    UserPathWindow window;
    SizeAs(window, GetParam());
    Layout now = Controls();
    QSize growth = Area()->widget()->size() - TemplateSize();
    for (int id : {IDC_BM_NEU, IDC_BL_LOESCHEN, IDC_ALLE_AUSDRUCKEN})
        EXPECT_EQ(now.at(id).left(), atTemplate.at(id).left() + growth.width()) << id;
    for (int group : kGroups)
        EXPECT_EQ(now.at(group).right(), atTemplate.at(group).right() + growth.width()) << group;
    EXPECT_EQ(now.at(IDC_GRUPPE_AUFMASSBLATT).bottom(), atTemplate.at(IDC_GRUPPE_AUFMASSBLATT).bottom() + growth.height());
    EXPECT_EQ(now.at(IDC_GRUPPE_BAUMASSNAHME).top(), atTemplate.at(IDC_GRUPPE_BAUMASSNAHME).top());
    EXPECT_LT(now.at(IDC_GRUPPE_BAUMASSNAHME).bottom(), now.at(IDC_GRUPPE_BAULEISTUNG).top());
    EXPECT_LT(now.at(IDC_GRUPPE_BAULEISTUNG).bottom(), now.at(IDC_GRUPPE_AUFMASSBLATT).top());
    if (growth.width() == 0 && growth.height() == 0) {
        EXPECT_EQ(now, atTemplate);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, SelectionLayoutSizeTest, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// A size reached by way of maximise and restore has the layout of a fresh
// start at that size.
TEST_F(SelectionLayoutTest, MaximiseAndRestoreGiveTheLayoutOfAFreshStart)
{
    AfxWriteProfileString("Window size", "Rect", "0020 0020 1420 0920");
    ASSERT_TRUE(Start());
    UserPathWindow window;
    ASSERT_EQ(window.OuterRect(), QRect(20, 20, 1400, 900));
    Layout fresh = Controls();
    window.Maximise();
    EXPECT_NE(Controls(), fresh);
    window.Restore();
    EXPECT_EQ(window.OuterRect(), QRect(20, 20, 1400, 900));
    EXPECT_EQ(Controls(), fresh);
    window.Resize(QSize(500, 400));
    window.Resize(QSize(1400, 900));
    EXPECT_EQ(Controls(), fresh);
}

// Closed maximised through the close box, the program comes back maximised
// with the same rectangles; restored, it has its stored normal rectangle.
TEST_F(SelectionLayoutTest, RestartAfterAMaximisedCloseGivesTheSameRectangles)
{
    ASSERT_TRUE(Start());
    UserPathWindow window;
    window.Resize(QSize(1000, 700));
    QRect normal = window.OuterRect();
    window.Maximise();
    Layout beforeClose = Controls();
    QSize formBeforeClose = Area()->widget()->size();
    ASSERT_TRUE(window.Close());
    ASSERT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(int(AfxGetProfileInt("Window size", "max", 0)), 1);

    UserPathWindow again = StartProgramAgain([this] { return StartAgain() != FALSE; });
    ASSERT_TRUE(again.IsOpen());
    EXPECT_TRUE(again.Widget()->isMaximized());
    EXPECT_EQ(Area()->widget()->size(), formBeforeClose);
    EXPECT_EQ(Controls(), beforeClose);
    again.Restore();
    EXPECT_EQ(again.OuterRect(), normal);
    ExpectFormFillsViewOrScrolls();
}

} // namespace
} // namespace korvalin::test
