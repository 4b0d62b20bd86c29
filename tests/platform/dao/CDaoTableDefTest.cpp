/*
 * Adds columns to a table that already holds rows and reads them back through recordsets, to check
 * that the default reaches old and new rows alike. CDaoTableDef does the change and reports the
 * fields, while the small recordset classes bind the new columns by name. The table definition has
 * to be opened on its table before fields can be created or queried. Refused changes must leave
 * the field count as it was.
 */
#include "platform/dao/CDaoTableDef.h"

#include "tests/platform/dao/DaoTestTables.h"

#include <gtest/gtest.h>

using namespace korvalin::test;

namespace {

class CNewColumnsSet : public CDaoRecordset {
public:
    explicit CNewColumnsSet(CDaoDatabase* db) : CDaoRecordset(db)
    {
        // Has to equal the number of DFX calls in DoFieldExchange, here five.
        m_nFields = 5;
        m_nDefaultType = dbOpenTable;
    }
    CString GetDefaultSQL() override { return "[Probe]"; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Long(pFX, "Probe_ID", m_id);
        DFX_Long(pFX, "LageZurAchse", m_lage);
        DFX_Bool(pFX, "PruefOK", m_pruef);
        DFX_Text(pFX, "Teilleistung1", m_teil);
        DFX_Single(pFX, "ED_DS_PA", m_ed);
    }
    LONG m_id = 0;
    LONG m_lage = 0;
    // Starts as TRUE, as m_teil starts as "x", so the expected FALSE and empty text can come just
    // from the columns and not from untouched members.
    BOOL m_pruef = TRUE;
    CString m_teil = "x";
    float m_ed = 0;
};

} // namespace

TEST(CDaoTableDefTest, CreateFieldAppendsColumnsAndBackFillsTheirDefaults)
{
    DaoTestFile file;
    file.AddProbe(1, 1, 1.0f);
    file.AddProbe(2, 1, 2.0f);

    CDaoTableDef td(&file.Db());
    td.Open("Probe");
    // Whatever is not set again carries over to the next field: the attributes and m_bRequired set
    // for PruefOK still hold for Teilleistung1. Each field therefore sets its own default text.
    CDaoFieldInfo info; // reused across fields, as the upgrade does
    info.m_strName = "LageZurAchse";
    info.m_nType = dbLong;
    info.m_strDefaultValue = "-99999999";
    td.CreateField(info);
    info.m_strName = "PruefOK";
    info.m_nType = dbBoolean;
    info.m_lAttributes = dbFixedField;
    info.m_bRequired = TRUE;
    info.m_strDefaultValue = "FALSE";
    td.CreateField(info);
    info.m_strName = "Teilleistung1";
    info.m_nType = dbText;
    info.m_lSize = 50;
    info.m_bAllowZeroLength = TRUE;
    info.m_strDefaultValue = "";
    td.CreateField(info);
    // This overload takes no default, and the existing rows read as 0 in the new column.
    td.CreateField("ED_DS_PA", dbSingle, 0);
    // Eleven columns of the test table plus the four created here.
    EXPECT_EQ(td.GetFieldCount(), 15);
    td.Close();

    CNewColumnsSet rs(&file.Db());
    rs.Open();
    for (LONG id : {1, 2}) {
        EXPECT_EQ(rs.m_id, id);
        EXPECT_EQ(rs.m_lage, -99999999);
        EXPECT_EQ(rs.m_pruef, FALSE);
        EXPECT_EQ(rs.m_teil, "");
        EXPECT_EQ(rs.m_ed, 0.0f);
        rs.MoveNext();
    }
    // The default also fills the members of a new record, not just the rows that were there
    // before. Without an Update nothing is stored.
    rs.AddNew();
    EXPECT_EQ(rs.m_lage, -99999999);
}

TEST(CDaoTableDefTest, NumberDefaultsInGFormatAreBackFilled)
{
    const struct {
        const char* text;
        float value;
    } cases[] = {{"12.5", 12.5f}, {"15", 15.0f}, {"1e+06", 1e6f}, {"-0.25", -0.25f}, {"0", 0.0f}};
    for (const auto& c : cases) {
        // A fresh file for each case, because the same column name can be added to a table just
        // once.
        DaoTestFile file;
        file.AddProbe(1, 1, 1.0f);
        CDaoTableDef td(&file.Db());
        td.Open("Probe");
        CDaoFieldInfo info;
        info.m_strName = "ED_DS_PA";
        info.m_nType = dbSingle;
        info.m_strDefaultValue = c.text;
        td.CreateField(info);
        class CEdSet : public CDaoRecordset {
        public:
            explicit CEdSet(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 1; m_nDefaultType = dbOpenTable; }
            CString GetDefaultSQL() override { return "[Probe]"; }
            void DoFieldExchange(CDaoFieldExchange* pFX) override
            {
                pFX->SetFieldType(CDaoFieldExchange::outputColumn);
                DFX_Single(pFX, "ED_DS_PA", m_ed);
            }
            // No case expects -1, so a match shows that the column was really read.
            float m_ed = -1;
        } rs(&file.Db());
        rs.Open();
        EXPECT_EQ(rs.m_ed, c.value) << c.text;
    }
}

TEST(CDaoTableDefTest, CreateFieldRefusesAnExistingNameAndOpenAMissingTable)
{
    DaoTestFile file;
    CDaoTableDef td(&file.Db());
    EXPECT_EQ(DaoErrorOf([&] { td.Open("Fehlt"); }), 3265);
    td.Open("Probe");
    CDaoFieldInfo info;
    // Differs from the existing column Name in case alone and still counts as the same name.
    info.m_strName = "name";
    info.m_nType = dbText;
    info.m_lSize = 20;
    EXPECT_EQ(DaoErrorOf([&] { td.CreateField(info); }), 3191);
    info.m_strName = "Neu";
    info.m_nType = 99;
    EXPECT_EQ(DaoErrorOf([&] { td.CreateField(info); }), 3259);
    // Neither the duplicate name nor the unknown type 99 has added a column.
    EXPECT_EQ(td.GetFieldCount(), 11);
}

TEST(CDaoTableDefTest, FieldInfoReportsTypeSizeAndFlags)
{
    DaoTestFile file;
    CDaoTableDef td(&file.Db());
    td.Open("Probe");
    const struct {
        const char* name;
        short type;
        // Bytes for the fixed types, the declared maximum length for text.
        LONG size;
    } cases[] = {{"Flag", dbBoolean, 1}, {"Klein", dbByte, 1}, {"Kurz", dbInteger, 2}, {"Probe_ID", dbLong, 4},
                 {"Nummer", dbSingle, 4}, {"Wert", dbDouble, 8}, {"Datum", dbDate, 8},  {"Name", dbText, 10}};
    for (const auto& c : cases) {
        CDaoFieldInfo info;
        td.GetFieldInfo(c.name, info);
        EXPECT_EQ(info.m_nType, c.type) << c.name;
        EXPECT_EQ(info.m_lSize, c.size) << c.name;
    }
    CDaoFieldInfo info;
    EXPECT_EQ(DaoErrorOf([&] { td.GetFieldInfo("Fehlt", info); }), 3265);
}
