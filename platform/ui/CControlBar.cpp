/*
 * Builds the toolbar and status bar of a main window as Qt widgets, each wrapped in a native child
 * window to which the CControlBar object is attached. Toolbar actions carry their command id as
 * data: a click sends it to the frame as WM_COMMAND, and a timer asks the frame's handlers for
 * each button's state. The status bar keeps its pane labels and their string ids in step, so that
 * lock key changes can rewrite the indicators. A bar must be created before buttons or panes are
 * loaded, since these calls fail without the widget.
 */
#include "platform/ui/CControlBar.h"

#include "platform/ui/CFrameWnd.h"
#include "platform/ui/native/NativeWindow.h"
#include "platform/ui/rc/ResourceImages.h"
#include "platform/ui/rc/ResourceScript.h"
#include "platform/ui/LockKeys.h"
#include "platform/ui/native/NativeWindow.h"
#include "platform/ui/rc/ResourceImages.h"
#include "platform/ui/rc/ResourceScript.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <optional>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

class BarWindow : public NativeWindow {
public:
    BarWindow(QWidget* widget, UINT id) : NativeWindow(ControlClass::Custom, WS_CHILD | WS_VISIBLE, 0, int(id))
    {
        SetWidget(widget);
    }
};

// The part of a command's string before or after its "\n".
CString PromptPart(UINT id, int part)
{
    CString text;
    CString field;
    // A missing string gives an empty part. For "Open a file\nOpen", part 0 is "Open a file" and
    // part 1 is "Open".
    if (text.LoadString(id))
        AfxExtractSubString(field, text, part, '\n');
    return field;
}

// Carries an update handler's answers straight to a toolbar action, while the base class still
// records them in its fields.
class ToolCmdUI : public CCmdUI {
public:
    explicit ToolCmdUI(QAction* action) : m_action(action) {}
    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        m_action->setEnabled(on != 0);
    }
    void SetCheck(int check) override
    {
        CCmdUI::SetCheck(check);
        // Qt ignores setChecked on an action that is not checkable, so this must come first.
        m_action->setCheckable(true);
        m_action->setChecked(check != 0);
    }

private:
    QAction* m_action;
};

// The lock key an indicator pane shows, 0 for a pane that always shows its text.
int LockKeyOfIndicator(UINT id)
{
    switch (id) {
    case ID_INDICATOR_CAPS: return VK_CAPITAL;
    case ID_INDICATOR_NUM: return VK_NUMLOCK;
    default: return 0;
    }
}

// The colour of a toolbar strip's background: its four corners', when they agree.
std::optional<QRgb> StripBackground(const QImage& strip)
{
    // The strip must not be null; LoadToolBar tests that before calling.
    QRgb corner = strip.pixel(0, 0);
    int right = strip.width() - 1;
    int bottom = strip.height() - 1;
    if (strip.pixel(right, 0) != corner || strip.pixel(0, bottom) != corner || strip.pixel(right, bottom) != corner)
        return std::nullopt;
    return corner;
}

// A disabled button's image: each pixel grey, its grey level moved three
// fifths of the way to white (black outlines become a light grey); the
// strip's background stays as it is.
QPixmap DisabledImage(const QImage& image, std::optional<QRgb> background)
{
    // This format has 32 bits per pixel, which is what lets a scan line be read as an array of
    // QRgb below.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Alpha is forced to opaque on both sides, so only the colours are compared.
            if (background && (line[x] | 0xFF000000u) == (*background | 0xFF000000u))
                continue;
            // Black (0) becomes 255 - 255 * 2 / 5 = 153, grey 100 becomes 255 - 62 = 193, and
            // white stays 255.
            int grey = 255 - (255 - qGray(line[x])) * 2 / 5;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(out);
}

QMainWindow* MainOf(CWnd* frame) { return frame ? qobject_cast<QMainWindow*>(frame->GetQWidget()) : nullptr; }

struct DockSide {
    DWORD side;
    Qt::ToolBarArea area;
};
// Maps the CBRS_ALIGN_ flags to Qt's areas in both directions, for EnableDocking, GetDockSide and
// DockAt alike.
constexpr DockSide kDockSides[] = {
    {CBRS_ALIGN_LEFT, Qt::LeftToolBarArea},
    {CBRS_ALIGN_TOP, Qt::TopToolBarArea},
    {CBRS_ALIGN_RIGHT, Qt::RightToolBarArea},
    {CBRS_ALIGN_BOTTOM, Qt::BottomToolBarArea},
};

} // namespace

