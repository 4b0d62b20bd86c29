// The names a resource script may use without defining them: window, dialog
// and control styles, virtual keys and the standard dialog ids.
#pragma once

#include <string_view>

bool AfxRcBuiltinSymbol(std::string_view name, long long& value);
