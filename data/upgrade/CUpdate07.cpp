// The structure changes of the versions 1.8 to 4.1 and the data changes that
// are not rule sets or the sheet merge of 2.3.
#include "data/upgrade/CUpdate07.h"

#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Gegenpol.h"
#include "data/tables/CTable_Messmethode.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Standard.h"
#include "data/tables/CTable_TPD.h"
#include "data/gateway/DaoError.h"
#include "data/upgrade/UpdateRows.h"

#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoDatabase.h"
#include "platform/dao/CDaoException.h"
#include "platform/dao/COleVariant.h"

#include <algorithm>

using korvalin::update::EditEveryRow;
using korvalin::update::NextId;

namespace {

// Text of the old integer code of each mix-type column; other codes give "".
const char* const kMixTypes[3][6] = {
    {"", "AB", "SMA", "OPA", "GA", "Abi2"},
    {"", "Abi2", "Abi1", "Abi", nullptr, nullptr},
    {"", "ATS", "TDS", "Abi1", nullptr, nullptr},
};

// Uses the old code directly as index into the row of its column, so the order of the texts in
// kMixTypes must stay. Column 1 with code 2 gives "Abi1"; column 1 with code 4 meets a nullptr and
// gives "". The column itself is not range-checked, so callers must pass 0 to 2.
CString MixTypeText(int column, int code)
{
    // The range test has to come first, because the table lookup after it would otherwise read
    // outside the row.
    if (code < 0 || code >= 6 || !kMixTypes[column][code])
        return "";
    return kMixTypes[column][code];
}

// Update40 compares these names exactly with the stored ones and adds those that are missing, in
// this order, so the order also decides their ids.
const char* const kStandardGegenpole[] = {
    "AL 30x50", "AL 30x60", "AL 30x70", "AL 30x100", "AL 33x33",
    "AL 16,5x16,5", "AL RO 07", "AL RO 12", "AL RO 30", "ST RO 30",
};

// These helpers keep the column lists of the Schema methods short. They fill UpdateFieldSpec by
// position as name, type, size and default, so a change to the order of its members has to be
// followed here.
constexpr UpdateFieldSpec Int0(const char* name) { return {name, dbInteger, 0, 0.0}; }
constexpr UpdateFieldSpec Long0(const char* name) { return {name, dbLong, 0, 0.0}; }
// Takes an optional default as double, so the whole numbers in Schema41 convert without a cast.
constexpr UpdateFieldSpec Single(const char* name, double value = 0.0) { return {name, dbSingle, 0, value}; }
constexpr UpdateFieldSpec Double0(const char* name) { return {name, dbDouble, 0, 0.0}; }
constexpr UpdateFieldSpec Bool(const char* name) { return {name, dbBoolean, 0, 0.0}; }
constexpr UpdateFieldSpec Byte(const char* name) { return {name, dbByte, 0, 0.0}; }
constexpr UpdateFieldSpec Text(const char* name, LONG size) { return {name, dbText, size, 0.0}; }

} // namespace

CUpdate07::CUpdate07(CDaoDatabase* database, korvalin::IRuleSetGateway& gateway)
    : CDbUpdate(database), m_gateway(gateway)
{
}

// Hands the list on as pointer and count, which works because an initializer_list is contiguous.
// The array behind it lives only until the call ends.
bool CUpdate07::AddColumns(const char* table, std::initializer_list<UpdateFieldSpec> columns)
{
    return CreateFields(table, columns.begin(), int(columns.size()));
}

bool CUpdate07::AddPlainColumn(const char* table, const char* name, short type)
{
    m_FieldInfo.m_strName = name;
    m_FieldInfo.m_nType = type;
    // The field description is a member that outlives the call, so a default left from an earlier
    // column must be emptied before CreateField uses it.
    m_FieldInfo.m_strDefaultValue.Empty();
    if (CreateField(table))
        return true;
    // Names table and column in the form "Bauleistung:Rautiefe;".
    AfxMessageBox(FieldErrorText(CString(table) + ":" + name + ";"), MB_OK);
    return false;
}

// ---- Structure

bool CUpdate07::Schema18() { return AddPlainColumn("Bauleistung", "Rautiefe", dbInteger); }

