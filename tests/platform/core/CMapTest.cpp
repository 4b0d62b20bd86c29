/*
 * Checks CMap with string, integer and pointer keys: setting, looking up, removing and walking
 * associations. Walks begin at GetStartPosition and pass the position through GetNextAssoc until
 * it is null; the order of visits is left open. Two guarantees matter to callers: the key just
 * returned may be removed during a walk, and a value reference survives later inserts.
 */
#include "platform/core/CMap.h"
#include "tests/platform/core/ExpectInvalidArg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using NameToId = CMap<CString, LPCTSTR, int, int>;

TEST(CMapTest, SetAtLookupAndOperatorIndex)
{
    NameToId map;
    EXPECT_TRUE(map.IsEmpty());
    map.SetAt("Deckschicht", 3);
    map["Binderschicht"] = 2;
    map.SetAt("Deckschicht", 4);   // replaces
    int id = 0;
    EXPECT_TRUE(map.Lookup("Deckschicht", id));
    EXPECT_EQ(id, 4);
    EXPECT_TRUE(map.Lookup(CString("Binderschicht"), id));
    EXPECT_EQ(id, 2);
    // The marker value 99 shows that a failed Lookup leaves the output variable alone.
    id = 99;
    EXPECT_FALSE(map.Lookup("deckschicht", id));   // keys compare exactly
    EXPECT_EQ(id, 99);
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map["Tragschicht"], 0);   // added with a default value
    EXPECT_EQ(map.GetCount(), 3);
}

TEST(CMapTest, RemoveKeyAndRemoveAll)
{
    NameToId map;
    map["a"] = 1;
    map["b"] = 2;
    EXPECT_TRUE(map.RemoveKey("a"));
    EXPECT_FALSE(map.RemoveKey("a"));
    int v = 0;
    EXPECT_FALSE(map.Lookup("a", v));
    EXPECT_EQ(map.GetCount(), 1);
    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // RemoveAll must leave the map ready for new entries.
    map["a"] = 5;
    EXPECT_TRUE(map.Lookup("a", v));
    EXPECT_EQ(v, 5);
}

TEST(CMapTest, WalkVisitsEveryAssociationOnce)
{
    CMap<int, int, CString, const CString&> map;
    for (int i = 0; i < 200; ++i)
        map[i] = CString(std::to_string(i * 7));
    std::map<int, std::string> seen;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        int key = 0;
        CString value;
        map.GetNextAssoc(pos, key, value);
        // emplace reports false for a key already seen, so a repeated visit fails here, and the
        // size check below catches a skipped one.
        EXPECT_TRUE(seen.emplace(key, value.Str()).second);
    }
    ASSERT_EQ(seen.size(), 200u);
    // Key 13 was stored with 13 * 7 = 91.
    EXPECT_EQ(seen[13], "91");
}

TEST(CMapTest, KeyJustReturnedMayBeRemovedWhileWalking)
{
    CMapStringToString map;
    for (const char* k : {"x", "y", "z", "w"})
        map.SetAt(k, k);
    int visited = 0;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key, value;
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(key, value);
        // GetNextAssoc has already moved pos to the following association, so removing this key
        // does not take away the node the walk needs next.
        map.RemoveKey(key);
        ++visited;
    }
    EXPECT_EQ(visited, 4);
    EXPECT_TRUE(map.IsEmpty());
}

TEST(CMapTest, ValueReferenceSurvivesLaterInserts)
{
    CMap<int, int, int, int> map;
    // The reference is held across 998 inserts, so growing the map must not relocate stored
    // values.
    int& first = map[1];
    for (int i = 2; i < 1000; ++i)
        map[i] = i;
    first = 42;
    int v = 0;
    EXPECT_TRUE(map.Lookup(1, v));
    EXPECT_EQ(v, 42);
}

TEST(CMapTest, GetNextAssocAtTheEndThrows)
{
    CMapPtrToPtr map;
    // An empty map starts at null, the same value a finished walk ends with.
    POSITION pos = map.GetStartPosition();
    void* k = nullptr;
    void* v = nullptr;
    EXPECT_TRUE(ThrowsInvalidArg([&] { map.GetNextAssoc(pos, k, v); }));
}

} // namespace
