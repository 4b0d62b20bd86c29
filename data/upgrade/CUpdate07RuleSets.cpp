// The built-in ZTV Asphalt rule sets of the versions 2.6 to 4.3: new rows,
// their link to the ZTV T rule set of the asphalt superstructure, the
// removal of duplicates with the re-pointing of work items, and the
// normalisation of the columns that version 4.1 added. Only built-in rows
// (eigene_Def false) are ever kept or removed as duplicates: a user's own
// rule set of the same name stays with its work items.
#include "data/upgrade/CUpdate07.h"

#include "data/upgrade/BuiltInRuleSets.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/gateway/DaoError.h"
#include "data/gateway/IRuleSetGateway.h"
#include "data/upgrade/UpdateRows.h"

#include "platform/dao/CDaoException.h"

using korvalin::BuiltInZtva;
using korvalin::BuiltInZtvaRecord;
using korvalin::update::NextId;

namespace {

// These names are search keys compared exactly with the stored text, so a changed character would
// make existing rows unfindable.
const char kStB0713[] = "ZTV Asphalt - StB 07 / 13";
const char kStB0713Vollgeb[] = "ZTV Asphalt - StB 07 / 13 (Vollgeb. Oberbau)";
const char kStB07Vollgeb[] = "ZTV Asphalt - StB 07 (Vollgeb. Oberbau)";

// Reads through the caller's recordset. Call it before AddNew, and do not count on the current row
// afterwards.
int NextZtvaId(CTable_ZTVA& table)
{
    return NextId(table, [](CTable_ZTVA& t) { return t.m_Data.ZTV_Asphalt_ID; });
}

// Searches from the current row on without going back to the start, so the recordset should be
// freshly opened. On true the found row is current, on false the recordset is at its end.
bool HasBuiltIn(CTable_ZTVA& table, const char* vorschrift)
{
    for (; !table.IsEOF(); table.MoveNext())
        if (!table.m_Data.eigene_Def && table.m_Data.Vorschrift == vorschrift)
            return true;
    return false;
}

} // namespace

void CUpdate07::AddZtva(CTable_ZTVA& table, const ZTVA_Data& record, int id)
{
    table.AddNew();
    table.m_Data = record;
    // Set after the record is copied, because the copy also overwrites the id.
    table.m_Data.ZTV_Asphalt_ID = SHORT(id);
    table.Update();
}

// The three StB 26 builders share one signature so that Update42 can loop over them. Update41
// stores these records and Update42 looks for rows equal to them, so a change to their values
// affects both.
void CUpdate07::SetStB26Teil1(ZTVA_Data& record) { record = BuiltInZtvaRecord(BuiltInZtva::StB26Teil1); }

void CUpdate07::SetStB26Teil1Vollgeb(ZTVA_Data& record)
{
    record = BuiltInZtvaRecord(BuiltInZtva::StB26Teil1Vollgeb);
}

void CUpdate07::SetStB26Teil2(ZTVA_Data& record) { record = BuiltInZtvaRecord(BuiltInZtva::StB26Teil2); }

