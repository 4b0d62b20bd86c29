/*
 * Checks that the title is Vorschrift alone until Fassung is filled, which then follows in
 * brackets.
 */
#include "data/tables/CTable_TPD.h"

#include <gtest/gtest.h>

namespace {

TEST(CTable_TPDTest, TitleAddsTheEditionWhenThereIsOne)
{
    CTable_TPD table;
    table.Vorschrift = "TP D-StB";
    EXPECT_EQ(table.GetTitle(), "TP D-StB");
    table.Fassung = "2012";
    EXPECT_EQ(table.GetTitle(), "TP D-StB (Fassung 2012)");
}

} // namespace
