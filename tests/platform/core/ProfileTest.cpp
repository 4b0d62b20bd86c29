/*
 * Checks that settings written with the AfxWriteProfile functions come back through
 * AfxGetProfileInt and AfxGetProfileString, and that some of them appear as expected in the ini
 * file itself. The root set by AfxSetProfileRoot picks the folder and file, and a test that
 * changes it must set it back. Defaults are mostly chosen to differ from the stored value, so that
 * a failed read cannot pass for a good one.
 */
#include "platform/core/Profile.h"

#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string ProfilePath(const char* application = "Korvalin")
{
    // XDG_CONFIG_HOME must be set, since a std::string cannot be built from the null pointer
    // getenv would return.
    return std::string(std::getenv("XDG_CONFIG_HOME")) + "/Quellmark GmbH/" + application + ".ini";
}

TEST(ProfileTest, IntegersRoundTripInSectionsWithBlanks)
{
    EXPECT_TRUE(AfxWriteProfileInt("Last Selection", "BM_ID", 17));
    EXPECT_TRUE(AfxWriteProfileInt("Last Selection", "AB_ID", -1));
    EXPECT_TRUE(AfxWriteProfileInt("Window size", "max", 1));
    EXPECT_EQ(AfxGetProfileInt("Last Selection", "BM_ID", -1), 17u);
    // The value is returned unsigned, so a stored -1 needs the cast to compare as -1.
    EXPECT_EQ(int(AfxGetProfileInt("Last Selection", "AB_ID", 5)), -1);
    EXPECT_EQ(AfxGetProfileInt("Window size", "max", 0), 1u);
    // The file is read directly, which shows that the value is on disk without any closing call.
    EXPECT_NE(korvalin::test::ReadFileBytes(ProfilePath()).find("BM_ID=17"), std::string::npos);
}

TEST(ProfileTest, SeveralIntegersOfASectionAreWrittenTogetherOrNotAtAll)
{
    ASSERT_TRUE(AfxWriteProfileInt("Last Selection", "BL_ID", 3));
    EXPECT_TRUE(AfxWriteProfileInts("Last Selection", {{"BM_ID", 12}, {"BL_ID", -1}, {"a/b", 7}}));
    EXPECT_EQ(AfxGetProfileInt("Last Selection", "BM_ID", 0), 12u);
    EXPECT_EQ(int(AfxGetProfileInt("Last Selection", "BL_ID", 0)), -1);
    EXPECT_EQ(AfxGetProfileInt("Last Selection", "a/b", 0), 7u);

    // A nameless entry anywhere in the list: none of them is written.
    EXPECT_FALSE(AfxWriteProfileInts("Last Selection", {{"BM_ID", 99}, {"", 1}}));
    // A null name counts as nameless just like an empty one. The valid BM_ID entry comes first, so
    // writing entry by entry would already have replaced 12 with 99.
    EXPECT_FALSE(AfxWriteProfileInts("Last Selection", {{"BM_ID", 99}, {nullptr, 1}}));
    EXPECT_FALSE(AfxWriteProfileInts("", {{"BM_ID", 99}}));
    EXPECT_EQ(AfxGetProfileInt("Last Selection", "BM_ID", 0), 12u);
}

TEST(ProfileTest, MissingOrUnreadableValuesGiveTheDefault)
{
    EXPECT_EQ(int(AfxGetProfileInt("Never Written", "BL_ID", -1)), -1);
    EXPECT_EQ(AfxGetProfileString("Never Written", "Rect", "none").Str(), "none");
    EXPECT_EQ(AfxGetProfileString("Never Written", "Rect").Str(), "");
    AfxWriteProfileString("Odd", "icon", "ja");
    AfxWriteProfileString("Odd", "hex", "0x10");
    // Text that does not start as a number gives 0, not an error.
    EXPECT_EQ(AfxGetProfileInt("Odd", "icon", 0), 0u);
    // "0x10" gives the default 7: it is neither read as 16 nor cut to its leading 0.
    EXPECT_EQ(AfxGetProfileInt("Odd", "hex", 7), 7u);
    // Keys are case-sensitive, so "ICON" does not find "icon".
    EXPECT_EQ(AfxGetProfileInt("Odd", "ICON", 4), 4u);
}

