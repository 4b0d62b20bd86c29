// The gateway's operations on the reference data ("Wertelisten"): clients,
// contractors, counter-poles, gauge types, measuring methods, QS numbers,
// position-to-axis schemes, places and currencies; the id lookups by name of
// the currency and the built-in layer tables; the splitting of a
// position-to-axis scheme into its labels.
//
// Texts are compared exactly (byte by byte, case-sensitive, untrimmed). A
// find-or-add returns the id of the first row whose compared columns equal
// the record's, else inserts the record with the smallest id not in use and
// returns that id, or -1 when the insert failed.
#include "data/gateway/CDb.h"

#include "data/records/CAG.h"
#include "data/records/CGegenpol.h"
#include "data/records/CGeraetetyp.h"
#include "data/records/CLZA.h"
#include "data/records/COrt.h"
#include "data/tables/CTable_AG.h"
#include "data/records/layertypes/CTable_Binderschicht.h"
#include "data/records/layertypes/CTable_Deckschicht.h"
#include "data/tables/CTable_Gegenpol.h"
#include "data/tables/CTable_Geraetetyp.h"
#include "data/tables/CTable_LZA.h"
#include "data/tables/CTable_Messmethode.h"
#include "data/tables/CTable_Ort.h"
#include "data/tables/CTable_QSNr.h"
#include "data/records/layertypes/CTable_Tragschicht.h"
#include "data/tables/CTable_Waehrung.h"
#include "data/records/CWaehrung.h"
#include "data/gateway/GatewayOps.h"

using korvalin::gateway::DeleteRow;
using korvalin::gateway::FindWalk;
using korvalin::gateway::Guarded;
using korvalin::gateway::InsertRow;
using korvalin::gateway::SeekKey;
using korvalin::gateway::UpdateWhenChanged;

namespace {

// The find-or-add of one reference table: walk, else insert with the smallest unused id.
template <typename Table, typename Record, typename IdType, typename GetId, typename Matches, typename Add>
int FindOrAdd(const std::unique_ptr<Table>& table, Record& record, IdType Record::*idMember, GetId getId,
              Matches matches, Add add)
{
    // Without the table the record is left as it came in and the caller gets -1, the same answer
    // as for a failed insert.
    if (!table)
        return -1;
    int unused = 0;
    // One walk does both jobs: it looks for a match and leaves in unused the smallest free id.
    // With ids 0, 1 and 3 stored and no match, unused becomes 2, the record gets id 2 and a
    // successful insert returns 2.
    const int found = FindWalk(*table, unused, getId, matches);
    if (found >= 0) {
        record.*idMember = IdType(found);
        return found;
    }
    // The id must be in the record before add runs, because the Add methods copy it into the new
    // row. If the insert fails, the record keeps this id although the result is -1.
    record.*idMember = IdType(unused);
    return add(record) ? unused : -1;
}

// The cast to LONG makes the key a 32-bit integer variant whichever integer type the id field of a
// record has.
COleVariant Key(int id) { return COleVariant(static_cast<LONG>(id)); }

} // namespace

// ---- Get by id

bool CDb::GetAG(CAG& record, int id)
{
    // Clearing comes before the checks, so no texts from an earlier use of the record survive,
    // whichever way the method ends.
    record.Clear();
    if (!m_pAG)
        return false;
    // A negative id counts as "nothing to look up": the cleared record is a valid answer and the
    // table is not searched. The missing table is tested first, so it gives false even for a
    // negative id.
    if (id < 0)
        return true;
    // Set before the seek, so an id without a row still returns true, with the id asked for beside
    // the cleared texts. True therefore does not prove that the row exists.
    record.Auftraggeber_ID = SHORT(id);
    return Guarded(m_pAG, [&](CTable_AG& t) {
        if (SeekKey(t, Key(id))) {
            record.AG1 = t.AG1;
            record.AG2 = t.AG2;
            record.AG3 = t.AG3;
        }
        return true;
    });
}

bool CDb::GetAN(CAN& record, int id)
{
    record.Clear();
    if (!m_pAN)
        return false;
    if (id < 0)
        return true;
    // As in GetAG, the id is kept even when the seek finds no row, and the result is then still
    // true.
    record.Auftragnehmer_ID = SHORT(id);
    return Guarded(m_pAN, [&](CTable_AN& t) {
        if (SeekKey(t, Key(id))) {
            record.AN1 = t.AN1;
            record.AN2 = t.AN2;
            record.AN3 = t.AN3;
        }
        return true;
    });
}

