// CKvGridCtrl: the program's grid class between the general CJGridCtrl and
// the sheet grid; it adds nothing of its own.
#pragma once

#include "app/sheet/CJGridCtrl.h"

class CKvGridCtrl : public CJGridCtrl {
    DECLARE_DYNAMIC(CKvGridCtrl)
public:
    ~CKvGridCtrl() override = default;
};
