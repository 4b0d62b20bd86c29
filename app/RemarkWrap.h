// Wrapping of one remark line of the work-item data sheet at a fixed width:
// the line is cut at its last blanks until it fits, a continuation starts
// with the blank it was cut at, and a word wider than the limit is broken
// so that no character is lost.
#pragma once

#include "platform/core/CString.h"

#include <functional>
#include <vector>

namespace korvalin {

// width gives a text's width in the units of limit.
std::vector<CString> WrapRemarkLine(const CString& line, int limit, const std::function<int(const CString&)>& width);

} // namespace korvalin