TEST(ProfileTest, StringsRoundTripUnchanged)
{
    // Separators, quotes, a leading blank, line breaks, backslashes and percent signs could all be
    // changed by an ini format. The empty text must come back as empty and not as the default, so
    // stored and missing stay distinct.
    const char* const values[] = {
        "0010 0010 0500 0400", "80;120;167;", "a,b", " blank at start", "", "@Variant", "\"quoted\"",
        "Zeile 1\nZeile 2", "Größe € 5", "C:\\db\\Korvalin.mdb", "50%",
    };
    int i = 0;
    for (const char* value : values) {
        std::string key = "Key" + std::to_string(i++);
        EXPECT_TRUE(AfxWriteProfileString("Spaltenbreiten", key.c_str(), value));
        EXPECT_EQ(AfxGetProfileString("Spaltenbreiten", key.c_str(), "default").Str(), value) << value;
    }
    EXPECT_NE(korvalin::test::ReadFileBytes(ProfilePath()).find("Größe"), std::string::npos);
}

TEST(ProfileTest, NamesKeepEverySpellingAndCase)
{
    struct Entry {
        const char* section;
        const char* key;
    };
    // These names would collide if case were ignored or if section and key were simply joined:
    // "a/b" with "c" and "a" with "b/c" both make "a/b/c".
    const Entry entries[] = {
        {"Recent File List", "File1"}, {"Recent File List", "file1"}, {"General", "x"},    {"a/b", "c"},
        {"a", "b/c"},                  {"a\\b", "c"},                 {"Size%2F", "k"},    {"Maße", "Länge"},
    };
    int value = 0;
    // All entries are written before any is read, each with its own number, so two that share a
    // place show up as a wrong number in the earlier one.
    for (const Entry& e : entries)
        ASSERT_TRUE(AfxWriteProfileInt(e.section, e.key, ++value));
    value = 0;
    for (const Entry& e : entries)
        EXPECT_EQ(AfxGetProfileInt(e.section, e.key, 0), UINT(++value)) << e.section << " / " << e.key;
    EXPECT_EQ(AfxGetProfileInt("a", "b", 0), 0u);
    EXPECT_EQ(AfxGetProfileInt("Size/", "k", 0), 0u);
}

TEST(ProfileTest, DeleteSectionRemovesAllItsKeysOnly)
{
    AfxWriteProfileString("Spalten", "Baumasnahme", "80;");
    AfxWriteProfileString("Spalten", "Aufmassblaetter", "90;");
    AfxWriteProfileString("Spalten bleiben", "Baumasnahme", "70;");
    EXPECT_TRUE(AfxDeleteProfileSection("Spalten"));
    EXPECT_EQ(AfxGetProfileString("Spalten", "Baumasnahme", "weg").Str(), "weg");
    EXPECT_EQ(AfxGetProfileString("Spalten", "Aufmassblaetter", "weg").Str(), "weg");
    EXPECT_EQ(AfxGetProfileString("Spalten bleiben", "Baumasnahme").Str(), "70;");
    // Deleting a section that is already gone still counts as success.
    EXPECT_TRUE(AfxDeleteProfileSection("Spalten"));
}

TEST(ProfileTest, NullValueRemovesTheKeyAndNullKeyTheSection)
{
    AfxWriteProfileString("Settings", "PreviewPages", "2");
    AfxWriteProfileString("Settings", "Other", "1");
    EXPECT_TRUE(AfxWriteProfileString("Settings", "PreviewPages", nullptr));
    EXPECT_EQ(AfxGetProfileInt("Settings", "PreviewPages", 0), 0u);
    EXPECT_EQ(AfxGetProfileInt("Settings", "Other", 0), 1u);
    // Without a key the whole section goes, including "Other", which the removal of a single key
    // had left alone.
    EXPECT_TRUE(AfxWriteProfileString("Settings", nullptr, nullptr));
    EXPECT_EQ(AfxGetProfileInt("Settings", "Other", 0), 0u);
}

TEST(ProfileTest, RootNamesTheFile)
{
    AfxSetProfileRoot("Quellmark GmbH", "Anderes");
    AfxWriteProfileInt("Window size", "icon", 1);
    // The root is set back before the first check, so the read below looks in Korvalin.ini and
    // must not find what went to Anderes.ini.
    AfxSetProfileRoot("Quellmark GmbH", "Korvalin");
    EXPECT_EQ(AfxGetProfileInt("Window size", "icon", 0), 0u);
    EXPECT_NE(korvalin::test::ReadFileBytes(ProfilePath("Anderes")).find("icon=1"), std::string::npos);
}

} // namespace
