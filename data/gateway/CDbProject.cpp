// The gateway's operations on the project data: projects, work items,
// measurement sheets, measurements, measuring points, objects, billing areas
// and deduction settings. Reads and single-row writes seek on the gateway's
// open table objects; the renumbering of sheets and the sheet count open
// short-lived dynasets, and the cascades and the removal of stale rows
// delete with one statement per table.
//
// Invariants:
// 1. A delete of a project, work item or sheet removes every row that
//    depends on it (work items; sheets, measuring points, objects, billing
//    areas, deduction settings; measurements) in one transaction: on any
//    error nothing is deleted and the result is false. The same holds for a
//    sheet deleted together with its own measuring points and the closing
//    of the gap in the numbers of the work item's sheets.
// 2. An insert of a project, work item or sheet first removes, in the same
//    transaction, rows that an older file may still hold under the new id,
//    so a new record never inherits them.
// 3. Every write that changed a row sets m_bModified; reads never do.
#include "data/gateway/CDb.h"

#include "data/records/CAG.h"
#include "data/records/CAbrBereich.h"
#include "data/records/CAbzugsberechnung.h"
#include "data/records/CAufmassblatt.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/tables/CTable_AbrBer.h"
#include "data/tables/CTable_Abzugsberechnung.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Baumassnahme.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Messung.h"
#include "data/tables/CTable_Objekt.h"
#include "data/gateway/DbTransaction.h"
#include "data/gateway/GatewayOps.h"
#include "data/records/MesspunktAreas.h"
#include "data/tables/RowColumns.h"
#include "data/text/Today.h"

#include "platform/core/CTime.h"

using korvalin::gateway::Guarded;
using korvalin::gateway::InsertRow;
using korvalin::gateway::InsertWithIdRule;
using korvalin::gateway::SeekKey;
using korvalin::gateway::UpdateWhenChanged;

