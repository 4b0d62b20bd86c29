// The ZTV Asphalt table: new rows start from the rule-set defaults, and its
// delete helper reports errors only when asked to.
#include "data/tables/CTable_ZTVA.h"
#include "tests/data/FreshDatabase.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

namespace {

using korvalin::test::FreshDatabase;

class CTable_ZTVATest : public testing::Test {
protected:
    void SetUp() override
    {
        m_table.m_pDatabase = &m_fresh.Open();
        m_table.Open();
        m_table.SetCurrentIndex("PrimaryKey");
        // The built-in rule sets of the fresh file are not part of these cases.
        while (m_table.GetRecordCount() > 0) {
            // After a Delete the current row is gone, so each round has to move to a valid row
            // before it deletes the next one.
            m_table.MoveFirst();
            m_table.Delete();
        }
    }

    FreshDatabase m_fresh;
    CTable_ZTVA m_table;
};

TEST_F(CTable_ZTVATest, NewRowWithoutChangesStoresTheRuleSetDefaults)
{
    m_table.AddNew();
    // Nothing but the id is set, so the other columns read back after the seek are those that
    // AddNew put into the buffer.
    m_table.m_Data.ZTV_Asphalt_ID = 3;
    m_table.Update();
    COleVariant key(LONG(3));
    ASSERT_TRUE(m_table.Seek("=", &key));
    EXPECT_EQ(m_table.m_Data.ED_DS_PA, 15.0f);
    EXPECT_EQ(m_table.m_Data.def_ZTVT_ID, -1);
    EXPECT_EQ(m_table.m_Data.AD_KL_DE3, 15.0f);
    ZTVA_Data defaults;
    defaults.SetDefaults();
    EXPECT_TRUE(m_table.m_Data == defaults);
}

TEST_F(CTable_ZTVATest, ConstructedRowBufferHoldsTheDefaults)
{
    // No database and no Open: the constructor alone has to fill the buffer.
    CTable_ZTVA table;
    EXPECT_EQ(table.m_Data.AD_GR_TDS2, 25.0f);
    EXPECT_EQ(table.m_Data.def_ZTVT_ID, -1);
}

TEST_F(CTable_ZTVATest, DeleteRemovesTheRuleSetAlsoWhenItWasTheLast)
{
    m_table.AddNew();
    m_table.m_Data.ZTV_Asphalt_ID = 3;
    m_table.Update();
    EXPECT_TRUE(m_table.DeleteById(3, TRUE));
    // Reporting is on, yet no message box is expected: a missing row gives a plain FALSE and is
    // not a DAO error.
    EXPECT_FALSE(m_table.DeleteById(3, TRUE));
    EXPECT_EQ(m_table.GetRecordCount(), 0);
}

TEST_F(CTable_ZTVATest, DeleteShowsADaoErrorOnlyWhenReporting)
{
    m_table.Close();
    // The silent call runs before any message box is expected, so the one registered below can
    // belong to the reporting call alone.
    EXPECT_FALSE(m_table.DeleteById(3, FALSE));
    CString text;
    text.Format("DAO error %d, SOURCE = DAO.Recordset, DESCR = %s", AFX_DAO_ERROR_NOT_OPEN,
                AfxDaoErrorDescription(AFX_DAO_ERROR_NOT_OPEN));
    korvalin::test::ExpectMessageBox(text, IDOK, MB_OK);
    EXPECT_FALSE(m_table.DeleteById(3, TRUE));
}

} // namespace
