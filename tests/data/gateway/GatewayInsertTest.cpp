// The gateway's inserts write their row and read nothing back: no later
// operation needs the new row to be the current one (each seeks by key or
// walks from the first row), so the table stays where it was. Counted on
// the statements the engine runs; each new row is then read, changed and
// found by the operations that come next.
#include "data/records/CAbrBereich.h"
#include "data/records/CBLObjekt.h"
#include "data/records/CLZA.h"
#include "data/records/CMesspunkt.h"
#include "data/records/CMessung.h"
#include "data/records/COrt.h"
#include "data/records/CTPD.h"
#include "data/tables/CTable_Messung.h"
#include "tests/data/GatewayFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using korvalin::test::GatewayTest;

// The statements the engine runs on a connection while it lives.
class StatementLog {
public:
    explicit StatementLog(sqlite3* db) : m_db(db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Trace, this); }
    ~StatementLog() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementLog(const StatementLog&) = delete;
    StatementLog& operator=(const StatementLog&) = delete;

    int Starting(const char* keyword) const
    {
        int n = 0;
        for (const std::string& sql : m_sql)
            n += sql.rfind(keyword, 0) == 0;
        return n;
    }

private:
    static int Trace(unsigned, void* self, void*, void* sql)
    {
        static_cast<StatementLog*>(self)->m_sql.emplace_back(static_cast<const char*>(sql));
        return 0;
    }

    sqlite3* m_db;
    std::vector<std::string> m_sql;
};

SHORT g_newTpdId = -1; // the id the rule set insert chose

struct InsertCase {
    const char* table;
    bool (*insert)(CDb&);
    int reads;              // the id rule's count and last row, nothing for the others
    bool (*readBack)(CDb&); // the new row, found by key
};

const InsertCase kInserts[] = {
    {"Messung",
     [](CDb& db) {
         CMessung m;
         m.Aufmassblatt_ID = 4;
         m.LfdNr = 1.5f;
         m.Schicht[0] = 3.25f;
         return db.AddMessung(m);
     },
     0, [](CDb& db) { return db.HasMessung(4, 1.5f); }},
    {"Messpunkt",
     [](CDb& db) {
         CMesspunkt p;
         p.Bauleistung_ID = 4;
         p.LfdNr = 2.0f;
         p.Station = 125.5f;
         return db.AddMesspunkt(p);
     },
     0,
     [](CDb& db) {
         Messpunkt_Data row;
         return db.ReadMesspunktData(4, 2.0f, row) && row.Station == 125.5f;
     }},
    {"Objekt",
     [](CDb& db) {
         CBLObjekt o;
         o.Bauleistung_ID = 4;
         o.LfdNr = 3;
         o.Station_Anfang = 10.0f;
         return db.AddObjekt(o);
     },
     0,
     [](CDb& db) {
         CBLObjekt o;
         o.Bauleistung_ID = 4;
         o.LfdNr = 3;
         return db.GetObjektByNr(o) && o.Station_Anfang == 10.0f;
     }},
    {"Ort",
     [](CDb& db) {
         COrt o;
         o.Ort_ID = 90;
         o.Ort = "Plön";
         return db.AddOrt(o);
     },
     0,
     [](CDb& db) {
         COrt o;
         o.Ort_ID = 90;
         return db.GetOrt(o) && o.Ort == "Plön";
     }},
    {"Lage_zur_Achse",
     [](CDb& db) {
         CLZA l;
         l.LZA_ID = 90;
         l.LZA = "Mitte";
         return db.AddLZA(l);
     },
     0,
     [](CDb& db) {
         CLZA l;
         l.LZA_ID = 90;
         return db.GetLZA(l) && l.LZA == "Mitte";
     }},
    {"Abrechnungsbereich",
     [](CDb& db) {
         CAbrBereich first;
         first.Bauleistung_ID = 4;
         if (!db.AddAbrBereich(first)) // into the empty table: id 0
             return false;
         CAbrBereich area;
         area.Bauleistung_ID = 4;
         return db.AddAbrBereich(area) && area.AbrBer_ID == 1;
     },
     1 + 2, // the first insert only counts, the second also reads the last row
     [](CDb& db) {
         CAbrBereich area;
         area.AbrBer_ID = 1;
         return db.GetAbrBereich(area) && area.Bauleistung_ID == 4;
     }},
    {"TPD",
     [](CDb& db) {
         CTPD t;
         t.TPD_ID = -1;
         t.Vorschrift = "eigene";
         const bool added = db.AddTPD(t);
         g_newTpdId = t.TPD_ID;
         return added;
     },
     2, // after the built-in rows
     [](CDb& db) {
         CTPD t;
         t.TPD_ID = g_newTpdId;
         return g_newTpdId > 0 && db.GetTPD(t) && t.Vorschrift == "eigene";
     }},
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.table; }

class GatewayInsertTest : public GatewayTest, public ::testing::WithParamInterface<InsertCase> {};

} // namespace

TEST_P(GatewayInsertTest, WritesItsRowAndReadsNothingBack)
{
    const InsertCase& c = GetParam();
    {
        StatementLog log(m_db.GetDatabase().Handle());
        ASSERT_TRUE(c.insert(m_db));
        EXPECT_EQ(log.Starting("SELECT"), c.reads);
        EXPECT_GE(log.Starting("INSERT"), 1);
    }
    EXPECT_TRUE(m_db.m_bModified);
    EXPECT_TRUE(c.readBack(m_db));
}

INSTANTIATE_TEST_SUITE_P(Tables, GatewayInsertTest, ::testing::ValuesIn(kInserts),
                         [](const ::testing::TestParamInfo<InsertCase>& info) {
                             std::string name = info.param.table;
                             for (char& ch : name)
                                 if (ch == '_')
                                     ch = 'X';
                             return name;
                         });

// What a caller does next with the new row: change it, write one after it,
// delete it.
TEST_F(GatewayTest, TheRowJustInsertedIsChangedAndDeletedByKey)
{
    CMessung m;
    m.Aufmassblatt_ID = 4;
    m.LfdNr = 1.0f;
    ASSERT_TRUE(m_db.AddMessung(m));
    m.Schicht[1] = 7.5f;
    bool changed = false;
    ASSERT_TRUE(m_db.UpdateMessung(m, &changed));
    EXPECT_TRUE(changed);
    CMessung next = m;
    next.LfdNr = 2.0f;
    ASSERT_TRUE(m_db.AddMessung(next));
    ASSERT_TRUE(m_db.DeleteMessung(4, 1.0f));
    EXPECT_FALSE(m_db.HasMessung(4, 1.0f));
    EXPECT_TRUE(m_db.HasMessung(4, 2.0f));

    CTable_Messung rows(&m_db.GetDatabase());
    rows.Open();
    rows.SetCurrentIndex("PrimaryKey");
    COleVariant sheet(LONG(4));
    COleVariant number(2.0f);
    ASSERT_TRUE(rows.Seek("=", &sheet, &number));
    EXPECT_EQ(rows.m_Data.Schicht[1], 7.5f);
}