bool CDb::GetGeraetetyp(CGeraetetyp& record, SHORT id)
{
    record.Clear();
    if (!m_pGeraetetyp)
        return false;
    if (id < 0)
        return true;
    // The id is part of m_Data and is copied only with a found row. Unlike GetAG, a missing row
    // leaves the record fully cleared, without the id that was asked for.
    return Guarded(m_pGeraetetyp, [&](CTable_Geraetetyp& t) {
        if (SeekKey(t, Key(id)))
            record = t.m_Data;
        return true;
    });
}

CString CDb::GetGegenpolName(SHORT id)
{
    CString name;
    // The result of Guarded is dropped and name is set only after a successful seek, so a missing
    // row and a failed read both give the caller an empty text.
    Guarded(m_pGegenpol, [&](CTable_Gegenpol& t) {
        if (SeekKey(t, Key(id)))
            name = t.GetText();
        return true;
    });
    return name;
}

CString CDb::GetMessmethodeName(int id)
{
    CString name;
    Guarded(m_pMessmethode, [&](CTable_Messmethode& t) {
        if (SeekKey(t, Key(id)))
            name = t.Messmethode;
        return true;
    });
    return name;
}

// The caller puts the id into the record and gets the text back in it. A missing row empties the
// text and still returns true. The text is written only inside the callback, so on false it may
// still hold the caller's old value.
bool CDb::GetQSNr(CQSNr& record)
{
    return Guarded(m_pQSNr, [&](CTable_QSNr& t) {
        record.QSNr = SeekKey(t, Key(record.QSNr_ID)) ? t.QSNr : CString();
        return true;
    });
}

bool CDb::GetLZA(CLZA& record)
{
    return Guarded(m_pLZA, [&](CTable_LZA& t) {
        record.LZA = SeekKey(t, Key(record.LZA_ID)) ? t.LZA : CString();
        return true;
    });
}

bool CDb::GetWaehrung(CWaehrung& record)
{
    return Guarded(m_pWaehrung, [&](CTable_Waehrung& t) {
        // The variant is built from the field itself and not through Key, so its type follows the
        // declared type of Waehrungs_ID. Changing that declaration also changes the type of the
        // search key.
        record.Waehrung = SeekKey(t, COleVariant(record.Waehrungs_ID)) ? t.Waehrung : CString();
        return true;
    });
}

bool CDb::GetOrt(COrt& record)
{
    record.Ort.Empty();
    if (!m_pOrt)
        return false;
    // A negative id is rewritten in the caller's record: -1 comes back as 0 with an empty text and
    // true. Row 0 is not read for it, so the text stays empty even if such a row exists.
    if (record.Ort_ID < 0) {
        record.Ort_ID = 0;
        return true;
    }
    return Guarded(m_pOrt, [&](CTable_Ort& t) {
        if (SeekKey(t, Key(record.Ort_ID)))
            record.Ort = t.Ort;
        return true;
    });
}

CString CDb::GetOrtText()
{
    COrt place;
    // The place comes from the evaluation place in the standard settings. A negative id, a missing
    // row and a failed read all end in an empty text.
    place.Ort_ID = m_Standard.OrtAuswertung_ID;
    return GetOrt(place) ? place.Ort : CString();
}

// ---- Find by content, or add

int CDb::FindOrAddAG(CAG& record)
{
    // All three lines must be equal for a match. An id already in the record plays no part in the
    // search and is overwritten with the found or the new one.
    return FindOrAdd(
        m_pAG, record, &CAG::Auftraggeber_ID, [](CTable_AG& t) { return t.Auftraggeber_ID; },
        [&](CTable_AG& t) { return t.AG1 == record.AG1 && t.AG2 == record.AG2 && t.AG3 == record.AG3; },
        [this](const CAG& r) { return AddAG(r); });
}

int CDb::FindOrAddAN(CAN& record)
{
    return FindOrAdd(
        m_pAN, record, &CAN::Auftragnehmer_ID, [](CTable_AN& t) { return t.Auftragnehmer_ID; },
        [&](CTable_AN& t) { return t.AN1 == record.AN1 && t.AN2 == record.AN2 && t.AN3 == record.AN3; },
        [this](const CAN& r) { return AddAN(r); });
}