namespace {

// Widens an id or a sheet number to a LONG variant for a seek. Float running numbers and the ids
// of billing areas build their variant directly, so that it has the type of their own field.
COleVariant Key(LONG id) { return COleVariant(id); }

LONG Today() { return static_cast<LONG>(GetToday()); }

// UpdateAbrBereich does not use this wrapper, because it has to treat the date columns differently
// from the others and so calls ForEachAreaColumn itself.
constexpr auto kAreaColumns = [](auto& t, auto& a, auto&& f) { korvalin::ForEachAreaColumn(t, a, f); };
constexpr auto kObjektColumns = [](auto& t, auto& o, auto&& f) { korvalin::ForEachObjektColumn(t, o, f); };

// The point columns that UpdateMesspunkt compares and writes, from a joined point.
void PointColumns(const CMesspunkt& point, Messpunkt_Data& row)
{
    // The key, Bauleistung_ID and LfdNr, is left alone: an update has already found its row by it,
    // and AddMesspunkt sets it before calling this.
    row.Station = point.Station;
    row.LZA = point.LZA;
    korvalin::AreasToRow(point.Flaeche, row);
    row.Bemerkungen = point.Bemerkungen;
}

bool SamePointColumns(const Messpunkt_Data& row, const CMesspunkt& point)
{
    // Starts from a copy of the stored row, so whatever PointColumns does not set is equal on both
    // sides and the whole-row comparison comes down to the point columns. The areas are compared
    // in the form in which they would be stored.
    Messpunkt_Data wanted = row;
    PointColumns(point, wanted);
    return wanted == row;
}

// The cascades delete with one statement per table; ids go in through
// "%d" only. DAO errors throw.
void DeleteRows(CDaoDatabase& database, const CString& sql) { database.Execute(sql, dbFailOnError); }

// The measurements that hang on a sheet id.
void RemoveSheetDependents(CDaoDatabase& database, LONG sheetId)
{
    CString sql;
    sql.Format("DELETE FROM Messung WHERE Aufmassblatt_ID = %d", sheetId);
    DeleteRows(database, sql);
}

// Everything that hangs on the work items that pass the test on
// Bauleistung_ID (one id, or those of a project), not their own rows.
void RemoveWorkItemsDependents(CDaoDatabase& database, const CString& workItems)
{
    // Must run before the sheets go. The subquery finds the measurements through Aufmassblatt, and
    // with those rows deleted it would match nothing and leave the measurements behind.
    DeleteRows(database,
               "DELETE FROM Messung WHERE Aufmassblatt_ID IN (SELECT Aufmassblatt_ID FROM Aufmassblatt WHERE " +
                   workItems + ")");
    // Each of these tables is filtered on its own Bauleistung_ID column, so the same test text
    // fits them all. Bauleistung is missing from the list on purpose: for a project the test
    // itself selects from that table.
    for (const char* table : {"Aufmassblatt", "Messpunkt", "Objekt", "Abrechnungsbereich", "Abzugsberechnung"})
        DeleteRows(database, CString("DELETE FROM ") + table + " WHERE " + workItems);
}

// Everything that hangs on a work item id, not the work-item row itself.
void RemoveWorkItemDependents(CDaoDatabase& database, LONG workId)
{
    CString workItem;
    // For id 7 the test reads "Bauleistung_ID = 7" and ends up in six statements: the one on
    // Messung and the five of the table list.
    workItem.Format("Bauleistung_ID = %d", workId);
    RemoveWorkItemsDependents(database, workItem);
}

// The work item's measuring points that the sheet measures and no other
// sheet of the work item does.
void RemovePointsMeasuredOnlyBy(CDaoDatabase& database, LONG workId, LONG sheetId)
{
    CString sql;
    // Both subqueries read Messung, so the sheet's measurements must still exist when this runs.
    // Example: the work item has points 1, 2 and 3, this sheet measures 1 and 2, another sheet
    // measures 2. Point 1 is deleted, 2 stays because of the other sheet, and 3 stays because this
    // sheet does not measure it.
    sql.Format("DELETE FROM Messpunkt WHERE Bauleistung_ID = %d"
               " AND LfdNr IN (SELECT LfdNr FROM Messung WHERE Aufmassblatt_ID = %d)"
               " AND LfdNr NOT IN (SELECT LfdNr FROM Messung WHERE Aufmassblatt_ID IN"
               " (SELECT Aufmassblatt_ID FROM Aufmassblatt WHERE Bauleistung_ID = %d AND Aufmassblatt_ID <> %d))",
               workId, sheetId, workId, sheetId);
    DeleteRows(database, sql);
}

// Moves each sheet of the work item numbered above number one number down,
// stamped as changed now, as an update of the sheet would.
void CloseNumberGap(CDaoDatabase& database, LONG workId, SHORT number)
{
    CTable_Aufmassblatt sheets(&database);
    sheets.OpenForBauleistung(workId, "");
    for (; !sheets.IsEOF(); sheets.MoveNext()) {
        // Example with number 2 and sheets 1, 2, 3 and 4: sheets 1 and 2 are skipped, 3 becomes 2
        // and 4 becomes 3. The sheet being deleted keeps its number here, as its own row is
        // removed by the caller.
        if (sheets.m_Data.LfdNr <= number)
            continue;
        sheets.Edit();
        sheets.m_Data.LfdNr = SHORT(sheets.m_Data.LfdNr - 1);
        sheets.m_Data.geaendert_am = static_cast<LONG>(CTime::GetCurrentTime().GetTime());
        sheets.Update();
    }
    sheets.Close();
}

// The work items of a project id with everything that hangs on them.
void RemoveProjectDependents(CDaoDatabase& database, LONG projectId)
{
    CString workItems;
    workItems.Format("Bauleistung_ID IN (SELECT Bauleistung_ID FROM Bauleistung WHERE Baumassnahme_ID = %d)",
                     projectId);
    RemoveWorkItemsDependents(database, workItems);
    CString sql;
    // The work-item rows go last. Each statement of the step before picks its rows through a
    // subquery on Bauleistung, which would come back empty if these rows were already gone.
    sql.Format("DELETE FROM Bauleistung WHERE Baumassnahme_ID = %d", projectId);
    DeleteRows(database, sql);
}

// A delete with its cascade as one transaction: seek(table) finds the row,
// removeDependents() clears what hangs on it, then the row goes. DAO errors
// are shown; nothing is kept then.
template <typename Table, typename Seek, typename RemoveDependents>
bool DeleteWithCascade(CDaoDatabase& database, const std::unique_ptr<Table>& table, bool& modified, Seek seek,
                       RemoveDependents removeDependents)
{
    if (!table)
        return false;
    try {
        // Checked before the transaction starts, so an unknown id or a table that cannot be
        // updated gives false before any dependent row is touched.
        if (!seek(*table) || !table->CanUpdate())
            return false;
        korvalin::DbTransaction transaction(database);
        removeDependents();
        // Seeks again so that the table stands on the right row directly before Delete, whatever
        // the cascade did in between; renumbering, for one, edits other rows of the same table. If
        // the row is no longer found, the method leaves without Commit and the cascade is not
        // kept.
        if (!seek(*table))
            return false;
        table->Delete();
        transaction.Commit();
    } catch (CDaoException* e) {
        korvalin::ReportDaoError(*table, e);
        korvalin::MoveFirstQuietly(*table);
        return false;
    }
    // After a DAO delete the removed record stays current but can no longer be read, so the table
    // is moved to a valid row for the next user.
    korvalin::MoveFirstQuietly(*table);
    // Set after Commit, so a cascade that failed does not mark the project data as changed.
    modified = true;
    return true;
}

// An insert of a parent row together with the removal of stale rows under
// its new id, as one transaction.
template <typename Table, typename Insert, typename RemoveStale>
bool InsertClean(CDaoDatabase& database, const std::unique_ptr<Table>& table, bool& modified, Insert insert,
                 RemoveStale removeStale)
{
    if (!table)
        return false;
    // The insert step sets the flag itself as soon as its row is written. If the removal of stale
    // rows or the commit then throws, that row is not kept, and the flag goes back to this value.
    // A flag that was already set by earlier work stays set.
    const bool wasModified = modified;
    try {
        korvalin::DbTransaction transaction(database);
        if (!insert())
            return false;
        // Follows the insert because the id may be settled only there. The callers' lambdas hold
        // the record by reference and read its id when they run, so they clear the rows under the
        // id that was really used.
        removeStale();
        transaction.Commit();
        return true;
    } catch (CDaoException* e) {
        korvalin::ReportDaoError(*table, e);
        modified = wasModified;
        return false;
    }
}

} // namespace

