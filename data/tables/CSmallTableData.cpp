// Run-time class of the small reference tables' base.
#include "data/tables/CSmallTableData.h"

IMPLEMENT_DYNAMIC(CSmallTableData, CDaoRecordset)
