// CVAGridCtrl: the measurement grid of the sheet view (control 1235).
#pragma once

#include "app/sheet/CKvGridCtrl.h"

class CVAGridCtrl : public CKvGridCtrl {
    DECLARE_DYNAMIC(CVAGridCtrl)
public:
    ~CVAGridCtrl() override = default;

    void InitGrid(int columns, int rows, int fixedRows) { CJGridCtrl::InitGrid(columns, rows, fixedRows); }
};