// ---- Reads

bool CDb::GetBaumassnahme(CBaumassnahme& record)
{
    if (!m_pBaumassnahme)
        return false;
    try {
        if (!SeekKey(*m_pBaumassnahme, Key(record.Baumassnahme_ID)))
            return false;
        // The two ids are taken over first, because the lookups of client and contractor below
        // need them. If one of those lookups fails, the record keeps the new ids while its other
        // fields are unchanged.
        record.Auftraggeber_ID = m_pBaumassnahme->m_Data.Auftraggeber_ID;
        record.Auftragnehmer_ID = m_pBaumassnahme->m_Data.Auftragnehmer_ID;
    } catch (CDaoException* e) {
        korvalin::ReportDaoError(*m_pBaumassnahme, e);
        return false;
    }
    CAG client;
    CAN contractor;
    // A project whose client or contractor cannot be read counts as not found as a whole.
    if (!GetAG(client, record.Auftraggeber_ID) || !GetAN(contractor, record.Auftragnehmer_ID))
        return false;
    record.AG1 = client.AG1;
    record.AG2 = client.AG2;
    record.AG3 = client.AG3;
    record.AN1 = contractor.AN1;
    record.AN2 = contractor.AN2;
    record.AN3 = contractor.AN3;
    // Assigns just the row part of the record. The table must still stand on the row found above,
    // so nothing called in between may move it.
    static_cast<Baumassnahme_Data&>(record) = m_pBaumassnahme->m_Data;
    return true;
}

