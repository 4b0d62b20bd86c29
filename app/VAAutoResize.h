// VAAutoResize: the layout of the selection view's form, a table of control
// ids and their anchor flags; controls not listed keep their place.
#pragma once

#include "app/JAutoResize.h"

class VAAutoResize : public JAutoResize {
public:
    VAAutoResize() { SetLayoutType(1); }
    void ClassifyChild(int layoutType, ResizeItem& item) override;
    // The flags of control id; 0 when it is not listed.
    static int FlagsOf(int id);
};
