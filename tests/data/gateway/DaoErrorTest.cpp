/*
 * Checks the two texts made from a DAO exception, one shown in a message box and one returned as a
 * string, each with and without error info. A test that shows a box queues the expected text
 * before the call. The exceptions live on the heap, so each test ends by releasing its own through
 * Delete().
 */
#include "data/gateway/DaoError.h"

#include "platform/core/MessageBox.h"
#include "platform/dao/CDaoException.h"
#include "tests/support/MessageBoxQueue.h"

#include <gtest/gtest.h>

namespace {

// An exception with error info, as the database layer throws it.
CDaoException* WithInfo()
{
    auto* e = new CDaoException;
    e->m_pErrorInfo = new CDaoErrorInfo;
    e->m_pErrorInfo->m_lErrorCode = 3022;
    e->m_pErrorInfo->m_strSource = "DAO.Recordset";
    e->m_pErrorInfo->m_strDescription = "Doppelter Schlüssel.";
    return e;
}

TEST(DaoErrorTest, ShowDaoErrorShowsCodeSourceAndDescription)
{
    CDaoException* e = WithInfo();
    korvalin::test::ExpectMessageBox("DAO error 3022, SOURCE = DAO.Recordset, DESCR = Doppelter Schlüssel.", IDOK, MB_OK);
    ShowDaoError(e);
    e->Delete();
}

TEST(DaoErrorTest, ShowDaoErrorWithoutErrorInfoShowsMinusOne)
{
    auto* e = new CDaoException;
    korvalin::test::ExpectMessageBox("DAO error -1, SOURCE = , DESCR = ", IDOK, MB_OK);
    ShowDaoError(e);
    e->Delete();
}

TEST(DaoErrorTest, FormatDaoExceptionWithErrorInfoIsHexadecimal)
{
    // The number is the same 3022 as in the message box, but in hexadecimal: 11 * 256 + 12 * 16 +
    // 14 = 3022 gives bce.
    CDaoException* e = WithInfo();
    EXPECT_EQ(FormatDaoException(e, "Messung speichern"),
              "Messung speichern: Error DAO bce: Doppelter Schlüssel.\nSrc: DAO.Recordset");
    e->Delete();
}

TEST(DaoErrorTest, FormatDaoExceptionWithoutErrorInfoShowsTheStatusCode)
{
    auto* e = new CDaoException;
    // The value is too large for a signed 32-bit SCODE, hence the cast. Without error info the
    // text ends after this code, with no description and no source line.
    e->m_scode = SCODE(0x800A0BCEu);
    EXPECT_EQ(FormatDaoException(e, "Kontext"), "Kontext: Error DAO 800a0bce");
    e->Delete();
}

} // namespace
