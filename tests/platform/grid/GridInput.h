// What the user does to a grid window in the tests, through its Qt widget:
// mouse presses on a cell (or a point) of the viewport.
#pragma once

#include "platform/grid/CGridWnd.h"

#include <QPoint>
#include <Qt>

class QAbstractScrollArea;

namespace korvalin::test {

QAbstractScrollArea* GridArea(const CGridWnd& grid);
// The middle of the cell in viewport coordinates; the cell must be in view.
QPoint CellCentre(const CGridWnd& grid, int row, int col);
void PressAt(const CGridWnd& grid, const QPoint& point, Qt::MouseButton button,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void ClickCell(const CGridWnd& grid, int row, int col, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void DoubleClickCell(const CGridWnd& grid, int row, int col);

} // namespace korvalin::test