bool CDb::GetBauleistung(CBauleistung& record, LONG id)
{
    const bool found = Guarded(m_pBauleistung, [&](CTable_Bauleistung& t) {
        if (!SeekKey(t, Key(id)))
            return false;
        static_cast<Bauleistung_Data&>(record) = t.m_Data;
        return true;
    });
    // Runs after the row has been copied, since the rule sets are looked up by the ids in it.
    // Their results are not passed on: a work item with a missing rule set is still reported as
    // found.
    if (found)
        LoadRuleSets(record);
    return found;
}

bool CDb::GetCurrentBauleistung(CBauleistung& record) { return GetBauleistung(record, m_BL_ID); }

bool CDb::LoadBauleistung(CBauleistung& record, LONG id) { return GetBauleistung(record, id); }

void CDb::LoadRuleSets(CBauleistung& record)
{
    GetZTVAOfBauleistung(record);
    GetZTVTOfBauleistung(record);
}

bool CDb::GetZTVAOfBauleistung(CBauleistung& record) { return GetZTVA(record.m_ZTVA, record.ZTV_Asphalt_ID); }

bool CDb::GetZTVTOfBauleistung(CBauleistung& record) { return GetZTVT(record.m_ZTVT, record.ZTVT_ID); }

bool CDb::GetAufmassblatt(CAufmassblatt& sheet)
{
    return m_pAufmassblatt && m_pAufmassblatt->ReadById(sheet);
}

bool CDb::GetAufmassblattByNr(CAufmassblatt& sheet)
{
    if (!m_pAufmassblatt)
        return false;
    CTable_Aufmassblatt& table = *m_pAufmassblatt;
    bool found = false;
    try {
        // A seek uses the table's current index. This lookup goes by work item and sheet number,
        // while the other seeks on this table go by sheet id.
        table.SetCurrentIndex("SecondaryKey");
        if (SeekKey(table, Key(sheet.Bauleistung_ID), Key(sheet.LfdNr))) {
            sheet = table.m_Data;
            found = true;
        }
    } catch (CDaoException* e) {
        korvalin::ReportDaoError(table, e);
    }
    try {
        // Has a try block of its own so that the index is put back even when the seek above threw.
        // If this fails, the result is false although the sheet may already be filled, because
        // later seeks by id could not rely on the index.
        table.SetCurrentIndex("PrimaryKey");
    } catch (CDaoException* e) {
        korvalin::ReportDaoError(table, e);
        return false;
    }
    return found;
}

bool CDb::GetObjektByNr(CBLObjekt& object)
{
    return Guarded(m_pObjekt, [&](CTable_Objekt& t) {
        // The caller fills in the work item and the running number of the object; together they
        // are the key of the row.
        if (!SeekKey(t, Key(object.Bauleistung_ID), COleVariant(object.LfdNr)))
            return false;
        korvalin::ReadColumns(t, object, kObjektColumns);
        return true;
    });
}

bool CDb::GetMessung(CMessung& measurement, LONG bauleistungId)
{
    const bool found = Guarded(m_pMessung, [&](CTable_Messung& t) {
        if (!SeekKey(t, Key(measurement.Aufmassblatt_ID), COleVariant(measurement.LfdNr)))
            return false;
        static_cast<Messung_Data&>(measurement) = t.m_Data;
        return true;
    });
    if (!found)
        return false;
    // Station and LZA are kept with the measuring point, not with the measurement. A measurement
    // row knows its sheet but not its work item, which is why the caller passes that id. If the
    // point is missing the result is false, although the measurement's own columns have been
    // copied by then.
    CMesspunkt point;
    point.Bauleistung_ID = bauleistungId;
    point.LfdNr = measurement.LfdNr;
    if (!GetMesspunkt(point))
        return false;
    measurement.Station = point.Station;
    measurement.LZA = point.LZA;
    return true;
}

bool CDb::GetMesspunkt(CMesspunkt& point)
{
    return Guarded(m_pMesspunkt, [&](CTable_Messpunkt& t) {
        if (!SeekKey(t, Key(point.Bauleistung_ID), COleVariant(point.LfdNr)))
            return false;
        // Copies the fields one by one because the areas need converting from row columns to the
        // point's Flaeche. The key fields stay as the caller gave them.
        point.Station = t.m_Data.Station;
        point.LZA = t.m_Data.LZA;
        korvalin::AreasFromRow(t.m_Data, point.Flaeche);
        point.Bemerkungen = t.m_Data.Bemerkungen;
        return true;
    });
}

