// Reading a project for the transfer file.
#include "exchange/TransferCollect.h"

#include "data/gateway/CDb.h"
#include "data/records/CLZA.h"
#include "data/records/CMessmethode.h"
#include "data/records/CWaehrung.h"
#include "data/records/layertypes/CTable_Binderschicht.h"
#include "data/records/layertypes/CTable_Deckschicht.h"
#include "data/records/layertypes/CTable_Tragschicht.h"
#include "data/tables/CTable_AbrBer.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Messung.h"
#include "data/tables/CTable_Objekt.h"

namespace korvalin::transfer {

namespace {

// Calls row(table) for each row of the table with column = value, in the sort order.
template <typename Table, typename Row>
void ForEachRow(CDb& db, const char* column, LONG value, const char* sort, Row row)
{
    // The sort order becomes the order of the records in the transfer file. The callback gets the
    // open table standing on the current row; returning early from it skips that row alone, and
    // the loop goes on.
    Table table(&db.m_Database);
    table.m_strFilter.Format("%s = %d", column, value);
    table.m_strSort = sort;
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext())
        row(table);
    table.Close();
}

} // namespace

// Clears out first, so nothing of an earlier project survives. On failure out holds just the
// project id. The client and contractor texts come from the project record itself, whereas work
// items and areas look theirs up by id.
bool TransferCollector::Project(LONG projectId, TransferProject& out)
{
    out = TransferProject();
    out.record.Baumassnahme_ID = projectId;
    if (!m_db.GetBaumassnahme(out.record))
        return false;
    out.ag.AG1 = out.record.AG1;
    out.ag.AG2 = out.record.AG2;
    out.ag.AG3 = out.record.AG3;
    out.an.AN1 = out.record.AN1;
    out.an.AN2 = out.record.AN2;
    out.an.AN3 = out.record.AN3;
    return true;
}

// Resolves the ids of a loaded work item into texts and sub-records, because the file carries
// names in place of these database keys. A lookup that fails does not drop the work item.
TransferWorkItem TransferCollector::WorkItem(const CBauleistung& work)
{
    TransferWorkItem item;
    item.work = work;
    m_db.GetAG(item.ag, work.Auftraggeber_ID);
    m_db.GetAN(item.an, work.Auftragnehmer_ID);
    CLZA lza;
    lza.LZA_ID = work.LZA_ID;
    if (m_db.GetLZA(lza))
        item.lza = lza.LZA;
    CQSNr qs;
    qs.QSNr_ID = work.QSNr_ID;
    if (m_db.GetQSNr(qs))
        item.qsnr = qs.QSNr;
    // A failed load is replaced by a fresh record, so that no partly filled one gets into the
    // file; the deduction record below is treated the same way.
    if (!m_db.GetGeraetetyp(item.device, work.Geraetetyp_ID))
        item.device = CGeraetetyp();
    item.gegenpol = m_db.GetGegenpolName(work.Gegenpol_ID);
    item.messmethode = m_db.GetMessmethodeName(work.Messmethode_ID);
    item.tpd.TPD_ID = work.TPD_ID;
    m_db.GetTPD(item.tpd);
    if (!m_db.GetAbzugsberechnung(item.abzug, work.Bauleistung_ID))
        item.abzug = CAbzugsberechnung();
    CWaehrung currency;
    // Takes its key from item.abzug, so it has to come after that record is loaded or reset.
    currency.Waehrungs_ID = item.abzug.Waehrungs_ID;
    if (m_db.GetWaehrung(currency))
        item.waehrung = currency.Waehrung;
    item.deckschicht = CTable_Deckschicht::GetName(work.Deckschicht_ID);
    item.binderschicht = CTable_Binderschicht::GetName(work.Binderschicht_ID);
    item.tragschicht = CTable_Tragschicht::GetName(work.Tragschicht_ID);
    item.tragschicht2 = CTable_Tragschicht::GetName(work.Tragschicht2_ID);
    item.fundschicht = work.GetFundationTypCode();
    return item;
}

// Has to run before Objects, Areas, Points and Sheets, which go through the ids gathered here. The
// list is cleared first, so a second call does not double them, while out is appended to.
void TransferCollector::WorkItems(LONG projectId, std::vector<TransferWorkItem>& out)
{
    m_workItemIds.clear();
    ForEachRow<CTable_Bauleistung>(m_db, "Baumassnahme_ID", projectId, "Bauleistung_ID",
                                   [&](CTable_Bauleistung& t) {
                                       CBauleistung work;
                                       // The row serves just for its id; the full record comes
                                       // from the gateway. Its id is noted only after the load
                                       // succeeded, which is what keeps the children of a failed
                                       // work item out of the file.
                                       if (!m_db.LoadBauleistung(work, t.m_Data.Bauleistung_ID))
                                           return;
                                       out.push_back(WorkItem(work));
                                       m_workItemIds.push_back(work.Bauleistung_ID);
                                   });
}