int CDb::FindOrAddGegenpol(CGegenpol& record)
{
    return FindOrAdd(
        m_pGegenpol, record, &CGegenpol::Gegenpol_ID, [](CTable_Gegenpol& t) { return t.Gegenpol_ID; },
        [&](CTable_Gegenpol& t) { return t.Gegenpol == record.Gegenpol; },
        [this](const CGegenpol& r) { return AddGegenpol(r); });
}

// The caller's record changes in two ways: the id is set, and an empty type text comes back as a
// single blank, even when the insert fails.
int CDb::FindOrAddGeraetetyp(CGeraetetyp& record)
{
    // Stored gauge types never have an empty type text, so the blank stands in before comparing.
    if (record.Geraetetyp.IsEmpty())
        record.Geraetetyp = " ";
    return FindOrAdd(
        m_pGeraetetyp, record, &CGeraetetyp::Geraetetyp_ID,
        [](CTable_Geraetetyp& t) { return t.m_Data.Geraetetyp_ID; },
        [&](CTable_Geraetetyp& t) { return t.m_Data.IsEqual(record); },
        [this](const CGeraetetyp& r) { return AddGeraetetyp(r); });
}

int CDb::FindOrAddMessmethode(CMessmethode& record)
{
    return FindOrAdd(
        m_pMessmethode, record, &CMessmethode::Messmethode_ID,
        [](CTable_Messmethode& t) { return t.Messmethode_ID; },
        [&](CTable_Messmethode& t) { return t.Messmethode == record.Messmethode; },
        [this](const CMessmethode& r) { return AddMessmethode(r); });
}

int CDb::FindOrAddLZA(CLZA& record)
{
    return FindOrAdd(
        m_pLZA, record, &CLZA::LZA_ID, [](CTable_LZA& t) { return t.LZA_ID; },
        [&](CTable_LZA& t) { return t.LZA == record.LZA; }, [this](const CLZA& r) { return AddLZA(r); });
}

// ---- Update when changed

bool CDb::UpdateAG(const CAG& record)
{
    // The helper gets three steps: seek the row by id, compare it, assign the new values. The
    // comparison must cover the same columns as the assignment, since a column left out of it
    // would not be stored when it alone changes.
    return UpdateWhenChanged(
        m_pAG, m_bModified, [&](CTable_AG& t) { return SeekKey(t, Key(record.Auftraggeber_ID)); },
        [&](CTable_AG& t) { return t.AG1 == record.AG1 && t.AG2 == record.AG2 && t.AG3 == record.AG3; },
        [&](CTable_AG& t) {
            t.AG1 = record.AG1;
            t.AG2 = record.AG2;
            t.AG3 = record.AG3;
        });
}

bool CDb::UpdateAN(const CAN& record)
{
    return UpdateWhenChanged(
        m_pAN, m_bModified, [&](CTable_AN& t) { return SeekKey(t, Key(record.Auftragnehmer_ID)); },
        [&](CTable_AN& t) { return t.AN1 == record.AN1 && t.AN2 == record.AN2 && t.AN3 == record.AN3; },
        [&](CTable_AN& t) {
            t.AN1 = record.AN1;
            t.AN2 = record.AN2;
            t.AN3 = record.AN3;
        });
}

bool CDb::UpdateGegenpol(const CGegenpol& record)
{
    return UpdateWhenChanged(
        m_pGegenpol, m_bModified, [&](CTable_Gegenpol& t) { return SeekKey(t, Key(record.Gegenpol_ID)); },
        [&](CTable_Gegenpol& t) { return t.Gegenpol == record.Gegenpol; },
        [&](CTable_Gegenpol& t) { t.Gegenpol = record.Gegenpol; });
}

bool CDb::UpdateGeraetetyp(const CGeraetetyp& record)
{
    // The whole of m_Data is compared and replaced, id included. The row was sought by that same
    // id, so the assignment does not move it to another key.
    return UpdateWhenChanged(
        m_pGeraetetyp, m_bModified,
        [&](CTable_Geraetetyp& t) { return SeekKey(t, Key(record.Geraetetyp_ID)); },
        [&](CTable_Geraetetyp& t) { return t.m_Data == record; },
        [&](CTable_Geraetetyp& t) { t.m_Data = record; });
}

