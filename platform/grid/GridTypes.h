// The grid's shared vocabulary: cell addresses and ranges, the cell state
// and text-format bits, and the notifications the grid sends its parent.
#pragma once

#include "platform/core/Types.h"
#include "platform/ui/WinMessages.h"

#include <algorithm>

// Text formats of a cell, as DrawText takes them.
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

// Cell state: only GVIS_READONLY means something to callers.
constexpr UINT GVIS_READONLY = 0x0008;

// WM_NOTIFY codes of the grid.
constexpr UINT GVN_ENDLABELEDIT = UINT(0u - 306);

// Sent to every ancestor when the grid turns from unmodified to modified.
constexpr UINT WM_GRID_MODIFIED = WM_USER + 1;

struct NM_GRIDVIEW {
    NMHDR hdr;
    int iRow;
    int iColumn;
};

struct CCellID {
    int row = -1;
    int col = -1;
    CCellID() = default;
    CCellID(int r, int c) : row(r), col(c) {}
    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID&) const = default;
};

// A rectangle of cells, both ends included; invalid when empty.
class CCellRange {
public:
    CCellRange() = default;
    CCellRange(int minRow, int minCol, int maxRow, int maxCol)
        : m_minRow(minRow), m_minCol(minCol), m_maxRow(maxRow), m_maxCol(maxCol)
    {
    }

    bool IsValid() const { return m_minRow >= 0 && m_minCol >= 0 && m_minRow <= m_maxRow && m_minCol <= m_maxCol; }
    bool InRange(int row, int col) const
    {
        return IsValid() && row >= m_minRow && row <= m_maxRow && col >= m_minCol && col <= m_maxCol;
    }
    bool InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
    int GetMinRow() const { return m_minRow; }
    int GetMinCol() const { return m_minCol; }
    int GetMaxRow() const { return m_maxRow; }
    int GetMaxCol() const { return m_maxCol; }
    int Count() const { return IsValid() ? (m_maxRow - m_minRow + 1) * (m_maxCol - m_minCol + 1) : 0; }
    CCellID GetTopLeft() const { return CCellID(m_minRow, m_minCol); }
    bool operator==(const CCellRange&) const = default;

    // The smallest range holding both ends.
    static CCellRange Spanning(const CCellID& a, const CCellID& b)
    {
        return CCellRange(std::min(a.row, b.row), std::min(a.col, b.col), std::max(a.row, b.row), std::max(a.col, b.col));
    }

private:
    int m_minRow = -1;
    int m_minCol = -1;
    int m_maxRow = -1;
    int m_maxCol = -1;
};
