// Version 1.2: billing areas learn the stations of their end points.
#include "data/upgrade/CUpdate01.h"

#include "data/tables/CTable_AbrBer.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/gateway/DaoError.h"
#include "data/upgrade/UpdateRows.h"

#include "platform/dao/CDaoException.h"
#include "platform/dao/COleVariant.h"

namespace {

// The key goes to DAO as texts: the id "%d", the running number "%f" with a decimal comma.
float StationOf(CTable_Messpunkt& points, LONG workItem, float number)
{
    try {
        // Work item 7 with number 12.5 is sought as "7" and "12,500000".
        CString id;
        id.Format("%d", workItem);
        CString lfdNr;
        lfdNr.Format("%f", double(number));
        lfdNr.Replace(".", ",");
        COleVariant key1(id);
        COleVariant key2(lfdNr);
        // Relies on Update12 having opened points as a table with its primary key as current
        // index, since Seek works only on such a recordset.
        if (points.Seek("=", &key1, &key2))
            return points.m_Data.Station;
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
    }
    // Reached when no point is found and also after a DAO error. The error is caught here, so a
    // failed search does not end the run over the other areas.
    return 0.0f;
}

} // namespace

bool CUpdate01::AddFields()
{
    for (const char* name : {"Station_Anfang", "Station_Ende"}) {
        m_FieldInfo.m_strName = name;
        m_FieldInfo.m_nType = dbSingle;
        m_FieldInfo.m_lAttributes = dbFixedField;
        m_FieldInfo.m_bRequired = TRUE;
        m_FieldInfo.m_strDefaultValue = "0";
        // CreateField sets size and zero length itself; the rest of the description has to be
        // filled before the call.
        if (!CreateField("Abrechnungsbereich"))
            return false;
    }
    return true;
}

bool CUpdate01::Update12(bool withStructure)
{
    // Without structure the two station columns must already be there, as the rows below are
    // written to them.
    if (withStructure && !AddFields())
        return false;
    CTable_Messpunkt points(m_pDatabase);
    CTable_AbrBer areas(m_pDatabase);
    try {
        // Opened once and kept for the whole run, since each area seeks in it twice, for LfdNr_von
        // and for LfdNr_bis.
        points.Open(dbOpenTable);
        points.SetCurrentIndex("PrimaryKey");
        korvalin::update::EditEveryRow(areas, [&](CTable_AbrBer& row) {
            row.Station_Anfang = StationOf(points, row.Bauleistung_ID, row.LfdNr_von);
            row.Station_Ende = StationOf(points, row.Bauleistung_ID, row.LfdNr_bis);
        });
    } catch (CDaoException* e) {
        ShowDaoError(e);
        e->Delete();
        return false;
    }
    return true;
}
