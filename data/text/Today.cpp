// The current time as seconds since 1970.
#include "data/text/Today.h"

#include <ctime>

int64_t GetToday() { return static_cast<int64_t>(std::time(nullptr)); }
