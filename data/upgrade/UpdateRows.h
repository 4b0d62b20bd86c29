// Helpers shared by the upgrade steps: the next free id of a table, the edit
// of every row of a whole-table dynaset (DAO errors pass to the caller) and
// the layer bits of a sheet.
#pragma once

#include "platform/dao/CDaoRecordset.h"

#include <algorithm>

namespace korvalin::update {

// The highest id + 1, 0 for an empty table (rows need not come in key order).
template <typename Recordset, typename GetId>
int NextId(Recordset& recordset, GetId id)
{
    int next = 0;
    if (recordset.IsBOF() && recordset.IsEOF())
        return next;
    for (recordset.MoveFirst(); !recordset.IsEOF(); recordset.MoveNext())
        next = std::max(next, int(id(recordset)) + 1);
    return next;
}

// Opens the recordset as a dynaset over its whole table and writes change(recordset) into every row.
template <typename Recordset, typename Change>
void EditEveryRow(Recordset& recordset, Change change)
{
    if (!recordset.IsOpen())
        recordset.Open(dbOpenDynaset);
    for (; !recordset.IsEOF(); recordset.MoveNext()) {
        recordset.Edit();
        change(recordset);
        recordset.Update();
    }
}

// A sheet's MessType without the bits of upper layers it does not measure:
// no surface course (slot 1) clears bit 1 of slots 2 and 3, no binder course
// (slot 2) clears bit 2 of slot 3.
inline void ClearUnmeasuredBits(BYTE (&messType)[5])
{
    if (messType[0] == 0) {
        messType[1] &= BYTE(~1);
        messType[2] &= BYTE(~1);
    }
    if (messType[1] == 0)
        messType[2] &= BYTE(~2);
}

} // namespace korvalin::update
