/*
 * Turns cell positions into mouse events for the viewport of a grid's scroll area. A cell's centre
 * is computed first, then press and release events are sent straight to the viewport widget, and
 * the event queue is drained so that posted follow-up work is done before the caller checks
 * results.
 */
#include "tests/platform/grid/GridInput.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace korvalin::test {

QAbstractScrollArea* GridArea(const CGridWnd& grid) { return static_cast<QAbstractScrollArea*>(grid.GetQWidget()); }

// The cell's rectangle is relative to the scroll area, whose frame offsets the viewport: with a
// frame 1 pixel wide, (10, 10) becomes (9, 9).
QPoint CellCentre(const CGridWnd& grid, int row, int col)
{
    RECT rect{};
    EXPECT_TRUE(grid.GetCellRect(row, col, &rect)) << "cell " << row << ", " << col << " out of view";
    QAbstractScrollArea* area = GridArea(grid);
    QPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    return area->viewport()->mapFrom(area, centre);
}

namespace {

void Send(QWidget* target, QEvent::Type type, const QPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Qt's buttons() state holds the buttons still down after the event, so a release reports
    // none.
    Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(point), QPointF(target->mapToGlobal(point)), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

} // namespace

void PressAt(const CGridWnd& grid, const QPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QWidget* viewport = GridArea(grid)->viewport();
    Send(viewport, QEvent::MouseButtonPress, point, button, modifiers);
    Send(viewport, QEvent::MouseButtonRelease, point, button, modifiers);
    QCoreApplication::processEvents();
}

void ClickCell(const CGridWnd& grid, int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    PressAt(grid, CellCentre(grid, row, col), button, modifiers);
}

void DoubleClickCell(const CGridWnd& grid, int row, int col)
{
    QPoint point = CellCentre(grid, row, col);
    QWidget* viewport = GridArea(grid)->viewport();
    // Qt delivers a double click as press, release, double click, release; the second press is
    // replaced by the double click event.
    Send(viewport, QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::NoModifier);
    Send(viewport, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoModifier);
    Send(viewport, QEvent::MouseButtonDblClick, point, Qt::LeftButton, Qt::NoModifier);
    Send(viewport, QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::processEvents();
}

} // namespace korvalin::test