BOOL CControlBar::CreateBar(CWnd* frame, QWidget* widget, UINT id)
{
    NativeWindow* parent = frame ? frame->Native() : nullptr;
    // The frame needs its native window first, and a bar that already has a window is refused.
    if (!parent || m_hWnd)
        return FALSE;
    // The frame's native window takes ownership of the BarWindow; the plain pointer serves only to
    // attach this object to it.
    NativeWindow* window = parent->AddChild(std::make_unique<BarWindow>(widget, id));
    window->Attach(this);
    return TRUE;
}

BOOL CToolBar::Create(CWnd* parent, DWORD style, UINT id) { return CreateEx(parent, TBSTYLE_FLAT, style, CRect(), id); }

BOOL CToolBar::CreateEx(CWnd* parent, DWORD, DWORD style, CRect, UINT id)
{
    QMainWindow* main = MainOf(parent);
    if (!main)
        return FALSE;
    m_bar = new QToolBar(main);
    m_bar->setMovable(false);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Only the bottom flag is looked at; any other style puts the bar at the top.
    main->addToolBar((style & CBRS_ALIGN_BOTTOM) ? Qt::BottomToolBarArea : Qt::TopToolBarArea, m_bar);
    if (!CreateBar(parent, m_bar, id))
        return FALSE;
    auto* frame = dynamic_cast<CFrameWnd*>(parent);
    // Available only once CreateBar has attached the window. The connections and the timer below
    // are tied to this object, so the callbacks stop when it is destroyed.
    QObject* context = Native()->SignalContext();
    QObject::connect(m_bar, &QToolBar::actionTriggered, context, [frame](QAction* action) {
        if (frame && action->data().isValid())
            frame->SendMessage(WM_COMMAND, action->data().value<uint>(), 0);
    });
    // The buttons follow their update handlers whenever the event loop is idle.
    auto* idle = new QTimer(context);
    QObject::connect(idle, &QTimer::timeout, context, [this] { UpdateButtons(); });
    idle->start(250);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT id)
{
    const ToolbarTemplate* toolbar = AfxFindToolbarTemplate(int(id));
    // Both tests come before the clear, so a failed load leaves the present buttons in place.
    if (!toolbar || !m_bar)
        return FALSE;
    m_bar->clear();
    // Bitmap id holds the button images side by side; separators take none.
    QPixmap strip = AfxLoadResourceBitmap(int(id));
    QImage stripImage = strip.toImage();
    std::optional<QRgb> background = strip.isNull() ? std::nullopt : StripBackground(stripImage);
    // Counts images, not entries. With buttons 101, 0, 102 and a width of 16, the separator is
    // skipped and 102 takes the pixels from x = 16 to 31.
    int image = 0;
    if (!strip.isNull())
        m_bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    for (int command : toolbar->buttons) {
        if (command == 0) {
            m_bar->addSeparator();
            continue;
        }
        CString tip = PromptPart(UINT(command), 1);
        // The tip doubles as the action's text, which is what the button shows when there is no
        // bitmap.
        QAction* action = m_bar->addAction(AfxToQString(tip.IsEmpty() ? CString() : tip));
        action->setData(QVariant::fromValue<uint>(uint(command)));
        action->setToolTip(AfxToQString(tip));
        action->setStatusTip(AfxToQString(PromptPart(UINT(command), 0)));
        int w = toolbar->buttonWidth;
        // A strip that is too short leaves the later buttons without an icon: at width 16, the
        // third image needs 48 pixels, so a 40 pixel strip serves just two.
        if (!strip.isNull() && w > 0 && (image + 1) * w <= strip.width()) {
            QRect part(image * w, 0, w, toolbar->buttonHeight);
            QIcon icon(strip.copy(part));
            icon.addPixmap(DisabledImage(stripImage.copy(part), background), QIcon::Disabled);
            action->setIcon(icon);
        }
        ++image;
    }
    // Sets the first states at once instead of waiting for the timer.
    UpdateButtons();
    return TRUE;
}

void CToolBar::EnableDocking(DWORD sides)
{
    if (!m_bar)
        return;
    Qt::ToolBarAreas areas;
    for (const DockSide& entry : kDockSides) {
        if (sides & entry.side)
            areas |= entry.area;
    }
    m_bar->setFloatable(false);
    // With no known side given, the bar is pinned where it is and its allowed areas stay
    // unchanged.
    m_bar->setMovable(bool(areas));
    if (areas)
        m_bar->setAllowedAreas(areas);
}