bool CDb::UpdateMessmethode(const CMessmethode& record)
{
    return UpdateWhenChanged(
        m_pMessmethode, m_bModified,
        [&](CTable_Messmethode& t) { return SeekKey(t, Key(record.Messmethode_ID)); },
        [&](CTable_Messmethode& t) { return t.Messmethode == record.Messmethode; },
        [&](CTable_Messmethode& t) { t.Messmethode = record.Messmethode; });
}

bool CDb::UpdateQSNr(const CQSNr& record)
{
    return UpdateWhenChanged(
        m_pQSNr, m_bModified, [&](CTable_QSNr& t) { return SeekKey(t, Key(record.QSNr_ID)); },
        [&](CTable_QSNr& t) { return t.QSNr == record.QSNr; }, [&](CTable_QSNr& t) { t.QSNr = record.QSNr; });
}

bool CDb::UpdateLZA(const CLZA& record)
{
    return UpdateWhenChanged(
        m_pLZA, m_bModified, [&](CTable_LZA& t) { return SeekKey(t, Key(record.LZA_ID)); },
        [&](CTable_LZA& t) { return t.LZA == record.LZA; }, [&](CTable_LZA& t) { t.LZA = record.LZA; });
}

bool CDb::UpdateOrt(const COrt& record)
{
    return UpdateWhenChanged(
        m_pOrt, m_bModified, [&](CTable_Ort& t) { return SeekKey(t, Key(record.Ort_ID)); },
        [&](CTable_Ort& t) { return t.Ort == record.Ort; }, [&](CTable_Ort& t) { t.Ort = record.Ort; });
}

// ---- Delete

bool CDb::DeleteAG(int id)
{
    // The first callback only positions the table on the row to delete. The id reaches the key as
    // a full int, without the narrowing to SHORT that GetAG does for its record.
    return DeleteRow(m_pAG, m_bModified, [&](CTable_AG& t) { return SeekKey(t, Key(id)); });
}

bool CDb::DeleteAN(int id)
{
    return DeleteRow(m_pAN, m_bModified, [&](CTable_AN& t) { return SeekKey(t, Key(id)); });
}

bool CDb::DeleteGegenpol(int id)
{
    return DeleteRow(m_pGegenpol, m_bModified, [&](CTable_Gegenpol& t) { return SeekKey(t, Key(id)); });
}

bool CDb::DeleteGeraetetyp(int id)
{
    return DeleteRow(m_pGeraetetyp, m_bModified, [&](CTable_Geraetetyp& t) { return SeekKey(t, Key(id)); });
}

bool CDb::DeleteMessmethode(int id)
{
    return DeleteRow(m_pMessmethode, m_bModified, [&](CTable_Messmethode& t) { return SeekKey(t, Key(id)); });
}

bool CDb::DeleteQSNr(int id)
{
    return DeleteRow(m_pQSNr, m_bModified, [&](CTable_QSNr& t) { return SeekKey(t, Key(id)); });
}

bool CDb::DeleteLZA(int id)
{
    return DeleteRow(m_pLZA, m_bModified, [&](CTable_LZA& t) { return SeekKey(t, Key(id)); });
}

bool CDb::DeleteOrt(int id)
{
    return DeleteRow(m_pOrt, m_bModified, [&](CTable_Ort& t) { return SeekKey(t, Key(id)); });
}

// ---- Insert with the caller's id

bool CDb::AddAG(const CAG& record)
{
    // The id is stored as given, with no search for a free one here. The caller must bring an
    // unused id, as FindOrAddAG does with the result of its walk.
    return InsertRow(m_pAG, m_bModified, [&](CTable_AG& t) {
        t.Auftraggeber_ID = record.Auftraggeber_ID;
        t.AG1 = record.AG1;
        t.AG2 = record.AG2;
        t.AG3 = record.AG3;
    });
}

bool CDb::AddAN(const CAN& record)
{
    return InsertRow(m_pAN, m_bModified, [&](CTable_AN& t) {
        t.Auftragnehmer_ID = record.Auftragnehmer_ID;
        t.AN1 = record.AN1;
        t.AN2 = record.AN2;
        t.AN3 = record.AN3;
    });
}

