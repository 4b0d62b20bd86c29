// Field exchange end to end: every DAO type written through its DFX member
// and read back, with the ranges, the Yes/No storage and the conversion of a
// member type that differs from its column.
#include "platform/dao/CDaoFieldExchange.h"

#include "tests/platform/dao/DaoTestTables.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace korvalin::test;

namespace {

// Probe's numeric columns bound as LONG members, to reach their ranges.
class CWideSet : public CDaoRecordset {
public:
    // m_nFields has to match the number of DFX calls in DoFieldExchange, five here.
    explicit CWideSet(CDaoDatabase* db) : CDaoRecordset(db)
    {
        m_nFields = 5;
        m_nDefaultType = dbOpenTable;
    }
    CString GetDefaultSQL() override { return "[Probe]"; }
    void DoFieldExchange(CDaoFieldExchange* pFX) override
    {
        pFX->SetFieldType(CDaoFieldExchange::outputColumn);
        DFX_Long(pFX, "Probe_ID", m_id);
        DFX_Long(pFX, "Klein", m_klein);
        DFX_Long(pFX, "Kurz", m_kurz);
        // Flag goes into a LONG rather than a BOOL, so the stored number arrives without being
        // turned into TRUE.
        DFX_Long(pFX, "Flag", m_flag);
        DFX_Double(pFX, "Nummer", m_nummer);
    }
    LONG m_id = 0;
    LONG m_klein = 0;
    LONG m_kurz = 0;
    LONG m_flag = 0;
    double m_nummer = 0;
};

class CDaoFieldExchangeTest : public ::testing::Test {
protected:
    DaoTestFile file;
    CProbeSet rs{&file.Db()};
};

} // namespace

TEST_F(CDaoFieldExchangeTest, EveryTypeRoundTripsAtTheEdgesOfItsRange)
{
    rs.Open();
    rs.AddNew();
    // The smallest LONG is written as a subtraction because 2147483648 on its own does not fit an
    // int.
    rs.m_Probe_ID = -2147483647 - 1;
    rs.m_Gruppe = 2147483647;
    rs.m_Nummer = FLT_MAX;
    rs.m_Name = "ÄÖÜäöüßéèê";
    rs.m_Flag = TRUE;
    rs.m_Klein = 255;
    rs.m_Kurz = -32768;
    rs.m_Wert = -1e300;
    // 30 December 1899 is day zero of an OLE date, so six o'clock on it is a quarter of a day, the
    // 0.25 expected below.
    rs.m_Datum = COleDateTime(1899, 12, 30, 6, 0, 0);
    rs.m_Ganz = 32767.0f;
    rs.m_Lage = 0;
    rs.Update();
    // Closing and opening again loads the members from the table, so the checks do not just see
    // the values assigned above.
    rs.Close();
    rs.Open();
    EXPECT_EQ(rs.m_Probe_ID, -2147483647 - 1);
    EXPECT_EQ(rs.m_Gruppe, 2147483647);
    EXPECT_EQ(rs.m_Nummer, FLT_MAX);
    EXPECT_EQ(rs.m_Name, "ÄÖÜäöüßéèê");
    EXPECT_EQ(rs.m_Flag, TRUE);
    EXPECT_EQ(rs.m_Klein, 255);
    EXPECT_EQ(rs.m_Kurz, -32768);
    EXPECT_EQ(rs.m_Wert, -1e300);
    EXPECT_EQ(rs.m_Datum.m_dt, 0.25);
    EXPECT_EQ(rs.m_Ganz, 32767.0f);
    EXPECT_EQ(rs.m_Lage, 0);
}

// Any nonzero BOOL counts as Yes: 5 is stored as -1, which the LONG member of CWideSet shows, and
// comes back as TRUE, which is 1.
TEST_F(CDaoFieldExchangeTest, YesNoIsStoredMinusOneAndReadAsTrue)
{
    rs.Open();
    rs.AddNew();
    rs.m_Probe_ID = 1;
    rs.m_Flag = 5;
    rs.Update();
    CWideSet wide(&file.Db());
    wide.Open();
    EXPECT_EQ(wide.m_flag, -1);
    rs.MoveFirst();
    EXPECT_EQ(rs.m_Flag, TRUE);
    rs.Edit();
    rs.m_Flag = 7;
    rs.Update();
    EXPECT_EQ(rs.m_Flag, TRUE); // the buffer shows what was stored
}