// The table row supplies the key, work item and LfdNr, and GetObjektByNr loads the record by it.
// Without a preceding WorkItems call the id list is empty and nothing is collected.
void TransferCollector::Objects(std::vector<CBLObjekt>& out)
{
    for (LONG id : m_workItemIds)
        ForEachRow<CTable_Objekt>(m_db, "Bauleistung_ID", id, "LfdNr", [&](CTable_Objekt& t) {
            CBLObjekt object;
            object.Bauleistung_ID = t.Bauleistung_ID;
            object.LfdNr = t.LfdNr;
            if (m_db.GetObjektByNr(object))
                out.push_back(object);
        });
}

TransferArea TransferCollector::Area(const CAbrBereich& area)
{
    TransferArea item;
    item.area = area;
    m_db.GetAG(item.ag, area.Auftraggeber_ID);
    m_db.GetAN(item.an, area.Auftragnehmer_ID);
    return item;
}

// Areas are loaded by their own id, unlike objects and points, and pass through Area for the
// client and contractor texts.
void TransferCollector::Areas(std::vector<TransferArea>& out)
{
    for (LONG id : m_workItemIds)
        ForEachRow<CTable_AbrBer>(m_db, "Bauleistung_ID", id, "LfdNr_von", [&](CTable_AbrBer& t) {
            CAbrBereich area;
            area.AbrBer_ID = t.AbrBer_ID;
            if (m_db.GetAbrBereich(area))
                out.push_back(Area(area));
        });
}

// Works like Objects, with the pair of Bauleistung_ID and LfdNr as key.
void TransferCollector::Points(std::vector<CMesspunkt>& out)
{
    for (LONG id : m_workItemIds)
        ForEachRow<CTable_Messpunkt>(m_db, "Bauleistung_ID", id, "LfdNr", [&](CTable_Messpunkt& t) {
            CMesspunkt point;
            point.Bauleistung_ID = t.m_Data.Bauleistung_ID;
            point.LfdNr = t.m_Data.LfdNr;
            if (m_db.GetMesspunkt(point))
                out.push_back(point);
        });
}

TransferSheet TransferCollector::Sheet(const CAufmassblatt& sheet)
{
    TransferSheet item;
    item.sheet = sheet;
    if (!m_db.GetGeraetetyp(item.device, sheet.GeraeteTyp_ID))
        item.device = CGeraetetyp();
    // Set even when the device was not found; the device fields are then those of a fresh record.
    item.hasDevice = true;
    for (int slot = 0; slot < 5; ++slot)
        item.gegenpol[slot] = m_db.GetGegenpolName(sheet.Gegenpol[slot]);
    return item;
}

// Needs the ids from WorkItems and in turn fills the sheet ids for Measurements. A sheet that
// fails to load leaves no id, so its measurements are left out with it.
void TransferCollector::Sheets(std::vector<TransferSheet>& out)
{
    m_sheetIds.clear();
    for (LONG id : m_workItemIds)
        ForEachRow<CTable_Aufmassblatt>(m_db, "Bauleistung_ID", id, "Aufmassblatt_ID", [&](CTable_Aufmassblatt& t) {
            CAufmassblatt sheet;
            sheet.Aufmassblatt_ID = t.m_Data.Aufmassblatt_ID;
            if (!m_db.GetAufmassblatt(sheet))
                return;
            out.push_back(Sheet(sheet));
            m_sheetIds.push_back(sheet.Aufmassblatt_ID);
        });
}

void TransferCollector::Measurements(std::vector<CMessung>& out)
{
    // Only ids were kept, so the sheet is loaded once more for its Bauleistung_ID, which
    // GetMessung needs beside the measurement's own key.
    for (LONG id : m_sheetIds) {
        CAufmassblatt sheet;
        sheet.Aufmassblatt_ID = id;
        if (!m_db.GetAufmassblatt(sheet))
            continue;
        ForEachRow<CTable_Messung>(m_db, "Aufmassblatt_ID", id, "LfdNr", [&](CTable_Messung& t) {
            CMessung measurement;
            measurement.Aufmassblatt_ID = t.m_Data.Aufmassblatt_ID;
            measurement.LfdNr = t.m_Data.LfdNr;
            if (m_db.GetMessung(measurement, sheet.Bauleistung_ID))
                out.push_back(measurement);
        });
    }
}

// The order of the calls matters: WorkItems feeds the four steps after it, and Sheets feeds
// Measurements. One collector serves them all, since the id lists live in it. If the project
// cannot be read, out stays without any work items or records below them.
bool CollectTransferFile(CDb& db, LONG projectId, TransferFile& out)
{
    out = TransferFile();
    TransferCollector collector(db);
    if (!collector.Project(projectId, out.project))
        return false;
    collector.WorkItems(projectId, out.workItems);
    collector.Objects(out.objects);
    collector.Areas(out.areas);
    collector.Points(out.points);
    collector.Sheets(out.sheets);
    collector.Measurements(out.measurements);
    return true;
}

} // namespace korvalin::transfer
