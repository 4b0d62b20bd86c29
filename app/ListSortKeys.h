// Sort keys shared by the list controls: dates by their day of local time
// and numbers compared as numbers (a "%3d" text would put 1000 before 999).
#pragma once

#include "platform/core/Types.h"

#include <unordered_map>

namespace korvalin {

// The day of local time as the number yyyymmdd, which orders as the text
// "%Y%m%d" does (every LONG time has a four-digit year); -1, before every
// day, for a time without a local date.
long DayKey(LONG seconds);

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
