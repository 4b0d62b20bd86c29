/*
 * Runs small scripts held in string literals through RcParser and checks either the templates it
 * builds or the start of its error message. The tests share no state: each gives Parse its own
 * ResourceScript and error string. The successful ones cover style expressions, conditional
 * directives, comments and strings, and resource types that are skipped; a table of bad scripts
 * covers the errors.
 */
#include "platform/ui/rc/RcParser.h"

#include "platform/ui/WinStyles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The header is always there under the name ids.h, empty by default, so a script may include it or
// not. Errors name the script as test.rc.
bool Parse(const char* script, ResourceScript& out, std::string& error, const char* header = "")
{
    RcParser parser({{"test.rc", script}, {"ids.h", header}});
    return parser.Parse(out, error);
}

TEST(RcParserTest, StyleExpressionsCombineNotParenthesesAndArithmetic)
{
    const char* script =
        "#include \"ids.h\"\n"
        "1 DIALOG 0, 0, 10+5, BASE - 2\n"
        "STYLE (WS_POPUP | WS_CAPTION) & ~WS_BORDER\n"
        "BEGIN\n"
        "  EDITTEXT 10, 0, 0, 10, 10, NOT WS_BORDER | NOT WS_TABSTOP | ES_NUMBER\n"
        "  CONTROL \"x\", -1, \"Button\", BS_AUTOCHECKBOX | NOT WS_VISIBLE, 1, 2, 3, 4\n"
        "END\n";
    ResourceScript out;
    std::string error;
    ASSERT_TRUE(Parse(script, out, error, "#define BASE (3 << 1)\n")) << error;
    const DialogTemplate& dialog = out.dialogs.at(1);
    // 10+5 gives 15; BASE is 3 << 1, so 6, and 6 - 2 gives 4.
    EXPECT_EQ(dialog.cx, 15);
    EXPECT_EQ(dialog.cy, 4);
    EXPECT_EQ(dialog.style, WS_POPUP | (WS_CAPTION & ~WS_BORDER));
    // An edit control starts with WS_BORDER and WS_TABSTOP; each NOT takes one away, and WS_CHILD
    // and WS_VISIBLE remain.
    EXPECT_EQ(dialog.controls[0].style, WS_CHILD | WS_VISIBLE | ES_NUMBER);
    EXPECT_EQ(dialog.controls[1].style, WS_CHILD | BS_AUTOCHECKBOX);
    EXPECT_EQ(dialog.controls[1].id, -1);
    EXPECT_EQ(dialog.controls[1].cls, ControlClass::Button);
}

TEST(RcParserTest, ConditionalDirectivesChooseTheActiveBranch)
{
    // The condition of #elif is true as well but must not count, because an earlier branch was
    // already taken.
    const char* script =
        "#define A 1\n"
        "#if defined(A) && A > 0\n"
        "STRINGTABLE BEGIN 1 \"ja\" END\n"
        "#elif 1\n"
        "STRINGTABLE BEGIN 1 \"elif\" END\n"
        "#else\n"
        "STRINGTABLE BEGIN 1 \"nein\" END\n"
        "#endif\n"
        "#ifndef A\n"
        "STRINGTABLE BEGIN 2 \"nein\" END\n"
        "#else\n"
        "STRINGTABLE BEGIN 2 \"ja\" END\n"
        "#endif\n";
    ResourceScript out;
    std::string error;
    ASSERT_TRUE(Parse(script, out, error)) << error;
    EXPECT_EQ(out.strings.at(1), "ja");
    EXPECT_EQ(out.strings.at(2), "ja");
}

TEST(RcParserTest, CommentsDoNotHideStringsAndStringsDoNotOpenComments)
{
    const char* script =
        "STRINGTABLE /* a\n"
        "   comment over lines */ BEGIN\n"
        "  1 \"http://x /* y */\" // trailing\n"
        "  2 L\"wide\\x41\"\n"
        "END\n";
    ResourceScript out;
    std::string error;
    ASSERT_TRUE(Parse(script, out, error)) << error;
    EXPECT_EQ(out.strings.at(1), "http://x /* y */");
    EXPECT_EQ(out.strings.at(2), "wideA");
}

struct BadScript {
    const char* script;
    const char* error;
};

class RcParserErrorTest : public testing::TestWithParam<BadScript> {};

TEST_P(RcParserErrorTest, NamesFileAndLineOfTheProblem)
{
    ResourceScript out;
    std::string error;
    EXPECT_FALSE(Parse(GetParam().script, out, error));
    // Compares only as many characters as expected, so the message may go on after that.
    EXPECT_EQ(error.substr(0, std::string(GetParam().error).size()), GetParam().error) << error;
}

// The line is the one where the trouble starts: a string left open is reported where it began, and
// a menu without END at its last line.
INSTANTIATE_TEST_SUITE_P(
    Scripts, RcParserErrorTest,
    testing::Values(BadScript{"1 DIALOG 0, 0, 1, 1\nBEGIN\n EDITTEXT IDC_UNKNOWN, 0, 0, 1, 1\nEND\n",
                              "test.rc:3: unknown symbol at \"IDC_UNKNOWN\""},
                    BadScript{"STRINGTABLE\nBEGIN\n 1 \"open\nEND\n", "test.rc:3: unterminated string"},
                    BadScript{"1 DIALOG 0, 0, 1, 1\nBEGIN\n FOO 1, 2\nEND\n", "test.rc:3: unknown control statement FOO"},
                    BadScript{"1 MENU\nBEGIN\n MENUITEM \"a\", 5\n", "test.rc:3: POPUP, MENUITEM or END expected"},
                    BadScript{"#include \"missing.h\"\n", "test.rc:1: #include \"missing.h\" not found"},
                    BadScript{"#ifdef X\n", "test.rc:1: #if without #endif"},
                    BadScript{"1 ACCELERATORS BEGIN \"ab\", 1 END\n",
                              "test.rc:1: accelerator key must be one character"}));

TEST(RcParserTest, UnknownResourceTypesAreSkippedWhole)
{
    // The inner BEGIN END must be counted, or the first END would close the RCDATA block too
    // early. String 7 shows that parsing resumes at the right place.
    const char* script =
        "1 24 \"manifest.xml\"\n"
        "2 RCDATA\nBEGIN\n 1, 2, BEGIN END\nEND\n"
        "STRINGTABLE BEGIN 7 \"after\" END\n";
    ResourceScript out;
    std::string error;
    ASSERT_TRUE(Parse(script, out, error)) << error;
    EXPECT_EQ(out.strings.at(7), "after");
}

} // namespace
