// The patterns that the gateway's single-row operations share, written once:
// read by key, update only when changed, insert, delete and the walk of
// find-or-add. Each runs on one of the gateway's open table-type recordsets
// (current index "PrimaryKey"); a missing table object (gateway not open)
// gives false. A DAO exception is shown with ShowDaoError, deleted, any
// pending edit is abandoned and the result is false; a failed delete also
// moves the recordset to its first row. The walks catch nothing.
#pragma once

#include "data/tables/RecordsetHelpers.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/CDaoRecordset.h"
#include "platform/dao/COleVariant.h"

#include <limits>
#include <memory>

namespace korvalin::gateway {

inline bool SeekKey(CDaoRecordset& table, COleVariant key)
{
    return table.Seek("=", &key) != FALSE;
}

inline bool SeekKey(CDaoRecordset& table, COleVariant key1, COleVariant key2)
{
    return table.Seek("=", &key1, &key2) != FALSE;
}

// body(table) -> bool, with exceptions turned into a shown error and false.
template <typename Table, typename Body>
bool Guarded(const std::unique_ptr<Table>& table, Body body)
{
    if (!table)
        return false;
    try {
        return body(*table);
    } catch (CDaoException* e) {
        ReportDaoError(*table, e);
        return false;
    }
}

// Seek with seek(table); when found and writable: equal(table) true -> true
// without writing; else Edit, write(table), Update, modified = true.
template <typename Table, typename Seek, typename Equal, typename Write>
bool UpdateWhenChanged(const std::unique_ptr<Table>& table, bool& modified, Seek seek, Equal equal, Write write)
{
    return Guarded(table, [&](Table& t) {
        if (!seek(t) || !t.CanUpdate())
            return false;
        if (equal(t))
            return true;
        t.Edit();
        write(t);
        t.Update();
        modified = true;
        return true;
    });
}

// AddNew, fill(table), Update, modified = true. The table stays on the row
// it was on: every later operation seeks by key or walks from the first
// row, so none needs the new row read back and made current.
template <typename Table, typename Fill>
bool InsertRow(const std::unique_ptr<Table>& table, bool& modified, Fill fill)
{
    return Guarded(table, [&](Table& t) {
        if (!t.CanUpdate())
            return false;
        t.AddNew();
        fill(t);
        t.Update();
        modified = true;
        return true;
    });
}

// Seek, Delete, first row, modified = true; an emptied table has no first row.
template <typename Table, typename Seek>
bool DeleteRow(const std::unique_ptr<Table>& table, bool& modified, Seek seek)
{
    if (!table)
        return false;
    try {
        if (!seek(*table) || !table->CanUpdate())
            return false;
        table->Delete();
    } catch (CDaoException* e) {
        ReportDaoError(*table, e);
        MoveFirstQuietly(*table);
        return false;
    }
    MoveFirstQuietly(*table);
    modified = true;
    return true;
}

// The walk of find-or-add over all rows in ascending id order: the id of the
// first row that matches(table), or -1; unused ends as the smallest id not
// in use (0 for an empty table; negative ids never count).
template <typename Table, typename GetId, typename Matches>
int FindWalk(Table& table, int& unused, GetId getId, Matches matches)
{
    unused = 0;
    if (table.GetRecordCount() == 0)
        return -1;
    for (table.MoveFirst(); !table.IsEOF(); table.MoveNext()) {
        const int id = int(getId(table));
        if (id == unused)
            ++unused;
        if (matches(table))
            return id;
    }
    return -1;
}

// The id rule of the inserts that choose their id: 0 in an empty table
// whatever id held; otherwise -1 becomes the highest id + 1 (the table's
// last row in key order) and any other id stays; a highest id at the top
// of the id's range throws the DAO overflow error. Leaves the table on its
// last row when it is not empty.
template <typename Table, typename GetId, typename IdType>
void ApplyIdRule(Table& table, IdType& id, GetId getId)
{
    if (table.GetRecordCount() == 0) {
        id = 0;
        return;
    }
    table.MoveLast();
    if (id != -1)
        return;
    // A full id range fails like a value too large for its column.
    const auto highest = getId(table);
    if (highest >= std::numeric_limits<IdType>::max())
        AfxThrowDaoException(AFX_DAO_ERROR_NUMERIC_OVERFLOW, "DAO.Recordset");
    id = IdType(highest + 1);
}

// The insert of the tables whose ids the gateway chooses: the id rule on id
// (written back into the caller's record), then as InsertRow.
template <typename Table, typename IdType, typename GetId, typename Fill>
bool InsertWithIdRule(const std::unique_ptr<Table>& table, bool& modified, IdType& id, GetId getId, Fill fill)
{
    return Guarded(table, [&](Table& t) {
        if (!t.CanUpdate())
            return false;
        ApplyIdRule(t, id, getId);
        t.AddNew();
        fill(t);
        t.Update();
        modified = true;
        return true;
    });
}

} // namespace korvalin::gateway