bool CUpdate07::Schema19() { return AddColumns("Aufmassblatt", {Bool("PruefOK")}); }

// A LastKalDate that an interrupted upgrade already added holds dates; only
// a column created now is cleared by Update20.
bool CUpdate07::Schema20()
{
    // Has to be asked before the column is added; afterwards the answer would no longer tell an
    // old column from a new one.
    const bool existed = HasColumn("Aufmassblatt", "LastKalDate");
    const bool added = AddPlainColumn("Aufmassblatt", "LastKalDate", dbLong);
    // Stays false when adding failed, so Update20 then leaves the sheets alone.
    m_bLastKalDateAdded = added && !existed;
    return added;
}

// The three text columns receive their content in Update21, which translates the integer codes of
// the same sheet. A failure on Bauleistung returns before Aufmassblatt is touched.
bool CUpdate07::Schema21()
{
    if (!AddColumns("Bauleistung", {Bool("RautiefeOK"), Int0("BlOld")}))
        return false;
    return AddColumns("Aufmassblatt", {Text("Teilleistung1", 50), Text("Teilleistung2", 50), Text("Teilleistung3", 50)});
}

// Schicht4 and Schicht5 start as integers here and become REAL in Schema27. Update22 fills the
// MessType columns.
bool CUpdate07::Schema22()
{
    if (!AddColumns("Messung", {Int0("Schicht4"), Int0("Schicht5")}))
        return false;
    return AddColumns("Aufmassblatt",
                      {Byte("MessType1"), Byte("MessType2"), Byte("MessType3"), Byte("MessType4"), Byte("MessType5")});
}

// Update23 fills these columns: the values of the former base course move to the Tragschicht2
// ones, and those of the Fundschicht start at 0.
bool CUpdate07::Schema23()
{
    return AddColumns("Bauleistung", {Int0("Tragschicht2_ID"), Int0("Fundschicht_ID"), Single("AD_Tragschicht2"),
                                      Single("AD_Fundchicht"), Single("Soll_Tragschicht2"), Single("Soll_Fundschicht")});
}

bool CUpdate07::Schema24()
{
    bool ok = AddColumns("Bauleistung", {Text("OZ4", 50), Text("OZ5", 50)});
    // The call stands before "&& ok" so that it runs even after an earlier failure. Each table is
    // tried, and one failure still makes the result false.
    ok = AddColumns("Baumassnahme", {Text("OZ4", 50), Text("OZ5", 50)}) && ok;
    ok = AddColumns("Abzugsberechnung", {Single("AEP_TS2"), Single("Flaeche_TS2"), Single("Teilflaeche_TS2"),
                                         Bool("Einzel_TS2"), Bool("Mittel_TS2"), Int0("Anz_TS2")}) &&
         ok;
    return ok;
}

bool CUpdate07::Schema25() { return AddColumns("Messpunkt", {Single("Flaeche_TS2")}); }

// Schema18 created Rautiefe as an integer; REAL lets it hold fractions. With dbFailOnError a
// failing statement throws, and as nothing is caught here the caller gets the exception instead of
// a false.
bool CUpdate07::Schema26()
{
    m_pDatabase->Execute("ALTER TABLE Bauleistung ALTER COLUMN Rautiefe REAL", dbFailOnError);
    return true;
}

bool CUpdate07::Schema27()
{
    m_pDatabase->Execute("ALTER TABLE Messung ALTER COLUMN Schicht4 REAL", dbFailOnError);
    m_pDatabase->Execute("ALTER TABLE Messung ALTER COLUMN Schicht5 REAL", dbFailOnError);
    return true;
}

bool CUpdate07::Schema28()
{
    if (!AddColumns("Bauleistung", {Int0("LZA_Typ")}))
        return false;
    // Needs the column from the step above, since SQL that names an unknown column fails.
    m_pDatabase->Execute("UPDATE Bauleistung Set LZA_Typ = 0");
    return true;
}

bool CUpdate07::Schema30()
{
    // The result is kept and combined last, so Standard gets its column even when Bauleistung
    // failed.
    const bool bauleistung = AddColumns("Bauleistung", {Bool("DeckSchicht48")});
    return AddColumns("Standard", {Bool("DeckSchicht48")}) && bauleistung;
}

