// The rows the recordset writes, read back with plain SQL: the storage type
// and exact value of every column after AddNew + Update and after Edit +
// Update, for every member kind, the range limits, float rounding, texts of
// several bytes per character and of different case, and NULLs left by SQL.
// The expected texts are what the layer stored before its write paths were
// made faster; any change in what reaches the file fails here.
#include "platform/dao/CDaoRecordset.h"

#include "tests/platform/dao/DaoTestTables.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

using namespace korvalin::test;

namespace {

// "type value" of one column: integer -1, real 0.10000000149011612, text 'Ä', null.
std::string StoredColumn(sqlite3_stmt* row, int column)
{
    char buffer[64];
    switch (sqlite3_column_type(row, column)) {
    case SQLITE_INTEGER: return "integer " + std::to_string(sqlite3_column_int64(row, column));
    case SQLITE_FLOAT:
        std::snprintf(buffer, sizeof buffer, "real %.17g", sqlite3_column_double(row, column));
        return buffer;
    case SQLITE_TEXT: return "text '" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, column))) + "'";
    case SQLITE_NULL: return "null";
    default: return "blob";
    }
}

// Every column of the Probe row with that id, in table order, joined by " | ".
std::string StoredRow(CDaoDatabase& db, LONG id)
{
    sqlite3_stmt* row = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db.Handle(),
                                 "SELECT Probe_ID, Gruppe, Nummer, Name, Flag, Klein, Kurz, Wert, Datum, Ganz, Lage "
                                 "FROM Probe WHERE Probe_ID = ?",
                                 -1, &row, nullptr),
              SQLITE_OK);
    sqlite3_bind_int(row, 1, id);
    std::string text;
    if (sqlite3_step(row) == SQLITE_ROW)
        for (int c = 0; c < 11; ++c)
            text += (c ? " | " : "") + StoredColumn(row, c);
    else
        text = "no row";
    sqlite3_finalize(row);
    return text;
}

