/*
 * Follows the gateway pointer from null to the CDb inside a registered document and back; the
 * final reset keeps the registration from outliving the local document.
 */
#include "data/gateway/CDb.h"
#include "data/gateway/DbAccess.h"

#include <gtest/gtest.h>

namespace {

class Document : public IDbDocument {
public:
    CDb* GetDb() override { return &m_db; }
    CDb m_db;
};

TEST(DbAccessTest, GatewayIsReachedThroughTheRegisteredDocument)
{
    EXPECT_EQ(korvalin::GetDb(), nullptr);
    Document document;
    korvalin::SetDbDocument(&document);
    EXPECT_EQ(korvalin::GetDbDocument(), &document);
    EXPECT_EQ(korvalin::GetDb(), &document.m_db);
    korvalin::SetDbDocument(nullptr);
    EXPECT_EQ(korvalin::GetDb(), nullptr);
}

} // namespace
