// Sort keys shared by the list controls: dates as "%Y%m%d" of local time and
// numbers compared as numbers (a "%3d" text would put 1000 before 999).
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <unordered_map>

namespace korvalin {

CString DateKey(LONG seconds);

template <typename T>
int CompareNumbers(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The key of row id as read at the last fill, else read now into slot
// (a row the fill did not see).
template <typename Key, typename Read>
const Key& KeyOfRow(const std::unordered_map<LONG, Key>* keys, LONG id, Key& slot, Read read)
{
    if (keys) {
        auto found = keys->find(id);
        if (found != keys->end())
            return found->second;
    }
    slot = read(id);
    return slot;
}

} // namespace korvalin