bool CDb::GetAbrBereich(CAbrBereich& area)
{
    return Guarded(m_pAbrBer, [&](CTable_AbrBer& t) {
        if (!SeekKey(t, COleVariant(area.AbrBer_ID)))
            return false;
        korvalin::ReadColumns(t, area, kAreaColumns);
        return true;
    });
}

bool CDb::GetAbzugsberechnung(CAbzugsberechnung& record, LONG bauleistungId)
{
    return Guarded(m_pAbzugsberechnung, [&](CTable_Abzugsberechnung& t) {
        if (!SeekKey(t, Key(bauleistungId)))
            return false;
        record.Bauleistung_ID = bauleistungId;
        record.SetAll(t.m_Data);
        return true;
    });
}

LONG CDb::GetAufmassblattCount(LONG bauleistungId)
{
    if (!m_pAufmassblatt)
        return 0;
    CTable_Aufmassblatt sheets(&m_Database);
    sheets.OpenForBauleistung(bauleistungId, "");
    // MoveLast throws on an empty recordset, so a work item without sheets has to be caught here.
    if (sheets.IsEOF())
        return 0;
    // A DAO dynaset counts only the records visited so far. Without this move, a work item with
    // five sheets could be reported as having one.
    sheets.MoveLast();
    const LONG count = sheets.GetRecordCount();
    sheets.Close();
    return count;
}

bool CDb::ReadMesspunktData(LONG bauleistungId, float lfdNr, Messpunkt_Data& row)
{
    return m_pMesspunkt && m_pMesspunkt->ReadByKey(bauleistungId, lfdNr, row);
}

bool CDb::HasMessung(LONG sheetId, float lfdNr)
{
    return Guarded(m_pMessung, [&](CTable_Messung& t) { return SeekKey(t, Key(sheetId), COleVariant(lfdNr)); });
}

// ---- Updates

bool CDb::UpdateBaumassnahme(CBaumassnahme& record)
{
    const Baumassnahme_Data& data = record;
    return UpdateWhenChanged(
        m_pBaumassnahme, m_bModified,
        [&](CTable_Baumassnahme& t) { return SeekKey(t, Key(record.Baumassnahme_ID)); },
        [&](CTable_Baumassnahme& t) { return t.m_Data == data; },
        [&](CTable_Baumassnahme& t) {
            t.m_Data = data;
            // The new date goes into the row only. The caller's record keeps the date it came with
            // until it is read again.
            t.m_Data.geaendert_am = Today();
        });
}

bool CDb::UpdateBauleistung(CBauleistung& record)
{
    const Bauleistung_Data& data = record;
    // UpdateWhenChanged also reports success for a row that was found but already equal. This flag
    // tells the two cases apart, so the rule sets are loaded again only after a write, which may
    // have brought other rule-set ids.
    bool wrote = false;
    const bool found = UpdateWhenChanged(
        m_pBauleistung, m_bModified,
        [&](CTable_Bauleistung& t) { return SeekKey(t, Key(record.Bauleistung_ID)); },
        [&](CTable_Bauleistung& t) { return t.m_Data == data; },
        [&](CTable_Bauleistung& t) {
            t.m_Data = data;
            t.m_Data.geaendert_am = Today();
            wrote = true;
        });
    if (found && wrote)
        LoadRuleSets(record);
    return found;
}

bool CDb::UpdateAufmassblatt(CAufmassblatt& sheet, bool force)
{
    if (!m_pAufmassblatt)
        return false;
    // Two results come back: whether the sheet was found, which is returned, and whether its row
    // was written, which decides on m_bModified. An unchanged sheet gives true and leaves the flag
    // alone.
    bool changed = false;
    const bool found = m_pAufmassblatt->UpdateById(sheet, changed, force ? TRUE : FALSE);
    if (changed)
        m_bModified = true;
    return found;
}