// Each constraint must still exist under this name, because dropping an absent one is an SQL
// error. The step is therefore meant for a single run per database.
bool CUpdate07::Schema31()
{
    m_pDatabase->Execute("ALTER TABLE Bauleistung DROP CONSTRAINT DeckschichtBauleistung");
    m_pDatabase->Execute("ALTER TABLE Bauleistung DROP CONSTRAINT BinderschichtBauleistung");
    m_pDatabase->Execute("ALTER TABLE Bauleistung DROP CONSTRAINT TragschichtBauleistung");
    return true;
}

// The stored switch (0 / -1) is copied here; Update34 turns -1 into variant 1.
bool CUpdate07::Schema34()
{
    if (!AddColumns("Bauleistung", {Long0("SpAuswertung")}))
        return false;
    m_pDatabase->Execute("UPDATE Bauleistung Set SpAuswertung = DeckSchicht48");
    // Bauleistung already has its column and its copied values when this fails; the false only
    // keeps the step from counting as done.
    if (!AddColumns("Standard", {Long0("SpAuswertung")}))
        return false;
    m_pDatabase->Execute("UPDATE Standard Set SpAuswertung = DeckSchicht48");
    return true;
}

// AD_KL_DE3 and AD_KL_DE4 may hold negative values later on; NormalizeZTVARows raises those to 0.
bool CUpdate07::Schema35()
{
    bool ok = AddColumns("Bauleistung", {Int0("BaulosTyp"), Single("BaulosM2"), Long0("Flags")});
    ok = AddColumns("Standard", {Int0("BaulosTyp"), Single("BaulosM2"), Long0("Flags")}) && ok;
    ok = AddColumns("ZTV_Asphalt", {Int0("AD_KL_DE3"), Int0("AD_KL_DE4")}) && ok;
    return ok;
}

bool CUpdate07::Schema36()
{
    return AddColumns("Messung", {Double0("HoeheDecke"), Double0("HoeheDeckbuch"),
                                  UpdateFieldSpec{"LageZurAchse", dbLong, 0, -99999999.0}});
}

bool CUpdate07::Schema37() { return AddColumns("Messung", {Double0("Hoehe3"), Double0("Hoehe4"), Double0("Hoehe5")}); }

bool CUpdate07::Schema38()
{
    bool ok = AddColumns("Auftraggeber", {Text("AG3", 255)});
    ok = AddColumns("Auftragnehmer", {Text("AN3", 255)}) && ok;
    ok = AddColumns("Geraetetyp", {Text("Geraetename", 50), Text("Lastcalib", 50)}) && ok;
    return ok;
}

// Update40 fills GeraeteTyp_ID from the work item of the sheet and sets the five Gegenpol columns
// to 0.
bool CUpdate07::Schema40()
{
    bool ok = AddColumns("Geraetetyp", {Text("Info", 80)});
    ok = AddColumns("Aufmassblatt", {Int0("GeraeteTyp_ID"), Int0("Gegenpol1"), Int0("Gegenpol2"), Int0("Gegenpol3"),
                                     Int0("Gegenpol4"), Int0("Gegenpol5")}) &&
         ok;
    return ok;
}

// Columns listed without a number default to 0. NormalizeZTVARows afterwards writes the existing
// rows itself, so both places have to be looked at when a value changes.
bool CUpdate07::Schema41()
{
    return AddColumns("ZTV_Asphalt",
                      {Single("ED_DS_PA", 15), Single("AD_GR_DS_PA", 10), Single("AD_KL_DS_PA", 15),
                       Single("AD_GR_TDS2", 25), Single("ED_TS", 10), Single("AD_GR_TS"), Single("AD_KL_TS"),
                       Single("CM_KL_DS_BS_TS"), Single("CM_KL_DS_TS"), Single("CM_KL_TS"), Single("vergueteter_ME_R"),
                       Long0("OptZTVA_2026"), Long0("Option1")});
}

// ---- Data

bool CUpdate07::Update18(bool withStructure)
{
    // The structure comes first because the rows edited below already use Rautiefe. With
    // withStructure false the column must exist before the call.
    if (withStructure && !Schema18())
        return false;
    CTable_Bauleistung workItems(m_pDatabase);
    try {
        EditEveryRow(workItems, [](CTable_Bauleistung& row) { row.m_Data.Rautiefe = 0.0f; });
    } catch (CDaoException* e) {
        ShowDaoError(e);
        // MFC exceptions caught by pointer are freed with Delete, not with the delete operator.
        e->Delete();
        return false;
    }
    return true;
}