bool CDb::AddGegenpol(const CGegenpol& record)
{
    return InsertRow(m_pGegenpol, m_bModified, [&](CTable_Gegenpol& t) {
        t.Gegenpol_ID = record.Gegenpol_ID;
        t.Gegenpol = record.Gegenpol;
    });
}

bool CDb::AddGeraetetyp(const CGeraetetyp& record)
{
    // The record goes in whole, id and type text included. The blank for an empty type text is put
    // in by FindOrAddGeraetetyp, so a direct caller must supply a non-empty text itself.
    return InsertRow(m_pGeraetetyp, m_bModified, [&](CTable_Geraetetyp& t) { t.m_Data = record; });
}

bool CDb::AddMessmethode(const CMessmethode& record)
{
    return InsertRow(m_pMessmethode, m_bModified, [&](CTable_Messmethode& t) {
        t.Messmethode_ID = record.Messmethode_ID;
        t.Messmethode = record.Messmethode;
    });
}

bool CDb::AddLZA(const CLZA& record)
{
    return InsertRow(m_pLZA, m_bModified, [&](CTable_LZA& t) {
        t.LZA_ID = record.LZA_ID;
        t.LZA = record.LZA;
    });
}

bool CDb::AddOrt(const COrt& record)
{
    // No find-or-add here chooses an id for a place, so the caller has to settle on a free Ort_ID
    // before the call.
    return InsertRow(m_pOrt, m_bModified, [&](CTable_Ort& t) {
        t.Ort_ID = record.Ort_ID;
        t.Ort = record.Ort;
    });
}

// ---- Ids by name; 0 when nothing matches

int CDb::FindWaehrungId(const char* name)
{
    // The count is tested first because MoveFirst on an empty DAO recordset throws an exception.
    if (!m_pWaehrung || m_pWaehrung->GetRecordCount() == 0)
        return 0;
    for (m_pWaehrung->MoveFirst(); !m_pWaehrung->IsEOF(); m_pWaehrung->MoveNext())
        if (m_pWaehrung->Waehrung == name)
            return m_pWaehrung->Waehrungs_ID;
    return 0;
}

int CDb::FindTragschichtId(const char* name)
{
    if (!m_pTragschicht)
        return 0;
    // Open starts the walk, with no MoveFirst after it. In an empty table IsEOF ends the loop at
    // once. The table is left open, on the matching row if there is one.
    for (m_pTragschicht->Open(); !m_pTragschicht->IsEOF(); m_pTragschicht->MoveNext())
        if (m_pTragschicht->m_Name == name)
            return m_pTragschicht->m_ID;
    return 0;
}

int CDb::FindBinderschichtId(const char* name)
{
    if (!m_pBinderschicht)
        return 0;
    for (m_pBinderschicht->Open(); !m_pBinderschicht->IsEOF(); m_pBinderschicht->MoveNext())
        if (CString(m_pBinderschicht->m_Name) == name)
            return m_pBinderschicht->m_ID;
    return 0;
}

// This search goes through a static function of the table class, so it needs no table member of
// the gateway, unlike the two searches above.
int CDb::FindDeckschichtId(const char* name) { return CTable_Deckschicht::FindIdByName(name); }

// ---- Position-to-axis labels

void CDb::GetLZAItems(SHORT schemeId, CStringArray& items)
{
    items.RemoveAll();
    CLZA scheme;
    scheme.LZA_ID = schemeId;
    // The result is not needed: a scheme without a row has an empty text, which the loop below
    // turns into one empty label.
    GetLZA(scheme);
    const CString& text = scheme.LZA;
    int start = 0;
    for (;;) {
        const int separator = text.Find(';', start);
        // Splitting "A; B;" finds separators at 1 and 4 and gives "A", then "B" after trimming,
        // then an empty label for the rest after the last semicolon. Empty fields are kept so that
        // each label holds its position in the list.
        CString field = separator < 0 ? text.Mid(start) : text.Mid(start, separator - start);
        field.Trim();
        items.Add(field);
        // The test comes after the Add, so the last field, which has no semicolon behind it, is
        // stored too and the list has at least one entry.
        if (separator < 0)
            break;
        // Steps past the semicolon; starting on it again would find the same one forever.
        start = separator + 1;
    }
}
