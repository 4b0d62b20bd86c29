// The Qt widget of the grid window: paints the visible cells of a
// GridModel and nothing else, with the fixed rows on top and the fixed
// columns at the left while the rest scrolls (rows by whole rows, columns
// by pixels), and hosts the in-place editors. What the user does with the
// mouse and the editors goes to a GridEvents listener; the widget itself
// changes nothing in the model.
//
// Invariants:
// 1. All rows have one height; a row's place follows from its index, so a
//    paint touches only the rows in view, whatever the row count.
// 2. The layout (column offsets, scroll ranges) is rebuilt whenever the
//    model's layout version moved, before any paint, hit test or scroll.
#pragma once

#include "platform/grid/GridModel.h"

#include <QAbstractScrollArea>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;

class GridEvents {
public:
    virtual ~GridEvents() = default;
    virtual void GridMousePress(const CCellID& cell, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
    virtual void GridMouseDrag(const CCellID& cell) = 0;
    virtual void GridDoubleClick(const CCellID& cell) = 0;
    // Printable text typed while the grid (not an editor) has the focus and
    // no virtual key stands for it.
    virtual void GridTextTyped(const QString& text) = 0;
    virtual void GridScrolled() = 0;
    // The editor lost the focus to another widget (not to a popup).
    virtual void EditorFocusLost() = 0;
    // The user picked an option in the combo editor.
    virtual void EditorOptionChosen() = 0;
};

class GridWidget : public QAbstractScrollArea {
public:
    GridWidget(std::function<const GridModel*()> model, GridEvents* events, QWidget* parent);

    // Rebuilds the layout when the model's shape changed.
    void SyncLayout();
    int RowHeight() const { return m_rowHeight; }
    // The cell's rectangle in viewport coordinates (merged cells: the whole
    // merge); empty when the cell is out of view or outside the grid.
    QRect CellRect(int row, int col) const;
    // The cell under a viewport point; (-1, -1) outside every cell.
    CCellID CellAt(const QPoint& point) const;
    void EnsureVisible(int row, int col);
    // Rows and columns that show at least partly: fixed ones included.
    int VisibleRowCount() const;
    int VisibleColumnCount() const;
    void RedrawCell(int row, int col);
    void RedrawRow(int row);
    void RedrawAll();

    // Cells the last paint drew (a merge counts once).
    int LastPaintedCells() const { return m_paintedCells; }

    // The in-place editors: a line edit, or a drop-down list of options.
    void OpenEditor(const CCellID& cell, const QString& text, bool selectAll);
    void OpenComboEditor(const CCellID& cell, const GridModel::Options& options, const QString& current);
    bool EditorOpen() const;
    bool EditorHasFocus() const;
    bool ComboEditorOpen() const;
    QString EditorText() const;
    // Caret at the start or the end of the line editor's text.
    bool EditorCaretAtStart() const;
    bool EditorCaretAtEnd() const;
    void CloseEditor();
    QLineEdit* LineEditor() const { return m_lineEdit; }
    QComboBox* ComboEditor() const { return m_combo; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const GridModel& Model() const { return *m_model(); }
    void UpdateScrollBars();
    int TopRow() const;
    int ColumnLeft(int col) const;
    int ColumnAt(int x) const;
    int FixedWidth() const;
    int FixedHeight() const;
    void PaintRegion(class QPainter& painter, const QRect& area, int firstRow, int lastRow, int firstCol, int lastCol,
                     std::vector<CCellRange>& drawnMerges);
    void PaintCell(QPainter& painter, const QRect& rect, int row, int col);
    void PlaceEditor(QWidget* editor, const CCellID& cell);

    std::function<const GridModel*()> m_model;
    GridEvents* m_events;
    unsigned m_layoutVersion = ~0u;
    const GridModel* m_layoutModel = nullptr;
    std::vector<int> m_columnLeft; // device pixels from the grid's left edge; one more than columns
    int m_rowHeight = 20;
    int m_paintedCells = 0;
    QLineEdit* m_lineEdit = nullptr;
    QComboBox* m_combo = nullptr;
    CCellID m_editorCell;
};
