/*
 * Checks that ReadDbPasswort takes the value of the db-passwort line in the given folder's cfg.dat
 * without its outer blanks, and gives empty text when the file or the line is missing.
 */
#include "data/text/DbPasswort.h"
#include "tests/data/TempFolder.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

namespace {

using korvalin::test::TempFolder;
using korvalin::test::WriteFileBytes;

TEST(DbPasswortTest, PasswordLineGivesTheTrimmedValue)
{
    TempFolder folder;
    WriteFileBytes(folder / "cfg.dat", "db-pfad: /daten\r\ndb-passwort:  abcdef \r\n");
    EXPECT_EQ(ReadDbPasswort(folder.Path().c_str()), "abcdef");
}

TEST(DbPasswortTest, WithoutLineOrFileThereIsNoPassword)
{
    TempFolder folder;
    EXPECT_EQ(ReadDbPasswort(folder.Path().c_str()), "");
    WriteFileBytes(folder / "cfg.dat", "db-pfad: /daten\r\n");
    EXPECT_EQ(ReadDbPasswort(folder.Path().c_str()), "");
}

} // namespace
