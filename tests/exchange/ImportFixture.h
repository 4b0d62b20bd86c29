// A fresh database with one project and one work item (lanes "li ; mi ; re",
// km 1.000 - 2.000) for the gauge and levelling imports, a text dump of every
// row of every project table, and the sheets and measurements read back.
#pragma once

#include "tests/data/GatewayFixture.h"
#include "tests/support/MessageBoxQueue.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CBaumassnahme.h"
#include "data/records/CLZA.h"
#include "data/records/CMessung.h"
#include "data/tables/CTable_AbrBer.h"
#include "data/tables/CTable_Abzugsberechnung.h"
#include "data/tables/CTable_Aufmassblatt.h"
#include "data/tables/CTable_Bauleistung.h"
#include "data/tables/CTable_Baumassnahme.h"
#include "data/tables/CTable_LZA.h"
#include "data/tables/CTable_Messpunkt.h"
#include "data/tables/CTable_Messung.h"
#include "data/tables/CTable_Objekt.h"

#include <sstream>
#include <string>
#include <vector>

namespace korvalin::test {

// Rows are written in the order the recordset delivers them, as no sort is set, so comparing two
// dumps as text relies on an unchanged table giving the same order twice. Each row becomes one
// line of the form "AB: column=value column=value".
template <typename Table>
void DumpTable(CDb& db, std::ostringstream& out, const char* name)
{
    Table table(&db.m_Database);
    table.Open(dbOpenDynaset);
    for (; !table.IsEOF(); table.MoveNext()) {
        out << name << ':';
        table.ForEachColumn([&](const char* column, auto, auto& value) {
            using T = std::decay_t<decltype(value)>;
            out << ' ' << column << '=';
            // Decided at compile time for each column type. A column that is neither a CString nor
            // convertible to double stops the build here.
            if constexpr (std::is_same_v<T, CString>)
                out << value.Str();
            else
                out << double(value);
        });
        out << '\n';
    }
    table.Close();
}

// Tests compare a dump taken before an import with one taken after it, and equal strings stand for
// "nothing was written". A change in a table that is not listed here goes unnoticed.
inline std::string DumpProjectTables(CDb& db)
{
    std::ostringstream out;
    DumpTable<CTable_Baumassnahme>(db, out, "BM");
    DumpTable<CTable_Bauleistung>(db, out, "BL");
    DumpTable<CTable_Aufmassblatt>(db, out, "AB");
    DumpTable<CTable_Messung>(db, out, "ME");
    DumpTable<CTable_Messpunkt>(db, out, "MP");
    DumpTable<CTable_Objekt>(db, out, "OB");
    DumpTable<CTable_AbrBer>(db, out, "AR");
    DumpTable<CTable_Abzugsberechnung>(db, out, "AZ");
    DumpTable<CTable_LZA>(db, out, "LZA");
    return out.str();
}

// SetUp stores the project and work item, the Add helpers put sheets and points below them, and
// the readers fetch results from the database, not from memory.
class ImportTest : public GatewayTest {
protected:
    void SetUp() override
    {
        GatewayTest::SetUp();
        CBaumassnahme project;
        // -1 stands for "not stored yet". AddBaumassnahme puts the new ID into the record, which
        // the work item needs below.
        project.Baumassnahme_ID = -1;
        project.Name = "Projekt";
        ASSERT_TRUE(m_db.AddBaumassnahme(project));
        m_work.Bauleistung_ID = -1;
        m_work.Baumassnahme_ID = project.Baumassnahme_ID;
        m_work.Name = "BL";
        // The work item still has ID -1 here, so SetLanes only fills LZA_ID and the insert below
        // stores it.
        SetLanes("li ; mi ; re");
        m_work.Deckschicht_ID = 34;
        m_work.Binderschicht_ID = 1;
        m_work.Tragschicht2_ID = 0;
        m_work.Tragschicht_ID = 0;
        m_work.Station_Anfang = 1.0f;
        m_work.Station_Ende = 2.0f;
        ASSERT_TRUE(m_db.AddBauleistung(m_work));
        m_db.m_BL_ID = m_work.Bauleistung_ID;
        // Cleared last, so that a test finding it set knows the import did it.
        m_db.m_bModified = false;
    }
    void SetLanes(const char* scheme)
    {
        CLZA lza;
        lza.LZA = scheme;
        m_work.LZA_ID = SHORT(m_db.FindOrAddLZA(lza));
        // Once the work item is stored, the new scheme must also reach its row, because an import
        // reads the database and not m_work.
        if (m_work.Bauleistung_ID >= 0) {
            ASSERT_TRUE(m_db.UpdateBauleistung(m_work));
        }
    }
    // A stored sheet with one measurement per station, numbered from firstLfdNr.
    LONG AddSheet(float from, float to, std::vector<float> stations, float firstLfdNr)
    {
        CAufmassblatt sheet;
        // Must come first: the lines below replace the ID, number and stations it may have set.
        sheet.InitFromBauleistung(m_work);
        sheet.Aufmassblatt_ID = -1;
        // Sheets count from 1: with one sheet stored the next gets 2.
        sheet.LfdNr = SHORT(m_db.GetAufmassblattCount(m_work.Bauleistung_ID) + 1);
        sheet.Station_Anfang = from;
        sheet.Station_Ende = to;
        // EXPECT and not ASSERT, since ASSERT returns without a value and this method returns the
        // sheet's ID.
        EXPECT_TRUE(m_db.AddAufmassblatt(sheet));
        float lfd = firstLfdNr;
        for (float station : stations) {
            CMessung m;
            // Measurement and point share no ID. The sheet owns the measurement, the work item
            // owns the point, and the equal LfdNr joins them. Three stations from number 2 give 2,
            // 3 and 4 in both tables.
            m.Aufmassblatt_ID = sheet.Aufmassblatt_ID;
            m.LfdNr = lfd;
            EXPECT_TRUE(m_db.AddMessung(m));
            CMesspunkt point;
            point.Bauleistung_ID = m_work.Bauleistung_ID;
            point.LfdNr = lfd;
            point.Station = station;
            point.LZA = "li";
            EXPECT_TRUE(m_db.AddMesspunkt(point));
            lfd += 1.0f;
        }
        return sheet.Aufmassblatt_ID;
    }
    // A measuring point that no sheet measures.
    void AddUnmeasuredPoint(float lfdNr, float station)
    {
        CMesspunkt point;
        point.Bauleistung_ID = m_work.Bauleistung_ID;
        point.LfdNr = lfdNr;
        point.Station = station;
        EXPECT_TRUE(m_db.AddMesspunkt(point));
    }
    std::vector<CAufmassblatt> Sheets()
    {
        std::vector<CAufmassblatt> sheets;
        CTable_Aufmassblatt table(&m_db.m_Database);
        table.OpenForBauleistung(m_work.Bauleistung_ID, "LfdNr");
        for (; !table.IsEOF(); table.MoveNext()) {
            CAufmassblatt sheet;
            // Copies only the stored columns; the rest of the record stays as constructed.
            static_cast<Aufmassblatt_Data&>(sheet) = table.m_Data;
            sheets.push_back(sheet);
        }
        table.Close();
        return sheets;
    }
    // The sheet's measurements by LfdNr, each with its point's station and lane.
    std::vector<CMessung> Measurements(LONG sheetId)
    {
        std::vector<CMessung> result;
        CTable_Messung table(&m_db.m_Database);
        // Filter and sort have to be set before Open to take effect on the rows.
        table.m_strFilter.Format("Aufmassblatt_ID = %d", int(sheetId));
        table.m_strSort = "LfdNr";
        table.Open(dbOpenDynaset);
        for (; !table.IsEOF(); table.MoveNext()) {
            CMessung m;
            static_cast<Messung_Data&>(m) = table.m_Data;
            Messpunkt_Data point;
            // A measurement whose point is not found is still returned, with station and lane as
            // constructed, so the count stays true.
            if (m_db.ReadMesspunktData(m_work.Bauleistung_ID, m.LfdNr, point)) {
                m.Station = point.Station;
                m.LZA = point.LZA;
            }
            result.push_back(m);
        }
        table.Close();
        return result;
    }
    CBauleistung StoredWork()
    {
        CBauleistung work;
        EXPECT_TRUE(m_db.GetBauleistung(work, m_work.Bauleistung_ID));
        return work;
    }

    // The copy in memory that the helpers take IDs from. Changing a field here does not change the
    // stored row.
    CBauleistung m_work;
};

} // namespace korvalin::test
