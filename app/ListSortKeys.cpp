#include "app/ListSortKeys.h"

#include "platform/core/CTime.h"

namespace korvalin {

CString DateKey(LONG seconds) { return CTime(seconds).Format("%Y%m%d"); }

} // namespace korvalin