bool CDb::UpdateAbrBereich(CAbrBereich& area)
{
    using korvalin::ColumnKind;
    return UpdateWhenChanged(
        m_pAbrBer, m_bModified, [&](CTable_AbrBer& t) { return SeekKey(t, COleVariant(area.AbrBer_ID)); },
        [&](CTable_AbrBer& t) {
            bool same = true;
            korvalin::ForEachAreaColumn(t, area, [&](const auto& column, const auto& field, ColumnKind kind) {
                // A date that differs does not count as a change. The write step leaves out the
                // same columns, so dates held in the record neither cause a write nor replace the
                // stored ones; geaendert_am is stamped separately afterwards.
                same = same && (kind == ColumnKind::Date || column == field);
            });
            return same;
        },
        [&](CTable_AbrBer& t) {
            korvalin::ForEachAreaColumn(t, area, [](auto& column, const auto& field, ColumnKind kind) {
                if (kind != ColumnKind::Date)
                    column = field;
            });
            t.geaendert_am = Today();
        });
}

bool CDb::UpdateMessung(CMessung measurement, bool* changed)
{
    return UpdateWhenChanged(
        m_pMessung, m_bModified,
        [&](CTable_Messung& t) {
            return SeekKey(t, Key(measurement.Aufmassblatt_ID), COleVariant(measurement.LfdNr));
        },
        [&](CTable_Messung& t) {
            // Station and LZA of the measurement take no part in this, as they belong to the
            // measuring point. A change to them has to go through UpdateMesspunkt.
            return korvalin::ArraysEqual(t.m_Data.Schicht, measurement.Schicht) &&
                   t.m_Data.Bemerkungen == measurement.Bemerkungen;
        },
        [&](CTable_Messung& t) {
            for (int i = 0; i < 5; ++i)
                t.m_Data.Schicht[i] = measurement.Schicht[i];
            t.m_Data.Bemerkungen = measurement.Bemerkungen;
            // Set to true on a write and not touched otherwise. The caller must start it at false
            // and can then collect the outcome of several calls in one variable; null means the
            // caller does not need it.
            if (changed)
                *changed = true;
        });
}

bool CDb::UpdateMesspunkt(CMesspunkt point)
{
    return UpdateWhenChanged(
        m_pMesspunkt, m_bModified,
        [&](CTable_Messpunkt& t) { return SeekKey(t, Key(point.Bauleistung_ID), COleVariant(point.LfdNr)); },
        [&](CTable_Messpunkt& t) { return SamePointColumns(t.m_Data, point); },
        [&](CTable_Messpunkt& t) { PointColumns(point, t.m_Data); });
}

bool CDb::UpdateMesspunktData(Messpunkt_Data& row, bool* changed)
{
    if (!m_pMesspunkt)
        return false;
    bool wrote = false;
    const bool found = m_pMesspunkt->UpdateByKey(row, wrote);
    // Both flags follow the actual write, not the find. As in UpdateMessung, the caller's flag is
    // not reset when nothing was written.
    if (wrote) {
        m_bModified = true;
        if (changed)
            *changed = true;
    }
    return found;
}

bool CDb::UpdateAbzugsberechnung(CAbzugsberechnung& record)
{
    return UpdateWhenChanged(
        m_pAbzugsberechnung, m_bModified,
        [&](CTable_Abzugsberechnung& t) { return SeekKey(t, Key(record.Bauleistung_ID)); },
        [&](CTable_Abzugsberechnung& t) { return t.m_Data == record; },
        [&](CTable_Abzugsberechnung& t) { t.m_Data.AssignFrom(record); });
}

// ---- Inserts