// Adds the first two rule sets without a search; the third is left out when a row of that name
// exists, whether built-in or the user's own.
bool CUpdate07::Update26()
{
    CTable_ZTVA table(m_pDatabase);
    try {
        table.Open(dbOpenDynaset);
        if (!table.CanUpdate())
            return false;
        bool thirdFound = false;
        for (; !table.IsEOF(); table.MoveNext())
            thirdFound = thirdFound || table.m_Data.Vorschrift == kStB0713Vollgeb;
        const int next = NextZtvaId(table);
        AddZtva(table, BuiltInZtvaRecord(BuiltInZtva::Family0713, kStB07Vollgeb), next);
        AddZtva(table, BuiltInZtvaRecord(BuiltInZtva::Family0713, kStB0713), next + 1);
        // Placed last so that leaving it out makes no gap: with next = 8 the ids are 8 and 9, or 8
        // to 10 with the third.
        if (!thirdFound)
            AddZtva(table, BuiltInZtvaRecord(BuiltInZtva::Family0713, kStB0713Vollgeb), next + 2);
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    return true;
}

// Changes the first row of the name that can be updated, without regard to eigene_Def; further
// rows of that name keep their link. A result of -1 means that no such row was found or that an
// error was shown.
int CUpdate07::SetZTVAFieldByVorschrift(const char* vorschrift, int ztvtId)
{
    CTable_ZTVA table(m_pDatabase);
    try {
        table.Open(dbOpenDynaset);
        for (; !table.IsEOF(); table.MoveNext()) {
            if (table.m_Data.Vorschrift != vorschrift || !table.CanUpdate())
                continue;
            table.Edit();
            table.m_Data.def_ZTVT_ID = SHORT(ztvtId);
            table.Update();
            // After Edit and Update the edited row is still the current one, so its id can be read
            // here.
            return table.m_Data.ZTV_Asphalt_ID;
        }
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
    }
    return -1;
}

// Links two rule sets to the ZTV T rule set and then gives the work items that use them the same
// one. Without that ZTV T rule set it returns false before anything is changed.
bool CUpdate07::Update32()
{
    if (!m_gateway.ReopenZTVT())
        return false;
    const int ztvt = m_gateway.FindZTVTByVorschrift("ZTVT - StB 95 (Asphaltoberbau)");
    // The id is already copied, so the gateway can let go of its table before the early return.
    m_gateway.ReleaseZTVT();
    if (ztvt == -1)
        return false;
    const int a = SetZTVAFieldByVorschrift(kStB07Vollgeb, ztvt);
    const int b = SetZTVAFieldByVorschrift(kStB0713Vollgeb, ztvt);
    CTable_Bauleistung workItems(m_pDatabase);
    try {
        workItems.Open(dbOpenDynaset);
        for (; !workItems.IsEOF(); workItems.MoveNext()) {
            const int ztva = workItems.m_Data.ZTV_Asphalt_ID;
            // A rule set that is missing (-1) links nothing.
            if ((a == -1 || ztva != a) && (b == -1 || ztva != b))
                continue;
            workItems.Edit();
            workItems.m_Data.ZTVT_ID = SHORT(ztvt);
            workItems.Update();
        }
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    return true;
}

int CUpdate07::FindOrAddZTVAByName(CTable_ZTVA& table, const char* vorschrift)
{
    try {
        // A table that is already open keeps its position, and the search starts there.
        if (!table.IsOpen())
            table.Open(dbOpenDynaset);
        if (table.CanUpdate() && HasBuiltIn(table, vorschrift))
            return -1;
        // Must precede AddNew, since the search for the largest id moves through the rows.
        const int id = NextZtvaId(table);
        table.AddNew();
        // The row is only begun here. It is lost unless the caller calls Update on the same table.
        table.m_Data.ZTV_Asphalt_ID = SHORT(id);
        table.m_Data.Vorschrift = vorschrift;
        return id;
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
    }
    return -1;
}

bool CUpdate07::Update33()
{
    CTable_ZTVA table(m_pDatabase);
    const int id = FindOrAddZTVAByName(table, "ZTV LW 16");
    // Covers both an existing built-in row and an error already shown; in either case no row has
    // been begun, so Update must not be called.
    if (id == -1)
        return true;
    table.m_Data = BuiltInZtvaRecord(BuiltInZtva::LW16);
    // The record assigned above replaced the id that FindOrAddZTVAByName had set, so it is put
    // back before writing.
    table.m_Data.ZTV_Asphalt_ID = SHORT(id);
    table.Update();
    return true;
}

bool CUpdate07::Update35()
{
    CTable_ZTVA table(m_pDatabase);
    try {
        table.Open(dbOpenDynaset);
        if (!table.CanUpdate())
            return false;
        if (!HasBuiltIn(table, "ZTV BEA"))
            AddZtva(table, BuiltInZtvaRecord(BuiltInZtva::BEA), NextZtvaId(table));
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    return true;
}

// Runs through the work items once per removed rule set. DAO errors are not caught, so a failure
// here also stops the deletion that follows in RemoveDuplicateZTVA.
void CUpdate07::RepointBauleistungZTVA(int oldId, int newId)
{
    CTable_Bauleistung workItems(m_pDatabase);
    workItems.Open(dbOpenDynaset);
    for (; !workItems.IsEOF(); workItems.MoveNext()) {
        if (workItems.m_Data.ZTV_Asphalt_ID != oldId)
            continue;
        workItems.Edit();
        workItems.m_Data.ZTV_Asphalt_ID = SHORT(newId);
        workItems.Update();
    }
}

// With a name, a built-in row of that name is the keeper; without one, a row must equal the whole
// record. If no row qualifies, nothing is deleted. One of the two arguments must be given, as the
// record is read when the name is null.
void CUpdate07::RemoveDuplicateZTVA(const ZTVA_Data* record, const char* vorschrift)
{
    const CString name = vorschrift ? CString(vorschrift) : record->Vorschrift;
    CTable_ZTVA keepers(m_pDatabase);
    keepers.Open(dbOpenDynaset);
    for (; !keepers.IsEOF(); keepers.MoveNext()) {
        const ZTVA_Data& keeper = keepers.m_Data;
        const bool isKeeper = vorschrift ? !keeper.eigene_Def && keeper.Vorschrift == name : keeper == *record;
        if (!isKeeper)
            continue;
        CTable_ZTVA others(m_pDatabase);
        others.Open(dbOpenDynaset);
        for (; !others.IsEOF(); others.MoveNext()) {
            const ZTVA_Data& other = others.m_Data;
            if (other.ZTV_Asphalt_ID == keeper.ZTV_Asphalt_ID || other.eigene_Def || other.Vorschrift != name ||
                !others.CanUpdate())
                continue;
            // Re-pointing comes before deleting, so no work item is left with the id of a deleted
            // rule set. With keeper 9 and duplicate 12, the work items of 12 first change to 9,
            // then 12 goes.
            RepointBauleistungZTVA(other.ZTV_Asphalt_ID, keeper.ZTV_Asphalt_ID);
            others.Delete();
        }
    }
}

// Starts at the current row and includes the user's own rule sets. The values are constants or
// depend on the row's own link and name, so a repeated pass gives the same result.
bool CUpdate07::NormalizeZTVARows(CTable_ZTVA& table)
{
    for (; !table.IsEOF(); table.MoveNext()) {
        if (!table.CanUpdate())
            continue;
        table.Edit();
        ZTVA_Data& row = table.m_Data;
        row.ED_DS_PA = 15.0f;
        row.AD_GR_DS_PA = 10.0f;
        row.AD_KL_DS_PA = 15.0f;
        row.AD_GR_TDS2 = 25.0f;
        row.AD_GR_TS = 0.0f;
        row.AD_KL_TS = 0.0f;
        row.CM_KL_TS = 0.0f;
        // Link 1 gives 10, 10 and 2.5, link 4 gives 10, 10 and 3.0; other links keep the zeros set
        // just before.
        if (row.def_ZTVT_ID == 1 || row.def_ZTVT_ID == 4) {
            row.AD_GR_TS = 10.0f;
            row.AD_KL_TS = 10.0f;
            row.CM_KL_TS = row.def_ZTVT_ID == 1 ? 2.5f : 3.0f;
        }
        row.ED_TS = 0.0f;
        row.CM_KL_DS_BS_TS = 0.0f;
        row.CM_KL_DS_TS = 0.0f;
        row.vergueteter_ME_R = 0.0f;
        row.OptZTVA_2026 = 0;
        row.Option1 = 0;
        // Find returns -1 when the text is absent, so 0 or more means found. "ZTV Asphalt - StB 07
        // / 13 (Vollgeb. Oberbau)" gets bit 1, the name without the suffix stays at 0.
        if (row.Vorschrift.Find("(Vollgeb. Oberbau)") >= 0)
            row.Option1 |= 1;
        // Raises negative values to 0 and leaves others as they are: -1 becomes 0, 12 stays 12.
        row.AD_KL_DE3 = std::max(row.AD_KL_DE3, 0.0f);
        row.AD_KL_DE4 = std::max(row.AD_KL_DE4, 0.0f);
        table.Update();
    }
    return true;
}

bool CUpdate07::Update41()
{
    // Done before the table is opened, so the recordset below does not contain the deleted rows.
    RemoveDuplicateZTVA(nullptr, kStB0713);
    CTable_ZTVA table(m_pDatabase);
    try {
        table.Open(dbOpenDynaset);
        // Comes before the new rows are added, so this step stores those just as the builders
        // supply them.
        NormalizeZTVARows(table);
        const int next = NextZtvaId(table);
        ZTVA_Data record;
        SetStB26Teil1(record);
        AddZtva(table, record, next);
        SetStB26Teil1Vollgeb(record);
        AddZtva(table, record, next + 1);
        SetStB26Teil2(record);
        AddZtva(table, record, next + 2);
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
    }
    return true;
}

bool CUpdate07::Update42()
{
    for (void (*build)(ZTVA_Data&) : {&CUpdate07::SetStB26Teil1, &CUpdate07::SetStB26Teil1Vollgeb,
                                      &CUpdate07::SetStB26Teil2}) {
        ZTVA_Data record;
        build(record);
        // The null name selects the comparison by whole record, so a row of the same name with
        // other values does not become the keeper.
        RemoveDuplicateZTVA(&record, nullptr);
    }
    return true;
}

// Opens the table anew so that the pass begins at the first row. A DAO error goes on to the
// caller.
bool CUpdate07::Update43()
{
    CTable_ZTVA table(m_pDatabase);
    table.Open(dbOpenDynaset);
    NormalizeZTVARows(table);
    table.Close();
    return true;
}
