// The window of class "MFCGridCtrl": a GridWidget showing the model of the
// CGridWnd attached to it (an empty grid until one is), and passing what
// the user does to that CGridWnd.
#pragma once

#include "platform/grid/GridWidget.h"
#include "platform/ui/native/NativeWindow.h"

class CGridWnd;

class NativeGrid : public NativeWindow, private GridEvents {
public:
    NativeGrid(DWORD style, DWORD exStyle, int id, QWidget* parent);

    bool TakesFocus() const override { return true; }
    GridWidget* Grid() const { return m_grid; }
    const GridModel* Model() const;

private:
    CGridWnd* Owner() const;

    void GridMousePress(const CCellID& cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override;
    void GridMouseDrag(const CCellID& cell) override;
    void GridDoubleClick(const CCellID& cell) override;
    void GridTextTyped(const QString& text) override;
    void GridScrolled() override;
    void EditorFocusLost() override;
    void EditorOptionChosen() override;

    GridWidget* m_grid = nullptr;
    GridModel m_empty;
};