bool CDb::AddBaumassnahme(CBaumassnahme& record)
{
    return InsertClean(
        m_Database, m_pBaumassnahme, m_bModified,
        [&] {
            return InsertWithIdRule(
                m_pBaumassnahme, m_bModified, record.Baumassnahme_ID,
                [](CTable_Baumassnahme& t) { return t.m_Data.Baumassnahme_ID; },
                [&](CTable_Baumassnahme& t) {
                    t.m_Data = record;
                    // A new row carries the same day as creation and change date. The stamp comes
                    // after the record has been copied in, which would otherwise overwrite it.
                    t.m_Data.angelegt_am = t.m_Data.geaendert_am = Today();
                });
        },
        [&] { RemoveProjectDependents(m_Database, record.Baumassnahme_ID); });
}

bool CDb::AddBauleistung(CBauleistung& record)
{
    return InsertClean(
        m_Database, m_pBauleistung, m_bModified,
        [&] {
            return InsertWithIdRule(
                m_pBauleistung, m_bModified, record.Bauleistung_ID,
                [](CTable_Bauleistung& t) { return t.m_Data.Bauleistung_ID; },
                [&](CTable_Bauleistung& t) {
                    // The whole row part is copied, the id included, so the id rule must have
                    // settled it before this step runs.
                    t.m_Data = record;
                    t.m_Data.angelegt_am = t.m_Data.geaendert_am = Today();
                });
        },
        [&] { RemoveWorkItemDependents(m_Database, record.Bauleistung_ID); });
}

bool CDb::AddAufmassblatt(CAufmassblatt& sheet)
{
    // Spells out the steps that InsertWithIdRule bundles for the other parent rows, because the
    // calibration date has to be fetched between the id rule and AddNew.
    auto insert = [&] {
        return Guarded(m_pAufmassblatt, [&](CTable_Aufmassblatt& t) {
            if (!t.CanUpdate())
                return false;
            korvalin::gateway::ApplyIdRule(t, sheet.Aufmassblatt_ID,
                                           [](CTable_Aufmassblatt& s) { return s.m_Data.Aufmassblatt_ID; });
            // The last calibration of the sheet with the highest id, where the id rule left the table.
            if (sheet.LastKalDate == 0 && !t.IsEOF() && !t.IsBOF())
                sheet.LastKalDate = t.m_Data.LastKalDate;
            // Unlike the project and work-item inserts, this stamps the caller's sheet first and
            // then copies it to the row, so the caller holds the stored dates, and the calibration
            // date, without reading the sheet again.
            sheet.angelegt_am = sheet.geaendert_am = Today();
            // AddNew clears the field buffer for the new row, so everything needed from the
            // current row must have been read before it.
            t.AddNew();
            t.m_Data = sheet;
            t.Update();
            // After an insert DAO returns to the record that was current before AddNew. Going to
            // the bookmark makes the new sheet the current row.
            t.SetBookmark(t.GetLastModifiedBookmark());
            m_bModified = true;
            return true;
        });
    };
    return InsertClean(m_Database, m_pAufmassblatt, m_bModified, insert,
                       [&] { RemoveSheetDependents(m_Database, sheet.Aufmassblatt_ID); });
}

bool CDb::AddAbrBereich(CAbrBereich& area)
{
    return InsertWithIdRule(m_pAbrBer, m_bModified, area.AbrBer_ID, [](CTable_AbrBer& t) { return t.AbrBer_ID; },
                            [&](CTable_AbrBer& t) {
                                // The columns are copied first and the dates stamped second, so
                                // dates held in the record cannot replace today's.
                                korvalin::WriteColumns(t, area, kAreaColumns);
                                t.angelegt_am = t.geaendert_am = Today();
                            });
}

bool CDb::AddObjekt(const CBLObjekt& object)
{
    // There is no id to assign here: the row is identified by work item and running number, both
    // of which the caller supplies. The same goes for the inserts of points, measurements and
    // deduction settings below.
    return InsertRow(m_pObjekt, m_bModified,
                     [&](CTable_Objekt& t) { korvalin::WriteColumns(t, object, kObjektColumns); });
}

bool CDb::AddMesspunkt(const CMesspunkt& point)
{
    return InsertRow(m_pMesspunkt, m_bModified, [&](CTable_Messpunkt& t) {
        // The key is set here because PointColumns leaves it out.
        t.m_Data.Bauleistung_ID = point.Bauleistung_ID;
        t.m_Data.LfdNr = point.LfdNr;
        PointColumns(point, t.m_Data);
    });
}