// Relies on the flag that Schema20 set, so both must run on the same CUpdate07 object. A new
// object has the flag false and keeps the stored dates.
bool CUpdate07::Update20()
{
    if (!m_bLastKalDateAdded)
        return true;
    CTable_Aufmassblatt sheets(m_pDatabase);
    try {
        EditEveryRow(sheets, [](CTable_Aufmassblatt& row) { row.m_Data.LastKalDate = 0; });
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    return true;
}

// Works in three parts: layer texts of the sheets, flags of the work items, missing measuring
// methods. The inner blocks close each recordset before the next opens. An error ends the whole
// step with false, but this method does not take back rows written before it.
bool CUpdate07::Update21()
{
    try {
        {
            CTable_Aufmassblatt sheets(m_pDatabase);
            EditEveryRow(sheets, [](CTable_Aufmassblatt& row) {
                // The same code means different things per layer: code 2 becomes "SMA" in the
                // first, "Abi1" in the second and "TDS" in the third.
                row.m_Data.Teilleistung1 = MixTypeText(0, row.m_Data.Teilleistung1_ID);
                row.m_Data.Teilleistung2 = MixTypeText(1, row.m_Data.Teilleistung2_ID);
                row.m_Data.Teilleistung3 = MixTypeText(2, row.m_Data.Teilleistung3_ID);
            });
        }
        {
            CTable_Bauleistung workItems(m_pDatabase);
            EditEveryRow(workItems, [](CTable_Bauleistung& row) {
                // A value other than 0 counts as entered. Update18 wrote 0 to the rows it found,
                // so untouched ones get false.
                row.m_Data.RautiefeOK = row.m_Data.Rautiefe != 0.0f;
                row.m_Data.BlOld = 1;
            });
        }
        CTable_Messmethode methods(m_pDatabase);
        methods.Open(dbOpenDynaset);
        bool wirbelstrom = false;
        bool puls = false;
        for (; !methods.IsEOF(); methods.MoveNext()) {
            wirbelstrom = wirbelstrom || methods.Messmethode == "Wirbelstromverfahren";
            puls = puls || methods.Messmethode == "Puls-Induktionsverfahren";
        }
        // Taken once for both names, before anything is added.
        const int next = NextId(methods, [](CTable_Messmethode& t) { return t.Messmethode_ID; });
        // Each name has a fixed id. With next = 5 and both missing they get 5 and 6; if just the
        // second is missing it still gets 6, and 5 stays free.
        const struct {
            bool present;
            const char* name;
            int id;
        } added[] = {{wirbelstrom, "Wirbelstromverfahren", next}, {puls, "Puls-Induktionsverfahren", next + 1}};
        for (const auto& method : added) {
            if (method.present)
                continue;
            methods.AddNew();
            methods.Messmethode_ID = SHORT(method.id);
            methods.Messmethode = method.name;
            methods.Update();
        }
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    return true;
}

// Adds the row without looking for an existing one, so each call adds another. Errors are not
// caught and reach the caller.
bool CUpdate07::AddTpdStB12()
{
    CTable_TPD table(m_pDatabase);
    table.Open(dbOpenDynaset);
    // The lower bound keeps the id at 1 or above whatever NextId returns, for instance for an
    // empty table.
    const int id = std::max(1, NextId(table, [](CTable_TPD& t) { return t.TPD_ID; }));
    table.AddNew();
    table.TPD_ID = SHORT(id);
    table.Vorschrift = "TP D-StB 12";
    table.Fassung = "12";
    table.eigene_Def = FALSE;
    table.Update();
    return true;
}

bool CUpdate07::Update22()
{
    AddTpdStB12();
    CTable_Aufmassblatt sheets(m_pDatabase);
    EditEveryRow(sheets, [](CTable_Aufmassblatt& row) {
        CAufmassblatt& sheet = row.m_Data;
        // The values are sums of layer bits, weighted as in the merge of version 2.3: 1 for the
        // first layer, 2 for the second, 8 for the third. So 3 is 1 + 2 and 11 is 1 + 2 + 8. A
        // sheet with the first and third text starts with 1, 0, 11.
        sheet.MessType[0] = sheet.Teilleistung1.IsEmpty() ? 0 : 1;
        sheet.MessType[1] = sheet.Teilleistung2.IsEmpty() ? 0 : 3;
        sheet.MessType[2] = sheet.Teilleistung3.IsEmpty() ? 0 : 11;
        sheet.MessType[3] = 0;
        sheet.MessType[4] = 0;
        // Must come last, as it works on the five finished values.
        korvalin::update::ClearUnmeasuredBits(sheet.MessType);
    });
    return true;
}

bool CUpdate07::Update25()
{
    CTable_Messpunkt points(m_pDatabase);
    EditEveryRow(points, [](CTable_Messpunkt& row) { row.m_Data.Flaeche_TS2 = 0.0f; });
    return true;
}

// The switch copied by Schema34 is stored -1 when set; it means variant 1 (SH).
bool CUpdate07::Update34()
{
    {
        // Read from DeckSchicht48 rather than from the copied number, so a second run gives the
        // same result: set gives 1, not set gives 0.
        CTable_Bauleistung workItems(m_pDatabase);
        EditEveryRow(workItems,
                     [](CTable_Bauleistung& row) { row.m_Data.SpAuswertung = row.m_Data.DeckSchicht48 ? 1 : 0; });
    }
    CTable_Standard defaults(m_pDatabase);
    EditEveryRow(defaults, [](CTable_Standard& row) { row.m_Data.SpAuswertung = row.m_Data.DeckSchicht48 ? 1 : 0; });
    return true;
}

bool CUpdate07::Update40()
{
    {
        CTable_Bauleistung workItems(m_pDatabase);
        // Seek works only on a table-type recordset with a current index, hence dbOpenTable and
        // the index below.
        workItems.Open(dbOpenTable);
        workItems.SetCurrentIndex("PrimaryKey");
        CTable_Aufmassblatt sheets(m_pDatabase);
        EditEveryRow(sheets, [&](CTable_Aufmassblatt& row) {
            // Stays 0 when the work item is not found or the lookup throws. The inner catch
            // confines such an error to its sheet, and the pass goes on.
            SHORT gauge = 0;
            try {
                COleVariant key(row.m_Data.Bauleistung_ID);
                if (workItems.Seek("=", &key))
                    gauge = workItems.m_Data.Geraetetyp_ID;
            } catch (CDaoException* e) {
                ShowDaoError(e);
                e->Delete();
            }
            row.m_Data.GeraeteTyp_ID = gauge;
            std::fill(std::begin(row.m_Data.Gegenpol), std::end(row.m_Data.Gegenpol), SHORT(0));
        });
    }
    {
        CTable_Gegenpol poles(m_pDatabase);
        poles.Open(dbOpenDynaset);
        // The names are collected beforehand, so the loop below need not search the recordset
        // while it adds rows.
        std::vector<CString> present;
        for (; !poles.IsEOF(); poles.MoveNext())
            present.push_back(poles.Gegenpol);
        int next = std::max(1, NextId(poles, [](CTable_Gegenpol& t) { return t.Gegenpol_ID; }));
        for (const char* name : kStandardGegenpole) {
            if (std::find(present.begin(), present.end(), CString(name)) != present.end())
                continue;
            poles.AddNew();
            // Counts up only for names really added, so the new ids have no gaps: with next = 3
            // and two names missing they get 3 and 4.
            poles.Gegenpol_ID = SHORT(next++);
            poles.Gegenpol = name;
            poles.Update();
        }
    }
    CTable_Messmethode methods(m_pDatabase);
    methods.Open(dbOpenDynaset);
    bool nivellement = false;
    for (; !methods.IsEOF(); methods.MoveNext())
        nivellement = nivellement || methods.Messmethode == "Nivellement";
    // Determined before AddNew, because reading through the rows would disturb a row just begun.
    const int next = std::max(1, NextId(methods, [](CTable_Messmethode& t) { return t.Messmethode_ID; }));
    if (!nivellement) {
        methods.AddNew();
        methods.Messmethode_ID = SHORT(next);
        methods.Messmethode = "Nivellement";
        methods.Update();
    }
    return true;
}
