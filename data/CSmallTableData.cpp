// Run-time class of the small reference tables' base.
#include "data/CSmallTableData.h"

IMPLEMENT_DYNAMIC(CSmallTableData, CDaoRecordset)