void Exec(CDaoDatabase& db, const char* sql)
{
    ASSERT_EQ(sqlite3_exec(db.Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// The members of one row as a test sets them.
struct Members {
    LONG gruppe = 0;
    float nummer = 0;
    const char* name = "";
    BOOL flag = FALSE;
    BYTE klein = 0;
    short kurz = 0;
    double wert = 0;
    double datum = 0;
    float ganz = 0;
    LONG lage = 0;
};

void SetMembers(CProbeSet& rs, const Members& m)
{
    rs.m_Gruppe = m.gruppe;
    rs.m_Nummer = m.nummer;
    rs.m_Name = m.name;
    rs.m_Flag = m.flag;
    rs.m_Klein = m.klein;
    rs.m_Kurz = m.kurz;
    rs.m_Wert = m.wert;
    rs.m_Datum = m.datum;
    rs.m_Ganz = m.ganz;
    rs.m_Lage = m.lage;
}

const float kInf = std::numeric_limits<float>::infinity();

} // namespace

TEST(DaoStoredRowsTest, AddNewStoresEveryMemberAsItsColumnHoldsIt)
{
    const struct {
        Members members;
        const char* stored; // Probe_ID first
    } cases[] = {
        {{},
         "integer 1 | integer 0 | real 0 | text '' | integer 0 | integer 0 | integer 0 | real 0 | real 0 | integer 0 | "
         "integer 0"},
        {{-2147483647 - 1, 0.1f, "eins", TRUE, 255, -32768, 1.0 / 3.0, 46344.5, 2.5f, -99999999},
         "integer 2 | integer -2147483648 | real 0.10000000149011612 | text 'eins' | integer -1 | integer 255 | "
         "integer -32768 | real 0.33333333333333331 | real 46344.5 | integer 2 | integer -99999999"},
        {{2147483647, -12.25f, "ÄÖÜäöüß", 7, 1, 32767, -0.0, -1.5, 3.5f, 2147483647},
         "integer 3 | integer 2147483647 | real -12.25 | text 'ÄÖÜäöüß' | integer -1 | integer 1 | integer 32767 | "
         "real 0 | real -1.5 | integer 4 | integer 2147483647"},
        // Ten characters of two bytes each: at the limit of Name (10).
        {{1, 3.4028234663852886e38f, "ääääääääää", FALSE, 0, 0, 1e300, 0, -2.5f, 0},
         "integer 4 | integer 1 | real 3.4028234663852886e+38 | text 'ääääääääää' | integer 0 | integer 0 | "
         "integer 0 | real 1.0000000000000001e+300 | real 0 | integer -2 | integer 0"},
        // Texts kept byte for byte, whatever their case (the German collation only sorts).
        {{5, 5.0f, "GROSS", FALSE, 0, 0, 0, 0, 0, 0},
         "integer 5 | integer 5 | real 5 | text 'GROSS' | integer 0 | integer 0 | integer 0 | real 0 | real 0 | "
         "integer 0 | integer 0"},
        {{5, 6.0f, "gross", FALSE, 0, 0, 0, 0, 0, 0},
         "integer 6 | integer 5 | real 6 | text 'gross' | integer 0 | integer 0 | integer 0 | real 0 | real 0 | "
         "integer 0 | integer 0"},
    };
    DaoTestFile file;
    CProbeSet rs(&file.Db());
    rs.Open();
    LONG id = 0;
    for (const auto& c : cases) {
        rs.AddNew();
        rs.m_Probe_ID = ++id;
        SetMembers(rs, c.members);
        rs.Update();
        EXPECT_EQ(StoredRow(file.Db(), id), c.stored) << id;
    }
}

TEST(DaoStoredRowsTest, AddNewThatCannotStoreAMemberWritesNothingAndNamesTheFirstInBindingOrder)
{
    const struct {
        float nummer;
        const char* name;
        float ganz;
        LONG error;
    } cases[] = {
        {kInf, "eins", 0, 3349},
        {1.0f, "elf Zeichen", 0, 3163},
        {1.0f, "ääääääääääa", 0, 3163},
        {-kInf, "elf Zeichen", 0, 3349}, // Nummer comes before Name
        {std::nanf(""), "", 0, 3349},
        {1.0f, "zu groß", 40000.0f, 3349}, // after Name, in an Integer column
    };
    DaoTestFile file;
    CProbeSet rs(&file.Db());
    rs.Open();
    for (const auto& c : cases) {
        rs.AddNew();
        rs.m_Probe_ID = 9;
        rs.m_Nummer = c.nummer;
        rs.m_Name = c.name;
        rs.m_Ganz = c.ganz;
        EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), c.error) << c.name;
        EXPECT_EQ(StoredRow(file.Db(), 9), "no row");
        EXPECT_EQ(rs.GetEditMode(), dbEditAdd);
        rs.CancelUpdate();
    }
    // The recordset still writes what it is given, the members' defaults included.
    rs.AddNew();
    rs.m_Probe_ID = 9;
    rs.m_Name = "neun";
    rs.Update();
    EXPECT_EQ(StoredRow(file.Db(), 9), "integer 9 | integer 0 | real 0 | text 'neun' | integer 0 | integer 0 | "
                                       "integer 0 | real 0 | real 0 | integer 0 | integer -99999999");
}

TEST(DaoStoredRowsTest, ColumnsWithoutAMemberGetTheirStoredDefaults)
{
    class CTwoColumns : public CDaoRecordset {
    public:
        explicit CTwoColumns(CDaoDatabase* db) : CDaoRecordset(db)
        {
            m_nFields = 2;
            m_nDefaultType = dbOpenTable;
        }
        CString GetDefaultSQL() override { return "[Probe]"; }
        void DoFieldExchange(CDaoFieldExchange* pFX) override
        {
            pFX->SetFieldType(CDaoFieldExchange::outputColumn);
            DFX_Long(pFX, "Probe_ID", m_id);
            DFX_Text(pFX, "Name", m_name);
        }
        LONG m_id = 0;
        CString m_name;
    };
    DaoTestFile file;
    CTwoColumns rs(&file.Db());
    rs.Open();
    rs.AddNew();
    rs.m_id = 1;
    rs.m_name = "Straße";
    rs.Update();
    EXPECT_EQ(StoredRow(file.Db(), 1), "integer 1 | integer 0 | real 0 | text 'Straße' | integer 0 | integer 0 | "
                                       "integer 0 | real 0 | real 0 | integer 0 | integer -99999999");
}

