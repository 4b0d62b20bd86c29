// The gateway's operations on the three rule-set tables TPD, ZTVT and
// ZTV_Asphalt: get by id (a missing row is reported), update only when
// changed, delete, insert with the id rule (0 in an empty table, -1 becomes
// the highest id + 1, any other id stays) and the searches by content. A ZTV
// Asphalt search takes a built-in row (eigene_Def false) as matching by its
// names alone; a rule set that find-or-add inserts is always the user's own.
#include "data/gateway/CDb.h"

#include "data/records/CTPD.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/tables/CTable_ZTVT.h"
#include "data/gateway/GatewayOps.h"

using korvalin::gateway::DeleteRow;
using korvalin::gateway::FindWalk;
using korvalin::gateway::Guarded;
using korvalin::gateway::InsertWithIdRule;
using korvalin::gateway::SeekKey;
using korvalin::gateway::UpdateWhenChanged;

namespace {

COleVariant Key(int id) { return COleVariant(static_cast<LONG>(id)); }

bool SameFlag(BOOL a, BOOL b) { return (a != 0) == (b != 0); }

// A stored rule set matches the searched one by its names when it is built
// in, else by every column but the id, eigene_Def and def_ZTVT_ID.
bool ZtvaMatches(const ZTVA_Data& row, const ZTVA_Data& record)
{
    if (row.Vorschrift != record.Vorschrift || row.Fassung != record.Fassung)
        return false;
    if (!row.eigene_Def)
        return true;
    ZTVA_Data compared = row;
    compared.eigene_Def = record.eigene_Def;
    compared.def_ZTVT_ID = record.def_ZTVT_ID;
    return compared == record;
}

} // namespace

// ---- Get by id

bool CDb::GetTPD(CTPD& record)
{
    return Guarded(m_pTPD, [&](CTable_TPD& t) {
        if (!SeekKey(t, Key(record.TPD_ID)))
            return false;
        record.TPD_ID = t.TPD_ID;
        record.Vorschrift = t.Vorschrift;
        record.Fassung = t.Fassung;
        record.eigene_Def = t.eigene_Def;
        return true;
    });
}

bool CDb::GetZTVT(ZTVT_Data& record, int id)
{
    return Guarded(m_pZTVT, [&](CTable_ZTVT& t) {
        if (!SeekKey(t, Key(id)))
            return false;
        record = t.m_Data;
        return true;
    });
}

bool CDb::GetZTVA(ZTVA_Data& record, int id)
{
    return Guarded(m_pZTVA, [&](CTable_ZTVA& t) {
        if (!SeekKey(t, Key(id)))
            return false;
        record = t.m_Data;
        return true;
    });
}

// ---- Update when changed

bool CDb::UpdateTPD(const CTPD& record)
{
    return UpdateWhenChanged(
        m_pTPD, m_bModified, [&](CTable_TPD& t) { return SeekKey(t, Key(record.TPD_ID)); },
        [&](CTable_TPD& t) {
            return t.Vorschrift == record.Vorschrift && t.Fassung == record.Fassung &&
                   SameFlag(t.eigene_Def, record.eigene_Def);
        },
        [&](CTable_TPD& t) {
            t.Vorschrift = record.Vorschrift;
            t.Fassung = record.Fassung;
            t.eigene_Def = record.eigene_Def;
        });
}

bool CDb::UpdateZTVT(const ZTVT_Data& record)
{
    return UpdateWhenChanged(
        m_pZTVT, m_bModified, [&](CTable_ZTVT& t) { return SeekKey(t, Key(record.ZTVT_ID)); },
        [&](CTable_ZTVT& t) { return t.m_Data == record; },
        [&](CTable_ZTVT& t) { t.m_Data = record; });
}

bool CDb::UpdateZTVA(const ZTVA_Data& record)
{
    return UpdateWhenChanged(
        m_pZTVA, m_bModified, [&](CTable_ZTVA& t) { return SeekKey(t, Key(record.ZTV_Asphalt_ID)); },
        [&](CTable_ZTVA& t) { return t.m_Data == record; }, [&](CTable_ZTVA& t) { t.m_Data = record; });
}

// ---- Delete

bool CDb::DeleteTPD(int id)
{
    return DeleteRow(m_pTPD, m_bModified, [&](CTable_TPD& t) { return SeekKey(t, Key(id)); });
}

