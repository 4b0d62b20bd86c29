/*
 * Puts a GridWidget into a NativeWindow and links it to whichever CGridWnd is attached. Data flows
 * one way through Model(), which the widget calls back for its cells, and user actions flow the
 * other way through the GridEvents overrides. Each of these looks up the owner anew and does
 * nothing while there is none.
 */
#include "platform/grid/NativeGrid.h"

#include "platform/grid/CGridWnd.h"
#include "platform/ui/native/NativeDialog.h"

NativeGrid::NativeGrid(DWORD style, DWORD exStyle, int id, QWidget* parent)
    : NativeWindow(ControlClass::Custom, style, exStyle, id)
{
    // Keys reach the grid through PreTranslateMessage and OnKeyDown.
    AfxInstallDialogKeyFilter();
    // The widget asks for the model through this callback instead of keeping a pointer, so
    // attaching a CGridWnd later needs no new widget.
    m_grid = new GridWidget([this] { return Model(); }, this, parent);
    if (exStyle & WS_EX_CLIENTEDGE)
        m_grid->setFrameShape(QFrame::StyledPanel);
    else
        m_grid->setFrameShape(QFrame::NoFrame);
    SetWidget(m_grid);
}

// Null when nothing is attached or the attached object is not a CGridWnd.
CGridWnd* NativeGrid::Owner() const { return dynamic_cast<CGridWnd*>(Attached()); }

const GridModel* NativeGrid::Model() const
{
    CGridWnd* owner = Owner();
    // Never null, because GridWidget dereferences the result unchecked.
    return owner ? &owner->Model() : &m_empty;
}

void NativeGrid::GridMousePress(const CCellID& cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    if (CGridWnd* owner = Owner())
        owner->OnMousePress(cell, button, modifiers);
}

void NativeGrid::GridMouseDrag(const CCellID& cell)
{
    if (CGridWnd* owner = Owner())
        owner->OnMouseDrag(cell);
}

void NativeGrid::GridDoubleClick(const CCellID& cell)
{
    if (CGridWnd* owner = Owner())
        owner->OnDoubleClick(cell);
}

void NativeGrid::GridTextTyped(const QString& text)
{
    if (CGridWnd* owner = Owner())
        owner->OnTextTyped(AfxFromQString(text));
}

void NativeGrid::GridScrolled()
{
    if (CGridWnd* owner = Owner())
        owner->OnScrolled();
}

void NativeGrid::EditorFocusLost()
{
    if (CGridWnd* owner = Owner())
        owner->OnEditorFocusLost();
}

void NativeGrid::EditorOptionChosen()
{
    if (CGridWnd* owner = Owner())
        owner->EndEditing();
}
