// The import of a read transfer file into the database.
#include "exchange/TransferImport.h"

#include "data/gateway/CDb.h"
#include "data/gateway/DaoError.h"
#include "data/gateway/DbTransaction.h"
#include "data/records/CGegenpol.h"
#include "data/records/CLZA.h"
#include "data/records/CMessmethode.h"
#include "data/tables/CTable_Baumassnahme.h"

#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoException.h"

#include <utility>

namespace korvalin::transfer {

namespace {

constexpr const char kLZAQuestion[] = "Ungültige Lage zur Achse in der Baumassnahme '%s': '%s'\nKorrektur auf: '%s' ?";

// Deletes the record at index of an owning array and closes the gap.
template <typename Array>
void RemoveRecord(Array& array, int index)
{
    // The array holds plain pointers, so the record is deleted while its slot can still be
    // reached; RemoveAt then drops only the slot and moves the later records down by one.
    delete array.m_Array.GetAt(index);
    array.m_Array.RemoveAt(index);
}

// Each record's work-item link from the file's id to the work item's
// position; records whose work item is not in the file are left out.
template <typename Array>
int RelinkToWorkItems(Array& array, const CArrayBL& workItems)
{
    int dropped = 0;
    // Walking from the back means a removal shifts only records that were already handled, so none
    // is skipped.
    for (int i = array.GetCount() - 1; i >= 0; --i) {
        auto* record = array.GetAt(i);
        const int position = workItems.FindIndexById(record->Bauleistung_ID);
        // An id that is not found comes back as an index at or past the end, not as a negative
        // number.
        if (position >= workItems.GetSize()) {
            RemoveRecord(array, i);
            ++dropped;
        } else {
            // From here on the link field holds an index into workItems, not an id: with work
            // items of file ids 4 and 9, a record linked to 9 gets 1. The work items must keep
            // their order until LinkToStoredWorkItems has run.
            record->Bauleistung_ID = position;
        }
    }
    return dropped;
}

// Positions back to the new ids of the stored work items.
template <typename Array>
void LinkToStoredWorkItems(Array& array, const CArrayBL& workItems)
{
    // Works only once per array and only after the work items are stored: a second pass would take
    // the new ids for positions.
    for (int i = 0; i < array.GetCount(); ++i)
        array.GetAt(i)->Bauleistung_ID = workItems.GetIdAt(array.GetAt(i)->Bauleistung_ID);
}

} // namespace

TransferImport::TransferImport(CDb& db, TransferFile file) : m_db(db), m_file(std::move(file))
{
    // The measurements get no database here; m_me is handed it in StoreMessungen.
    m_bl.m_pDb = &db;
    m_obj.m_pDb = &db;
    m_abrBer.m_pDb = &db;
    m_mpkt.m_pDb = &db;
    m_ab.m_pDb = &db;
    m_abzug.m_pDb = &db;
}

ImportResult TransferImport::Run(const NameConflictQuestion& ask)
{
    try {
        if (!ReadBaumassnahme())
            return ImportResult::Failed;
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return ImportResult::Failed;
    }
    // Taken after ReadBaumassnahme, so a change of the flag by that step survives a failed or
    // cancelled run.
    const bool wasModified = m_db.m_bModified;
    ImportResult result = ImportResult::Failed;
    try {
        // The transaction object lives inside the try block, so it is already destroyed when the
        // handler below shows its box and when the flag is put back.
        DbTransaction transaction(m_db.m_Database);
        bool cancelled = false;
        if (!ResolveNameConflict(ask, cancelled)) {
            result = cancelled ? ImportResult::Cancelled : ImportResult::Failed;
        } else if (ReadSections() && Finish()) {
            transaction.Commit();
            result = ImportResult::Imported;
        }
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        result = ImportResult::Failed;
    }
    if (result != ImportResult::Imported) {
        m_db.m_bModified = wasModified;
        return result;
    }
    if (m_dropped > 0) {
        CString text;
        text.Format(kOrphansMessage, m_dropped);
        AfxMessageBox(text, MB_ICONWARNING);
    }
    return result;
}

bool TransferImport::ReadBaumassnahme()
{
    const TransferProject& source = m_file.project;
    // Copies only the Baumassnahme_Data part of the record; what CBaumassnahme adds to it stays as
    // constructed. The client and contractor ids copied along are replaced below by those of this
    // database.
    static_cast<Baumassnahme_Data&>(m_project) = source.record;
    CAG client = source.ag;
    CAN contractor = source.an;
    const int clientId = m_db.FindOrAddAG(client);
    if (clientId < 0)
        return false;
    const int contractorId = m_db.FindOrAddAN(contractor);
    if (contractorId < 0)
        return false;
    m_project.Auftraggeber_ID = SHORT(clientId);
    m_project.Auftragnehmer_ID = SHORT(contractorId);
    return true;
}

// Looks for a project of the same name and for the smallest unused id in one walk. The result is
// left in m_project; false with cancelled unset means that deleting the old project failed.
bool TransferImport::ResolveNameConflict(const NameConflictQuestion& ask, bool& cancelled)
{
    cancelled = false;
    // Counts up over the ids in ascending order and stops at the first gap: ids 0, 1, 3 give 2. It
    // need not be reset when the walk starts again, because the ids below it are already known to
    // be taken.
    int candidate = 0;
    for (bool walkAgain = true; walkAgain;) {
        walkAgain = false;
        CTable_Baumassnahme projects(&m_db.m_Database);
        projects.m_strSort = "Baumassnahme_ID";
        projects.Open(dbOpenDynaset);
        for (; !projects.IsEOF(); projects.MoveNext()) {
            const LONG id = projects.m_Data.Baumassnahme_ID;
            if (projects.m_Data.Name == m_project.Name) {
                CString name = m_project.Name;
                // Without a callback a name conflict counts as a cancel, so no project is replaced
                // unasked.
                const int answer = ask ? ask(name) : CONFLICT_CANCEL;
                if (answer == CONFLICT_RENAME) {
                    m_project.Name = name;
                    // The new name may match a project already passed, so the walk starts over and
                    // may ask again.
                    walkAgain = true;
                    break;
                }
                projects.Close();
                if (answer != CONFLICT_REPLACE) {
                    cancelled = true;
                    return false;
                }
                if (!m_db.DeleteBaumassnahme(id))
                    return false;
                // The candidate is either a gap below the deleted project's id or that id itself,
                // which has just become free. With ids 0, 1, 2 and the conflict at 1, the new
                // project gets 1.
                m_project.Baumassnahme_ID = candidate;
                return true;
            }
            if (id == candidate)
                ++candidate;
        }
        if (projects.IsOpen())
            projects.Close();
    }
    m_project.Baumassnahme_ID = candidate;
    return true;
}

// Turns the master-data texts of the work items into ids of this database and fills m_bl and
// m_abzug. The work items keep their file ids, which the later sections are matched against.
bool TransferImport::ReadBauleistungen()
{
    for (TransferWorkItem& item : m_file.workItems) {
        CBauleistung& work = item.work;
        work.Baumassnahme_ID = m_project.Baumassnahme_ID;
        CGegenpol pole;
        pole.Gegenpol = item.gegenpol;
        CMessmethode method;
        method.Messmethode = item.messmethode;
        CLZA lza;
        lza.LZA = item.lza;
        CQSNr qs;
        qs.QSNr = item.qsnr;
        // A failure passes down the chain as -1 and keeps the later lookups from running, so the
        // single test of the last id covers all seven.
        const int client = m_db.FindOrAddAG(item.ag);
        const int contractor = client < 0 ? -1 : m_db.FindOrAddAN(item.an);
        const int scheme = contractor < 0 ? -1 : m_db.FindOrAddLZA(lza);
        const int qsnr = scheme < 0 ? -1 : m_db.FindOrAddQSNr(qs);
        const int device = qsnr < 0 ? -1 : m_db.FindOrAddGeraetetyp(item.device);
        const int counterPole = device < 0 ? -1 : m_db.FindOrAddGegenpol(pole);
        const int measuring = counterPole < 0 ? -1 : m_db.FindOrAddMessmethode(method);
        if (measuring < 0)
            return false;
        work.Auftraggeber_ID = SHORT(client);
        work.Auftragnehmer_ID = SHORT(contractor);
        work.LZA_ID = SHORT(scheme);
        work.QSNr_ID = SHORT(qsnr);
        work.Geraetetyp_ID = SHORT(device);
        work.Gegenpol_ID = SHORT(counterPole);
        work.Messmethode_ID = SHORT(measuring);
        item.abzug.Waehrungs_ID = BYTE(m_db.FindWaehrungId(item.waehrung));
        int nextId = 0;
        const int ztvt = m_db.FindZTVT(work.m_ZTVT, nextId);
        // This text is only looked up, not added: one that is unknown here falls back to id 1.
        work.ZTVT_ID = SHORT(ztvt >= 0 ? ztvt : 1);
        const int ztva = m_db.FindOrAddZTVA(work.m_ZTVA);
        const int tpd = ztva < 0 ? -1 : m_db.FindOrAddTPD(item.tpd);
        if (tpd < 0)
            return false;
        work.ZTV_Asphalt_ID = SHORT(ztva);
        work.TPD_ID = SHORT(tpd);
        // Both arrays grow in step, one entry each per line; Relink depends on it when it links
        // deduction i to work item i.
        if (!m_bl.AddCopy(work) || !m_abzug.AddCopy(item.abzug))
            return false;
    }
    return true;
}

// The work items must come first, because a sheet without a device of its own takes the device
// type from m_bl.
bool TransferImport::ReadSections()
{
    if (!ReadBauleistungen())
        return false;
    ReadObjekte();
    if (!ReadAbrBereiche())
        return false;
    ReadMesspunkte();
    if (!ReadAufmassblaetter())
        return false;
    ReadMessungen();
    return true;
}

void TransferImport::ReadObjekte()
{
    for (const CBLObjekt& object : m_file.objects)
        m_obj.AddCopy(object);
}

bool TransferImport::ReadAbrBereiche()
{
    for (TransferArea& item : m_file.areas) {
        const int client = m_db.FindOrAddAG(item.ag);
        const int contractor = client < 0 ? -1 : m_db.FindOrAddAN(item.an);
        if (contractor < 0)
            return false;
        item.area.Auftraggeber_ID = SHORT(client);
        item.area.Auftragnehmer_ID = SHORT(contractor);
        if (!m_abrBer.AddCopy(item.area))
            return false;
    }
    return true;
}

void TransferImport::ReadMesspunkte()
{
    for (const CMesspunkt& point : m_file.points)
        m_mpkt.AddCopy(point);
}

bool TransferImport::ReadAufmassblaetter()
{
    for (TransferSheet& item : m_file.sheets) {
        CAufmassblatt& sheet = item.sheet;
        if (!item.hasDevice) {
            // The search goes by the file's id, so it has to happen before Relink turns the links
            // into positions. A sheet whose work item is not found keeps its value here and is
            // dropped in Relink.
            if (const CBauleistung* work = m_bl.FindById(sheet.Bauleistung_ID))
                sheet.GeraeteTyp_ID = work->Geraetetyp_ID;
        } else {
            const int device = m_db.FindOrAddGeraetetyp(item.device);
            if (device < 0)
                return false;
            sheet.GeraeteTyp_ID = SHORT(device);
        }
        for (int slot = 0; slot < 5; ++slot) {
            // An empty text leaves the id already in this slot untouched and creates no
            // master-data record.
            if (item.gegenpol[slot].IsEmpty())
                continue;
            CGegenpol pole;
            pole.Gegenpol = item.gegenpol[slot];
            const int id = m_db.FindOrAddGegenpol(pole);
            if (id < 0)
                return false;
            sheet.Gegenpol[slot] = SHORT(id);
        }
        if (!m_ab.AddCopy(sheet))
            return false;
    }
    return true;
}

void TransferImport::ReadMessungen()
{
    for (const CMessung& measurement : m_file.measurements)
        m_me.Add(measurement);
}

void TransferImport::Relink()
{
    // The deduction records come one per work-item line, in line order.
    for (int i = 0; i < m_abzug.GetCount(); ++i)
        m_abzug.GetAt(i)->Bauleistung_ID = i;
    // The sheets are thinned out before the measurements are matched below, so a measurement of a
    // dropped sheet finds no parent and is dropped and counted as well.
    m_dropped += RelinkToWorkItems(m_ab, m_bl);
    m_dropped += RelinkToWorkItems(m_abrBer, m_bl);
    m_dropped += RelinkToWorkItems(m_obj, m_bl);
    m_dropped += RelinkToWorkItems(m_mpkt, m_bl);
    for (int i = m_me.GetCount() - 1; i >= 0; --i) {
        CMessung& measurement = m_me.GetAt(i);
        // Positions refer to the sheets that remain: if the sheets had file ids 10, 11, 12 and 10
        // was dropped, a measurement of 12 gets 1.
        const int position = m_ab.FindIndexById(measurement.Aufmassblatt_ID);
        if (position >= m_ab.GetCount()) {
            // Measurements are held by value, unlike the records RemoveRecord handles, so there is
            // nothing to delete.
            m_me.m_Array.RemoveAt(i);
            ++m_dropped;
        } else {
            measurement.Aufmassblatt_ID = position;
        }
    }
}

bool TransferImport::Finish()
{
    Relink();
    // Parents go before children: the project, then the work items, whose new ids the following
    // steps put into their links. The chain stops at the first step that fails.
    if (!m_db.AddBaumassnahme(m_project) || !m_bl.InsertAll() || !StoreAbrBereiche() || !StoreObjekte() ||
        !StoreAbzugsberechnungen())
        return false;
    // Must run before StoreMesspunkte, for two reasons: the check finds a work item's points by
    // position, which that step overwrites with ids, and it may still change points that are about
    // to be stored.
    for (int i = 0; i < m_bl.GetSize(); ++i)
        if (!CheckLZA(i))
            return false;
    // The measurements come last because they need the new ids of the stored sheets.
    return StoreMesspunkte() && StoreAufmassblaetter() && StoreMessungen();
}

bool TransferImport::StoreAbrBereiche()
{
    LinkToStoredWorkItems(m_abrBer, m_bl);
    return m_abrBer.InsertAll();
}

bool TransferImport::StoreObjekte()
{
    LinkToStoredWorkItems(m_obj, m_bl);
    return m_obj.InsertAll();
}

bool TransferImport::StoreAbzugsberechnungen()
{
    LinkToStoredWorkItems(m_abzug, m_bl);
    return m_abzug.InsertAll();
}

// Gathers the distinct axis positions of one work item's points, intermediate points left out, in
// order of first appearance: points with L, M, L give the joined text "L ; M".
void TransferImport::CollectLZATexts(int position, LZAList& texts, CString& joined)
{
    for (int i = 0; i < m_mpkt.GetCount(); ++i) {
        CMesspunkt& point = *m_mpkt.GetAt(i);
        if (point.Bauleistung_ID != position || point.IsZwischenpunkt())
            continue;
        if (point.LZA.IsEmpty()) {
            // Changes the point itself, so the replacement and the remark are stored with it
            // later.
            point.LZA = "X";
            point.Bemerkungen += "LZA leer";
        }
        if (texts.AddUnique(point.LZA)) {
            if (!joined.IsEmpty())
                joined += " ; ";
            joined += point.LZA;
        }
    }
}

// Compares the positions used by the points with the items of the work item's scheme and offers a
// scheme made of the used ones if any is missing. False means a failed write, not a mismatch; a
// work item without such points passes without a question.
bool TransferImport::CheckLZA(int position)
{
    LZAList texts;
    CString joined;
    CollectLZATexts(position, texts, joined);
    CBauleistung& work = *m_bl.GetAt(position);
    CStringArray items;
    m_db.GetLZAItems(work.LZA_ID, items);
    bool allKnown = true;
    for (INT_PTR t = 0; t < texts.GetSize() && allKnown; ++t) {
        bool known = false;
        for (INT_PTR k = 0; k < items.GetSize() && !known; ++k)
            known = texts.GetAt(t) == items.GetAt(k);
        allKnown = known;
    }
    if (allKnown)
        return true;
    CLZA current;
    current.LZA_ID = work.LZA_ID;
    m_db.GetLZA(current);
    CString question;
    question.Format(kLZAQuestion, work.Name.GetString(), current.LZA.GetString(), joined.GetString());
    // Declining keeps the scheme as it is, and the import goes on.
    if (AfxMessageBox(question, MB_YESNO) != IDYES)
        return true;
    CLZA corrected;
    corrected.LZA = joined;
    const int id = m_db.FindOrAddLZA(corrected);
    if (id < 0)
        return false;
    work.LZA_ID = SHORT(id);
    // The work item was already inserted with its old scheme, so the change has to be written as
    // an update.
    return m_db.UpdateBauleistung(work);
}

bool TransferImport::StoreMesspunkte()
{
    LinkToStoredWorkItems(m_mpkt, m_bl);
    return m_mpkt.InsertAll();
}

bool TransferImport::StoreAufmassblaetter()
{
    LinkToStoredWorkItems(m_ab, m_bl);
    return m_ab.InsertAll();
}

bool TransferImport::StoreMessungen()
{
    // Needs the positions set by Relink and the sheets already stored, since GetIdAt supplies
    // their new ids.
    for (int i = 0; i < m_me.GetCount(); ++i)
        m_me.GetAt(i).Aufmassblatt_ID = m_ab.GetIdAt(m_me.GetAt(i).Aufmassblatt_ID);
    return m_me.InsertAll(&m_db);
}

} // namespace korvalin::transfer
