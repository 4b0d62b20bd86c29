// Version 1.4: TP D rules learn whether they are built in.
#include "data/upgrade/CUpdate02.h"

#include "data/upgrade/BuiltInRuleSets.h"
#include "data/tables/CTable_TPD.h"
#include "data/tables/CTable_ZTVT.h"
#include "data/gateway/DaoError.h"
#include "data/upgrade/UpdateRows.h"

#include "platform/dao/CDaoException.h"

bool CUpdate02::AddFields()
{
    m_FieldInfo.m_strName = "eigene_Def";
    m_FieldInfo.m_nType = dbBoolean;
    m_FieldInfo.m_lSize = 1;
    m_FieldInfo.m_lAttributes = dbFixedField;
    m_FieldInfo.m_bRequired = TRUE;
    m_FieldInfo.m_bAllowZeroLength = FALSE;
    m_FieldInfo.m_strDefaultValue = "FALSE";
    return CreateField("TPD");
}

bool CUpdate02::AddZtvtAsphaltoberbau()
{
    CTable_ZTVT table(m_pDatabase);
    try {
        table.Open(dbOpenDynaset);
        if (!table.CanUpdate())
            return false;
        // The record is built apart from table.m_Data, because NextId reads the ids of the stored
        // rows through that member.
        ZTVT_Data record = korvalin::BuiltInZtvtAsphaltoberbau();
        record.ZTVT_ID = SHORT(korvalin::update::NextId(table, [](CTable_ZTVT& t) { return t.m_Data.ZTVT_ID; }));
        // The record goes into m_Data between AddNew and Update, as Update stores what the fields
        // hold at that moment.
        table.AddNew();
        table.m_Data = record;
        table.Update();
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    return true;
}

bool CUpdate02::Update14(bool withStructure)
{
    if (withStructure && !AddFields())
        return false;
    // Comes before the marking of the TP D rules, so if the rule set cannot be added, those rows
    // stay untouched.
    if (!AddZtvtAsphaltoberbau())
        return false;
    CTable_TPD table(m_pDatabase);
    try {
        korvalin::update::EditEveryRow(table, [](CTable_TPD& row) {
            // Name and Fassung must both match: "TPD - StB 89" with a Fassung other than "89" is
            // marked as the user's own. The flag is written in both cases and does not rest on the
            // column default.
            const bool builtIn =
                row.Vorschrift == korvalin::kTpdStB89Vorschrift && row.Fassung == korvalin::kTpdStB89Fassung;
            row.eigene_Def = builtIn ? FALSE : TRUE;
        });
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    return true;
}