DWORD CToolBar::GetDockSide() const
{
    QMainWindow* main = m_bar ? qobject_cast<QMainWindow*>(m_bar->parentWidget()) : nullptr;
    if (!main)
        return 0;
    Qt::ToolBarArea area = main->toolBarArea(m_bar);
    for (const DockSide& entry : kDockSides) {
        if (entry.area == area)
            return entry.side;
    }
    return 0;
}

BOOL CToolBar::DockAt(DWORD side)
{
    QMainWindow* main = m_bar ? qobject_cast<QMainWindow*>(m_bar->parentWidget()) : nullptr;
    if (!main)
        return FALSE;
    for (const DockSide& entry : kDockSides) {
        // The side must be exactly one flag: CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT (0x3000) equals no
        // entry and gives FALSE.
        if (entry.side == side && m_bar->isAreaAllowed(entry.area)) {
            // Read before the move and applied after it, so that docking leaves a hidden bar
            // hidden.
            bool shown = GetStyle() & WS_VISIBLE;
            main->addToolBar(entry.area, m_bar);
            m_bar->setVisible(shown);
            return TRUE;
        }
    }
    return FALSE;
}

void CToolBar::UpdateButtons()
{
    auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
    if (!m_bar || !frame)
        return;
    for (QAction* action : m_bar->actions()) {
        if (action->isSeparator() || !action->data().isValid())
            continue;
        ToolCmdUI ui(action);
        ui.m_nID = action->data().value<uint>();
        // Without an update handler, the button is enabled exactly when the command has a handler.
        // The non-null probe makes OnCmdMsg only look for it; a null there would run the command
        // on every tick. An update handler that never calls Enable leaves the enabled state as it
        // was.
        if (!ui.DoUpdate(frame)) {
            int probe = 0;
            action->setEnabled(frame->OnCmdMsg(ui.m_nID, int(CN_COMMAND), nullptr, &probe) != FALSE);
        }
    }
}

BOOL CStatusBar::Create(CWnd* parent, DWORD, UINT id)
{
    QMainWindow* main = MainOf(parent);
    if (!main)
        return FALSE;
    m_bar = new QStatusBar(main);
    main->setStatusBar(m_bar);
    return CreateBar(parent, m_bar, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (!m_bar || !ids || count <= 0)
        return FALSE;
    // Copied because ShowIndicators needs the ids again at each lock key change, when the caller's
    // array may be gone.
    m_ids.assign(ids, ids + count);
    for (QLabel* pane : m_panes)
        delete pane;
    m_panes.clear();
    for (int i = 0; i < count; ++i) {
        auto* pane = new QLabel(m_bar);
        // The message pane takes all spare width through its stretch of 1; the permanent widgets
        // stay at the right end.
        if (i == 0) {
            m_bar->addWidget(pane, 1);
        } else {
            CString text;
            text.LoadString(ids[i]);
            pane->setText(AfxToQString(text));
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // As wide as its text also while the text is not shown.
            pane->setMinimumWidth(pane->sizeHint().width());
            m_bar->addPermanentWidget(pane);
        }
        m_panes.push_back(pane);
    }
    // Both calls write into m_panes, so they must follow the loop that fills it.
    ShowIdleText();
    ShowIndicators();
    AfxOnLockKeysChanged(Native()->SignalContext(), [this] { ShowIndicators(); });
    return TRUE;
}

void CStatusBar::ShowIndicators()
{
    // Starts at 1 because pane 0 holds messages, not an indicator.
    for (size_t i = 1; i < m_panes.size() && i < m_ids.size(); ++i) {
        int lockKey = LockKeyOfIndicator(m_ids[i]);
        CString text;
        // While the lock is off, the text stays empty and blanks the pane, whose minimum width
        // keeps its place.
        if (lockKey == 0 || AfxLockKeyOn(lockKey))
            text.LoadString(m_ids[i]);
        m_panes[i]->setText(AfxToQString(text));
    }
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL)
{
    if (index < 0 || index >= int(m_panes.size()))
        return FALSE;
    m_panes[size_t(index)]->setText(AfxToQString(CString(text)));
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    if (index < 0 || index >= int(m_panes.size()))
        return CString();
    return AfxFromQString(m_panes[size_t(index)]->text());
}

void CStatusBar::ShowIdleText()
{
    CString idle;
    idle.LoadString(AFX_IDS_IDLEMESSAGE);
    SetPaneText(0, idle);
}

CControlBar* AfxFindControlBar(CFrameWnd* frame, UINT id)
{
    // Also null when the child with this id is not a control bar.
    return frame ? dynamic_cast<CControlBar*>(frame->GetDlgItem(int(id))) : nullptr;
}
