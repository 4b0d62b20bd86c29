// Version 1.7: the StB 07 rule sets.
#include "data/upgrade/CUpdate05.h"

#include "data/upgrade/BuiltInRuleSets.h"
#include "data/tables/CTable_ZTVA.h"
#include "data/gateway/DaoError.h"
#include "data/gateway/IRuleSetGateway.h"
#include "data/upgrade/UpdateRows.h"

#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoException.h"

bool CUpdate05::AddFields()
{
    m_FieldInfo.m_strName = "def_ZTVT_ID";
    m_FieldInfo.m_nType = dbInteger;
    m_FieldInfo.m_strDefaultValue.Empty();
    // On refusal the DAO error appears first, then the message below with table and column.
    if (CreateField("ZTV_Asphalt"))
        return true;
    AfxMessageBox(FieldErrorText("ZTV_Asphalt:def_ZTVT_ID;"), MB_OK);
    return false;
}

// Both StB 07 records come from the same built-in limits; they differ only in name, own id and
// linked ZTV T id.
bool CUpdate05::AddZtva17(const char* vorschrift, int ztvtId)
{
    CTable_ZTVA table(m_pDatabase);
    try {
        table.Open(dbOpenDynaset);
        if (!table.CanUpdate())
            return false;
        ZTVA_Data record = korvalin::BuiltInZtvaRecord(korvalin::BuiltInZtva::StB07, vorschrift);
        record.ZTV_Asphalt_ID =
            SHORT(korvalin::update::NextId(table, [](CTable_ZTVA& t) { return t.m_Data.ZTV_Asphalt_ID; }));
        // Replaces the -1 of the built-in row, so the rule set points to the ZTV T record in this
        // database.
        record.def_ZTVT_ID = SHORT(ztvtId);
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

bool CUpdate05::Update17(korvalin::IRuleSetGateway& gateway)
{
    // Has to precede both FindOrAddZTVT calls, and each way out releases the table again.
    // AddFields is not called here, so the caller must see to it that def_ZTVT_ID exists.
    gateway.ReopenZTVT();
    ZTVT_Data stb95 = korvalin::BuiltInZtvtStB95();
    const int stb95Id = gateway.FindOrAddZTVT(stb95);
    if (!AddZtva17("ZTV Asphalt - StB 07", stb95Id)) {
        gateway.ReleaseZTVT();
        return false;
    }
    ZTVT_Data oberbau = korvalin::BuiltInZtvtAsphaltoberbau();
    const int oberbauId = gateway.FindOrAddZTVT(oberbau);
    // Released before the last insert, which needs only the id already fetched.
    gateway.ReleaseZTVT();
    return AddZtva17("ZTV Asphalt - StB 07 (Asphaltoberbau)", oberbauId);
}
