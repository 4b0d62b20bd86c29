// Names of the layer combinations of a sheet slot.
#include "data/records/layertypes/Messsystematik.h"

#include <gtest/gtest.h>

namespace {

// Looks up masks in kMesssystematik through MessTypeText: mask 0 has a name of its own, while a
// mask without a row, such as 5, gives an empty text.
TEST(MesssystematikTest, NameOfAMaskAndNoneForAnUnlistedMask)
{
    EXPECT_EQ(MessTypeText(31), "DS+BS+TS2+1+FS");
    EXPECT_EQ(MessTypeText(0), "nicht gemessen");
    EXPECT_EQ(MessTypeText(7), "DS+BS+TS1");
    EXPECT_EQ(MessTypeText(5), "");
}

TEST(MesssystematikTest, EveryRowIsFoundByItsOwnMask)
{
    // Two rows sharing a mask under different names would fail here, because a lookup returns only
    // one.
    for (const MesssystematikRow& row : kMesssystematik)
        EXPECT_EQ(MessTypeText(row.mask), row.name) << int(row.mask);
}

} // namespace
