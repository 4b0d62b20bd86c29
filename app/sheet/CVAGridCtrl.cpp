/*
 * Defines the runtime class data of two otherwise header-only grid classes.
 */
#include "app/sheet/CVAGridCtrl.h"

IMPLEMENT_DYNAMIC(CKvGridCtrl, CJGridCtrl)
IMPLEMENT_DYNAMIC(CVAGridCtrl, CKvGridCtrl)
