// Step counters of the walks and sorts that must stay linear or n log n:
// the code counts one step per row visited or comparison made, and tests
// read the counts to catch a quadratic term coming back. Plain increments,
// no locking: read them only from the thread that did the work.
#pragma once

namespace korvalin::work {

enum Counter : int {
    StationLookBack, // rows visited to find the station of a ditto row
    ObjektSearch,    // objects looked at to find the one at a station
    ObjektCompare,   // comparisons of the object sort
    ListCompare,     // comparisons of a list view's sort
    ListKeyRead,     // records read for the sort keys of a list
    SqlPrepare,      // SQL statements the database layer prepared
    SqlStep,         // steps of the database layer's statements
    KeysetEntry,     // dynaset keyset entries a move looked at
    AusgleichRowLook, // compensation rows looked at to find the n-th of a layer
    NumberRead,      // number texts read back (StrToDouble)
    FixedWrite,      // numbers written in fixed notation ("%.2f", FormatFixed, ...)
    CounterCount
};

inline long g_steps[CounterCount] = {};

inline void Step(Counter c, long n = 1) { g_steps[c] += n; }
inline long Steps(Counter c) { return g_steps[c]; }
inline void ResetSteps()
{
    for (long& n : g_steps)
        n = 0;
}

} // namespace korvalin::work
