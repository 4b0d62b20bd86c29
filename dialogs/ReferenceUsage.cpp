/*
 * Finds out whether a reference entry is still named by rows of other tables, and by which table.
 * The Find functions run LastRow on one table after another in an else-if chain, so the first hit
 * sets where and the later tables are not opened. Callbacks copy names out of the row found, and
 * ProjectName and NameWorkItem follow its ids to the parent records; AnyRow serves the tests that
 * need no names.
 */
#include "dialogs/ReferenceUsage.h"

#include "data/gateway/CDb.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/tables/CTable_AbrBer.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Baumassnahme.h"
#include "data/tables/CTable_Standard.h"
#include "data/tables/CTable_ZTVA.h"

namespace korvalin {
namespace {

// Calls onRow on the last row of the table under the filter; false when none.
template <typename Table, typename OnRow>
bool LastRow(CDb* db, const CString& filter, OnRow&& onRow)
{
    Table table(&db->m_Database);
    // The filter has to be set before Open, which builds the query from it.
    table.m_strFilter = filter;
    table.Open(dbOpenDynaset);
    // Right after Open, end of file means an empty result; MoveLast on an empty DAO recordset
    // would throw.
    const bool found = !table.IsEOF();
    if (found) {
        table.MoveLast();
        // Runs before Close, while the fields of the row are still loaded.
        onRow(table);
    }
    table.Close();
    return found;
}

template <typename Table>
bool AnyRow(CDb* db, const CString& filter)
{
    return LastRow<Table>(db, filter, [](Table&) {});
}

CString Filter(const char* column, int id)
{
    CString filter;
    // "ZTVT_ID" and 7 give "ZTVT_ID = 7"; column goes in as it is, so it must be a column of the
    // table queried.
    filter.Format("%s = %d", column, id);
    return filter;
}

CString ProjectName(CDb* db, LONG projectId)
{
    CBaumassnahme project;
    project.Baumassnahme_ID = projectId;
    db->GetBaumassnahme(project);
    return project.Name;
}

// The work item's name and its project's name into usage.
void NameWorkItem(CDb* db, LONG workItemId, Usage& usage)
{
    CBauleistung work;
    // When the work item can't be loaded both names stay empty, yet the caller still sets where:
    // test where, not the names.
    if (db->LoadBauleistung(work, workItemId)) {
        usage.workItem = work.Name;
        usage.project = ProjectName(db, work.Baumassnahme_ID);
    }
}

} // namespace

Usage FindAddressUsage(CDb* db, const char* column, int id)
{
    Usage usage;
    const CString filter = Filter(column, id);
    // An id held by a work item and by a billing area gives where = 1 with the work item's names.
    // The same column name is used in all three tables.
    if (LastRow<CTable_Bauleistung>(db, filter, [&](CTable_Bauleistung& row) {
            usage.workItem = row.m_Data.Name;
            usage.project = ProjectName(db, row.m_Data.Baumassnahme_ID);
        }))
        usage.where = 1;
    else if (LastRow<CTable_Baumassnahme>(db, filter,
                                           [&](CTable_Baumassnahme& row) { usage.project = row.m_Data.Name; }))
        usage.where = 2;
    else if (LastRow<CTable_AbrBer>(db, filter, [&](CTable_AbrBer& row) { NameWorkItem(db, row.Bauleistung_ID, usage); }))
        usage.where = 3;
    return usage;
}

Usage FindGegenpolUsage(CDb* db, int id)
{
    Usage usage;
    CString sheets;
    // One query covers the five columns, so a sheet matches whichever of them holds the id.
    sheets.Format("Gegenpol1=%d OR Gegenpol2=%d OR Gegenpol3=%d OR Gegenpol4=%d OR Gegenpol5=%d", id, id, id, id, id);
    if (LastRow<CTable_Bauleistung>(db, Filter("Gegenpol_ID", id),
                                    [&](CTable_Bauleistung& row) { usage.workItem = row.m_Data.Name; }))
        usage.where = 1;
    else if (LastRow<CTable_Aufmassblatt>(db, sheets, [&](CTable_Aufmassblatt& row) {
                 NameWorkItem(db, row.m_Data.Bauleistung_ID, usage);
             }))
        usage.where = 2;
    return usage;
}

Usage FindGeraetetypUsage(CDb* db, int id)
{
    Usage usage;
    if (LastRow<CTable_Aufmassblatt>(db, Filter("GeraeteTyp_ID", id), [&](CTable_Aufmassblatt& row) {
            usage.sheetNr = row.m_Data.LfdNr;
            NameWorkItem(db, row.m_Data.Bauleistung_ID, usage);
        }))
        usage.where = 1;
    else if (LastRow<CTable_Bauleistung>(db, Filter("Geraetetyp_ID", id), [&](CTable_Bauleistung& row) {
                 usage.workItem = row.m_Data.Name;
                 usage.project = ProjectName(db, row.m_Data.Baumassnahme_ID);
             }))
        usage.where = 2;
    return usage;
}

Usage FindZtvtUsage(CDb* db, int id)
{
    Usage usage;
    if (AnyRow<CTable_Bauleistung>(db, Filter("ZTVT_ID", id)))
        usage.where = 1;
    else if (AnyRow<CTable_ZTVA>(db, Filter("def_ZTVT_ID", id)))
        usage.where = 2;
    return usage;
}

bool IsUsedByWorkItem(CDb* db, const char* column, int id) { return AnyRow<CTable_Bauleistung>(db, Filter(column, id)); }

bool IsDefaultPlace(CDb* db, int id) { return AnyRow<CTable_Standard>(db, Filter("OrtAuswertung_ID", id)); }

} // namespace korvalin