// The name with ten characters fits and the one with eleven throws 3163. Counting UTF-8 bytes
// would refuse both, since the ten accented letters take twenty.
TEST_F(CDaoFieldExchangeTest, TextLengthIsCountedInCharacters)
{
    rs.Open();
    rs.AddNew();
    rs.m_Probe_ID = 1;
    rs.m_Name = "ÄÖÜäöüßéèêx";
    // The failed Update leaves the add pending, so a shorter name and a second Update finish the
    // same row without another AddNew.
    EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), 3163);
    rs.m_Name = "ÄÖÜäöüßéèê";
    rs.Update();
    rs.AddNew();
    rs.m_Probe_ID = 2;
    rs.m_Name = "";
    rs.Update();
    EXPECT_EQ(rs.GetRecordCount(), 2);
}

// Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4; other values go to the nearest
// integer.
TEST_F(CDaoFieldExchangeTest, IntegerColumnBoundAsSingleRoundsHalfToEven)
{
    const struct {
        float in;
        float out;
    } cases[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {-2.5f, -2.0f}, {2.4f, 2.0f}, {2.6f, 3.0f}, {-0.5f, 0.0f}, {15.0f, 15.0f}};
    rs.Open();
    rs.SetCurrentIndex("PrimaryKey");
    LONG id = 1;
    for (const auto& c : cases) {
        rs.AddNew();
        rs.m_Probe_ID = id;
        rs.m_Ganz = c.in;
        rs.Update();
        // Update after AddNew does not move to the new row, so Seek fetches it; id++ hands over
        // the current id and readies the next.
        COleVariant key(id++);
        ASSERT_TRUE(rs.Seek("=", &key));
        EXPECT_EQ(rs.m_Ganz, c.out) << c.in;
    }
}

// Each case puts one column out of range and leaves the others at 0, so the 3349 can be put down
// to that column. Every add uses id 1 and is cancelled, and the final count of 0 shows that
// nothing reached the table.
TEST_F(CDaoFieldExchangeTest, ValuesOutsideTheColumnRangeThrowOverflowAndWriteNothing)
{
    const struct {
        const char* what;
        LONG klein;
        LONG kurz;
        double nummer;
    } cases[] = {
        {"byte 256", 256, 0, 0},      {"byte -1", -1, 0, 0},         {"short 32768", 0, 32768, 0},
        {"short -32769", 0, -32769, 0}, {"single 1e39", 0, 0, 1e39}, {"single -1e39", 0, 0, -1e39},
    };
    CWideSet wide(&file.Db());
    wide.Open();
    for (const auto& c : cases) {
        wide.AddNew();
        wide.m_id = 1;
        wide.m_klein = c.klein;
        wide.m_kurz = c.kurz;
        wide.m_nummer = c.nummer;
        EXPECT_EQ(DaoErrorOf([&] { wide.Update(); }), 3349) << c.what;
        wide.CancelUpdate();
    }
    rs.Open();
    // The range is checked after rounding: 32767.6 becomes 32768, one more than a short holds.
    for (float ganz : {32767.6f, -40000.0f}) {
        rs.AddNew();
        rs.m_Probe_ID = 1;
        rs.m_Ganz = ganz;
        EXPECT_EQ(DaoErrorOf([&] { rs.Update(); }), 3349) << ganz;
        rs.CancelUpdate();
    }
    EXPECT_EQ(wide.GetRecordCount(), 0);
}

// The column keeps 0.1 as a float32, so the double read back is about 0.10000000149 and not the
// 0.1 that was assigned.
TEST_F(CDaoFieldExchangeTest, DoubleMemberOfASingleColumnHoldsTheFloat32Value)
{
    CWideSet wide(&file.Db());
    wide.Open();
    wide.AddNew();
    wide.m_id = 1;
    wide.m_nummer = 0.1;
    wide.Update();
    wide.MoveFirst();
    EXPECT_EQ(wide.m_nummer, double(0.1f));
}

TEST_F(CDaoFieldExchangeTest, TextMemberOnANumberColumnIsATypeMismatch)
{
    class CTextOnLong : public CDaoRecordset {
    public:
        explicit CTextOnLong(CDaoDatabase* db) : CDaoRecordset(db) { m_nFields = 1; m_nDefaultType = dbOpenTable; }
        CString GetDefaultSQL() override { return "[Probe]"; }
        void DoFieldExchange(CDaoFieldExchange* pFX) override
        {
            pFX->SetFieldType(CDaoFieldExchange::outputColumn);
            DFX_Text(pFX, "Probe_ID", m_text);
        }
        CString m_text;
    } wrong(&file.Db());
    // The table is empty here, so the mismatch is found from the column type at Open and needs no
    // row.
    EXPECT_EQ(DaoErrorOf([&] { wrong.Open(); }), 3464);
}
