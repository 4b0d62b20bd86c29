// Version 1.5: measuring methods and places.
#include "data/upgrade/CUpdate03.h"

#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Messmethode.h"
#include "data/tables/CTable_Ort.h"
#include "data/tables/CTable_Standard.h"
#include "data/gateway/DaoError.h"
#include "data/upgrade/UpdateRows.h"

#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoException.h"

namespace {

// Needs no size or default, unlike UpdateFieldSpec: CreateField sets the size to 0 and AddFields
// empties the default.
struct PlainField {
    const char* table;
    const char* name;
    short type;
};

const PlainField kFields[] = {
    {"Bauleistung", "Messmethode_ID", dbInteger}, {"Standard", "Messmethode_ID", dbInteger},
    {"Standard", "OrtAuswertung_ID", dbInteger},  {"Standard", "OrtAufmassblatt_ID", dbInteger},
    {"Standard", "Aufm_AG", dbBoolean},           {"Standard", "Aufm_AN", dbBoolean},
    {"Standard", "Ausw_AG", dbBoolean},           {"Standard", "Ausw_AN", dbBoolean},
};

// Takes over the exception and deletes it, so a caller must neither use e afterwards nor delete it
// again.
void ShowWithContext(CDaoException* e, const char* context)
{
    AfxMessageBox(FormatDaoException(e, context), MB_OK);
    e->Delete();
}

} // namespace

bool CUpdate03::CreateTableMessmethode()
{
    // ExecuteSQL shows a refused statement with this context and gives false; no exception leaves
    // the method.
    return ExecuteSQL("CREATE TABLE Messmethode (Messmethode_ID SMALLINT NOT NULL CONSTRAINT PrimaryKey PRIMARY "
                      "KEY, Messmethode VARCHAR(50))",
                      "Fehler: Kann Tabelle Messmethode nicht erstellen:\n");
}

bool CUpdate03::CreateTableOrt()
{
    return ExecuteSQL("CREATE TABLE Ort (Ort_ID SMALLINT NOT NULL CONSTRAINT PrimaryKey PRIMARY KEY, Ort VARCHAR(50))",
                      "Fehler: Kann Tabelle Ort nicht erstellen:\n");
}

bool CUpdate03::AddFields()
{
    // Collects the refused columns so that the loop can go on. If Aufm_AG and Aufm_AN are refused,
    // the text ends in "Standard:Aufm_AG;Standard:Aufm_AN;". The DAO error of each has been shown
    // before that by AddFieldToTable.
    CString failed;
    for (const PlainField& field : kFields) {
        m_FieldInfo.m_strName = field.name;
        m_FieldInfo.m_nType = field.type;
        // Set anew for each column, because m_FieldInfo is shared with the base class. The columns
        // are optional and have no default, which is why Update15 writes their values itself.
        m_FieldInfo.m_lAttributes = 0;
        m_FieldInfo.m_bRequired = FALSE;
        m_FieldInfo.m_strDefaultValue.Empty();
        if (!CreateField(field.table))
            failed += CString(field.table) + ":" + field.name + ";";
    }
    if (failed.IsEmpty())
        return true;
    AfxMessageBox(FieldErrorText(failed), MB_OK);
    return false;
}

bool CUpdate03::Update15(bool withStructure)
{
    if (withStructure) {
        CreateTableMessmethode();
        CreateTableOrt();
        if (!AddFields())
            return false;
    }
    using korvalin::update::NextId;
    {
        // The block ends the life of the recordset before the next table is worked on. This table
        // comes first because the work items need the new id.
        CTable_Messmethode methods(m_pDatabase);
        try {
            methods.Open(dbOpenDynaset);
            if (!methods.CanUpdate())
                return false;
            // Kept in the member, since the edit of the work items below writes it to each row. It
            // is fetched before AddNew, while Messmethode_ID still serves to read the stored rows.
            m_nMessmethodeID = SHORT(NextId(methods, [](CTable_Messmethode& t) { return t.Messmethode_ID; }));
            methods.AddNew();
            methods.Messmethode_ID = m_nMessmethodeID;
            methods.Messmethode = "elektromagnetisch";
            methods.Update();
        } catch (CDaoException* e) {
            ShowWithContext(e, "Fehler: Update Messmethode");
            return false;
        }
    }
    {
        CTable_Bauleistung workItems(m_pDatabase);
        try {
            // Overwrites Messmethode_ID in each row, whatever it held, with the id of the method
            // just added.
            korvalin::update::EditEveryRow(
                workItems, [this](CTable_Bauleistung& row) { row.m_Data.Messmethode_ID = m_nMessmethodeID; });
        } catch (CDaoException* e) {
            ShowWithContext(e, "Fehler: Update Bauleistung");
            return false;
        }
    }
    {
        CTable_Ort places(m_pDatabase);
        try {
            places.Open(dbOpenDynaset);
            if (!places.CanUpdate())
                return false;
            // Stays local, unlike the method id: no other row is linked to the new place, and the
            // defaults below get 0 for both places.
            const SHORT id = SHORT(NextId(places, [](CTable_Ort& t) { return t.Ort_ID; }));
            places.AddNew();
            places.Ort_ID = id;
            places.Ort = kDefaultOrt;
            places.Update();
        } catch (CDaoException* e) {
            ShowWithContext(e, "Fehler: Update Ort");
            return false;
        }
    }
    CTable_Standard defaults(m_pDatabase);
    try {
        // Gives the columns from AddFields a definite value in rows that were there before.
        // Messmethode_ID becomes 0 here, not the new method's id that the work items got.
        // Waehrungs_ID is not among the columns added in this step, so it must already exist.
        korvalin::update::EditEveryRow(defaults, [](CTable_Standard& row) {
            row.m_Data.OrtAuswertung_ID = 0;
            row.m_Data.OrtAufmassblatt_ID = 0;
            row.m_Data.Messmethode_ID = 0;
            row.m_Data.Ausw_AG = FALSE;
            row.m_Data.Ausw_AN = FALSE;
            row.m_Data.Aufm_AG = FALSE;
            row.m_Data.Aufm_AN = FALSE;
            row.m_Data.Waehrungs_ID = 1;
        });
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    return true;
}