bool CDb::DeleteZTVT(int id)
{
    return DeleteRow(m_pZTVT, m_bModified, [&](CTable_ZTVT& t) { return SeekKey(t, Key(id)); });
}

bool CDb::DeleteZTVA(int id)
{
    if (!m_pZTVA || !m_pZTVA->DeleteById(id, TRUE))
        return false;
    m_bModified = true;
    return true;
}

// ---- Insert with the id rule

bool CDb::AddTPD(CTPD& record)
{
    return InsertWithIdRule(m_pTPD, m_bModified, record.TPD_ID, [](CTable_TPD& t) { return t.TPD_ID; },
                            [&](CTable_TPD& t) {
                                t.TPD_ID = record.TPD_ID;
                                t.Vorschrift = record.Vorschrift;
                                t.Fassung = record.Fassung;
                                t.eigene_Def = record.eigene_Def;
                            });
}

bool CDb::AddZTVT(ZTVT_Data& record)
{
    return InsertWithIdRule(m_pZTVT, m_bModified, record.ZTVT_ID, [](CTable_ZTVT& t) { return t.m_Data.ZTVT_ID; },
                            [&](CTable_ZTVT& t) { t.m_Data = record; });
}

bool CDb::AddZTVA(ZTVA_Data& record)
{
    // AddNew has filled the row with the rule-set defaults; the record replaces every column.
    return InsertWithIdRule(m_pZTVA, m_bModified, record.ZTV_Asphalt_ID,
                            [](CTable_ZTVA& t) { return t.m_Data.ZTV_Asphalt_ID; },
                            [&](CTable_ZTVA& t) { t.m_Data = record; });
}

// ---- Find by content, or add

int CDb::FindOrAddTPD(CTPD& record)
{
    if (!m_pTPD)
        return -1;
    int unused = 0;
    const int found = FindWalk(*m_pTPD, unused, [](CTable_TPD& t) { return t.TPD_ID; },
                               [&](CTable_TPD& t) {
                                   return t.Vorschrift == record.Vorschrift && t.Fassung == record.Fassung;
                               });
    if (found >= 0) {
        record.TPD_ID = SHORT(found);
        return found;
    }
    record.TPD_ID = SHORT(unused);
    return AddTPD(record) ? unused : -1;
}

int CDb::FindZTVT(ZTVT_Data& record, int& nextId)
{
    nextId = 0;
    if (!m_pZTVT)
        return -1;
    const int found = FindWalk(*m_pZTVT, nextId, [](CTable_ZTVT& t) { return t.m_Data.ZTVT_ID; },
                               [&](CTable_ZTVT& t) { return t.m_Data == record; });
    if (found >= 0)
        record.ZTVT_ID = SHORT(found);
    return found;
}

int CDb::FindOrAddZTVT(ZTVT_Data& record)
{
    int nextId = 0;
    const int found = FindZTVT(record, nextId);
    if (found >= 0)
        return found;
    record.ZTVT_ID = SHORT(nextId);
    return AddZTVT(record) ? nextId : -1;
}

int CDb::FindZTVA(ZTVA_Data& record, int& nextId)
{
    nextId = 0;
    if (!m_pZTVA)
        return -1;
    const int found = FindWalk(*m_pZTVA, nextId, [](CTable_ZTVA& t) { return t.m_Data.ZTV_Asphalt_ID; },
                               [&](CTable_ZTVA& t) { return ZtvaMatches(t.m_Data, record); });
    if (found >= 0)
        record.ZTV_Asphalt_ID = SHORT(found);
    return found;
}

int CDb::FindOrAddZTVA(ZTVA_Data& record)
{
    int nextId = 0;
    const int found = FindZTVA(record, nextId);
    if (found >= 0)
        return found;
    record.ZTV_Asphalt_ID = SHORT(nextId);
    record.eigene_Def = TRUE;
    return AddZTVA(record) ? nextId : -1;
}

int CDb::FindZTVTByVorschrift(const char* vorschrift)
{
    if (!m_pZTVT || m_pZTVT->GetRecordCount() == 0)
        return -1;
    for (m_pZTVT->MoveFirst(); !m_pZTVT->IsEOF(); m_pZTVT->MoveNext())
        if (m_pZTVT->m_Data.Vorschrift == vorschrift)
            return m_pZTVT->m_Data.ZTVT_ID;
    return -1;
}