bool CDb::AddMessung(const CMessung& measurement)
{
    // Stores the measurement's own columns. Its measuring point needs a row of its own through
    // AddMesspunkt, since GetMessung returns false without one.
    return InsertRow(m_pMessung, m_bModified, [&](CTable_Messung& t) { t.m_Data = measurement; });
}

bool CDb::AddAbzugsberechnung(const CAbzugsberechnung& record)
{
    return InsertRow(m_pAbzugsberechnung, m_bModified,
                     [&](CTable_Abzugsberechnung& t) { t.m_Data.AssignFrom(record); });
}

bool CDb::AppendMesspunktData(Messpunkt_Data& row)
{
    return m_pMesspunkt && m_pMesspunkt->Append(row, m_bModified);
}

// ---- Deletes

bool CDb::DeleteBaumassnahme(LONG id)
{
    return DeleteWithCascade(
        m_Database, m_pBaumassnahme, m_bModified,
        [&](CTable_Baumassnahme& t) { return SeekKey(t, Key(id)); },
        [&] { RemoveProjectDependents(m_Database, id); });
}

bool CDb::DeleteBauleistung(LONG id)
{
    return DeleteWithCascade(
        m_Database, m_pBauleistung, m_bModified, [&](CTable_Bauleistung& t) { return SeekKey(t, Key(id)); },
        [&] { RemoveWorkItemDependents(m_Database, id); });
}

bool CDb::DeleteAufmassblatt(LONG id)
{
    // Removes the sheet and its measurements only. The measuring points of the work item stay, and
    // later sheets keep their numbers, so a gap remains; DeleteAufmassblattAndRenumber handles
    // both.
    return DeleteWithCascade(
        m_Database, m_pAufmassblatt, m_bModified, [&](CTable_Aufmassblatt& t) { return SeekKey(t, Key(id)); },
        [&] { RemoveSheetDependents(m_Database, id); });
}

bool CDb::DeleteAufmassblattAndRenumber(LONG id)
{
    // The sheet is read up front because the cascade needs its work item and its number. This also
    // ends the call early for an unknown id.
    CAufmassblatt sheet;
    sheet.Aufmassblatt_ID = id;
    if (!GetAufmassblatt(sheet))
        return false;
    // The sheet's own number is not above itself: the gap closes whether the
    // later sheets move before or after its row goes.
    return DeleteWithCascade(
        m_Database, m_pAufmassblatt, m_bModified, [&](CTable_Aufmassblatt& t) { return SeekKey(t, Key(id)); },
        [&] {
            // Comes before the measurements are removed, because they are what shows which points
            // belong to this sheet alone. In the reverse order no point would be found and all of
            // them would stay.
            RemovePointsMeasuredOnlyBy(m_Database, sheet.Bauleistung_ID, id);
            RemoveSheetDependents(m_Database, id);
            CloseNumberGap(m_Database, sheet.Bauleistung_ID, sheet.LfdNr);
        });
}

bool CDb::DeleteAbrBereich(SHORT id)
{
    return korvalin::gateway::DeleteRow(m_pAbrBer, m_bModified,
                                        [&](CTable_AbrBer& t) { return SeekKey(t, COleVariant(id)); });
}

bool CDb::DeleteMessung(LONG sheetId, float lfdNr)
{
    // An absent table and a row that was not deleted both give false and leave m_bModified alone.
    // The measuring point with this number is kept, as other sheets may measure it too.
    if (!m_pMessung || !m_pMessung->DeleteByKey(sheetId, lfdNr))
        return false;
    m_bModified = true;
    return true;
}

bool CDb::DeleteMesspunkt(LONG bauleistungId, float lfdNr)
{
    // Measurements under this number are not touched. Once the point is gone, GetMessung returns
    // false for them, so a caller who wants them removed has to call DeleteMessung for each sheet.
    if (!m_pMesspunkt || !m_pMesspunkt->DeleteByKey(bauleistungId, lfdNr))
        return false;
    m_bModified = true;
    return true;
}