// A row that SQL left with NULLs: an edit writes the fields it changed and
// leaves the NULLs of the others; a member the column could not hold at
// Edit makes the update write every field.
TEST(DaoStoredRowsTest, EditStoresTheChangedFieldsAndLeavesTheOthersAsTheyWere)
{
    const struct {
        const char* label;
        void (*beforeEdit)(CProbeSet&);
        void (*afterEdit)(CProbeSet&);
        const char* stored;
    } cases[] = {
        {"nothing changed", [](CProbeSet&) {}, [](CProbeSet&) {},
         "integer 1 | integer 7 | real 2 | null | null | null | null | real 0.5 | null | null | null"},
        {"one double", [](CProbeSet&) {}, [](CProbeSet& rs) { rs.m_Wert = 2.5; },
         "integer 1 | integer 7 | real 2 | null | null | null | null | real 2.5 | null | null | null"},
        {"text and single", [](CProbeSet&) {},
         [](CProbeSet& rs) {
             rs.m_Name = "ÄÖÜäöüß";
             rs.m_Nummer = 0.1f;
         },
         "integer 1 | integer 7 | real 0.10000000149011612 | text 'ÄÖÜäöüß' | null | null | null | real 0.5 | null | "
         "null | null"},
        // Ganz holds 0 (NULL read as zero); 0.4 stores as 0 again, 0.6 as 1.
        {"converted, same stored form", [](CProbeSet&) {}, [](CProbeSet& rs) { rs.m_Ganz = 0.4f; },
         "integer 1 | integer 7 | real 2 | null | null | null | null | real 0.5 | null | null | null"},
        {"converted, new stored form", [](CProbeSet&) {}, [](CProbeSet& rs) { rs.m_Ganz = 0.6f; },
         "integer 1 | integer 7 | real 2 | null | null | null | null | real 0.5 | null | integer 1 | null"},
        {"flag and small integers", [](CProbeSet&) {},
         [](CProbeSet& rs) {
             rs.m_Flag = 5;
             rs.m_Klein = 200;
             rs.m_Kurz = -1;
         },
         "integer 1 | integer 7 | real 2 | null | integer -1 | integer 200 | integer -1 | real 0.5 | null | null | "
         "null"},
        // A change made before Edit is the baseline, not a change.
        {"changed before Edit", [](CProbeSet& rs) { rs.m_Lage = 12; }, [](CProbeSet&) {},
         "integer 1 | integer 7 | real 2 | null | null | null | null | real 0.5 | null | null | null"},
        {"unstorable at Edit", [](CProbeSet& rs) { rs.m_Nummer = kInf; }, [](CProbeSet& rs) { rs.m_Nummer = 3.0f; },
         "integer 1 | integer 7 | real 3 | text '' | integer 0 | integer 0 | integer 0 | real 0.5 | real 0 | "
         "integer 0 | integer 0"},
        {"key column", [](CProbeSet&) {}, [](CProbeSet& rs) { rs.m_Gruppe = -7; },
         "integer 1 | integer -7 | real 2 | null | null | null | null | real 0.5 | null | null | null"},
    };
    for (const auto& c : cases) {
        DaoTestFile file;
        Exec(file.Db(), "INSERT INTO Probe (Probe_ID, Gruppe, Nummer, Wert) VALUES (1, 7, 2.0, 0.5)");
        CProbeSet rs(&file.Db());
        rs.Open();
        c.beforeEdit(rs);
        rs.Edit();
        c.afterEdit(rs);
        rs.Update();
        EXPECT_EQ(StoredRow(file.Db(), 1), c.stored) << c.label;
    }
}

TEST(DaoStoredRowsTest, EditThatCannotStoreAChangedMemberWritesNothing)
{
    const struct {
        const char* label;
        void (*change)(CProbeSet&);
        LONG error;
    } cases[] = {
        {"infinite single", [](CProbeSet& rs) { rs.m_Nummer = -kInf; }, 3349},
        {"text too long", [](CProbeSet& rs) { rs.m_Name = "ääääääääääa"; }, 3163},
        {"first in binding order", [](CProbeSet& rs) {
             rs.m_Name = "elf Zeichen";
             rs.m_Nummer = kInf;
         }, 3349},
        {"single into an Integer column", [](CProbeSet& rs) { rs.m_Ganz = 40000.0f; }, 3349},
    };
    for (const auto& c : cases) {
        DaoTestFile file;
        Exec(file.Db(), "INSERT INTO Probe (Probe_ID, Gruppe, Nummer, Wert) VALUES (1, 7, 2.0, 0.5)");
        CProbeSet rs(&file.Db());
        rs.Open();
        rs.Edit();
        rs.m_Wert = 9.0;
        c.change(rs);
        EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), c.error) << c.label;
        EXPECT_EQ(rs.GetEditMode(), dbEditInProgress) << c.label;
        EXPECT_EQ(StoredRow(file.Db(), 1),
                  "integer 1 | integer 7 | real 2 | null | null | null | null | real 0.5 | null | null | null")
            << c.label;
    }
}
