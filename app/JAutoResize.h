// JAutoResize: moves and stretches the child controls of a form when the
// form is resized. At the first sizing with a positive width it records the
// client size and every child with its rectangle and anchor flags; each later
// sizing places every recorded child from its recorded rectangle and the
// change of the client size (dx, dy), so repeated resizing never drifts.
#pragma once

#include "platform/core/CArray.h"
#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/ui/CWnd.h"

// Anchor flags: which edges follow dx and dy.
enum : int {
    JAR_MOVE_RIGHT = 1,       // left and right + dx
    JAR_MOVE_DOWN = 2,        // top and bottom + dy
    JAR_STRETCH_RIGHT = 4,    // right + dx
    JAR_STRETCH_DOWN = 8,     // bottom + dy
    JAR_TOP_DOWN = 32,        // top + dy
    JAR_TOP_HALF = 64,        // top + dy/2
    JAR_TOP_THIRD = 128,      // top + dy/3
    JAR_BOTTOM_HALF = 256,    // bottom + dy/2
    JAR_LEFT_RIGHT = 512,     // left + dx
    JAR_RIGHT_RIGHT = 1024,   // right + dx
};

struct ResizeItem {
    int flags = 0;
    CWnd* window = nullptr;
    int id = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class JAutoResize {
public:
    JAutoResize() = default;
    virtual ~JAutoResize() = default;

    // -1 (initial) records nothing; 0 or more selects the classification.
    void SetLayoutType(int type) { m_nLayoutType = type; }
    void OnSize(CWnd* parent, UINT type, int cx, int cy);
    void RecordChildren(CWnd* parent);
    // Sets item.flags for the layout type.
    virtual void ClassifyChild(int layoutType, ResizeItem& item);
    void MoveControls(CWnd* parent, UINT type, int cx, int cy);

    // The rectangle of item after the client size changed by dx, dy.
    static CRect Place(const ResizeItem& item, int dx, int dy);

    int GetItemCount() const { return int(m_items.GetSize()); }

protected:
    int m_nInitialWidth = 0;
    int m_nInitialHeight = 0;

private:
    CArray<ResizeItem, const ResizeItem&> m_items;
    int m_nLayoutType = -1;
    CString m_strProfileKey;
};
