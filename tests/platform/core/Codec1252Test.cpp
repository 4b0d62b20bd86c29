/*
 * Checks the conversion between UTF-8 and Windows-1252 in both directions. External text is taken
 * as UTF-8 if all of it is valid and as 1252 otherwise. The mapping table feeds both the decoding
 * and the encoding test, so every row must hold both ways.
 */
#include "platform/core/Codec1252.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Mapping {
    const char* cp1252;
    const char* utf8;
};

// "Stra\xDF" and "e" are separate literals because a hex escape would otherwise swallow the e as a
// further digit.
const Mapping kMappings[] = {
    {"\xC4\xD6\xDC\xE4\xF6\xFC", "ÄÖÜäöü"},
    {"\xDF", "ß"},
    {"\x80", "€"},
    {"\x84\x93\x94", "„“”"},
    {"\x96\x97", "–—"},
    {"\x8A\x9A\x8E\x9E\x9F", "ŠšŽžŸ"},
    {"\xA0\xB0\xB2\xB5", "\u00A0°²µ"},
    {"Stra\xDF" "e 12 + 345", "Straße 12 + 345"},
};

TEST(Codec1252Test, DecodesWindows1252WhenTextIsNotUtf8)
{
    for (const Mapping& m : kMappings)
        EXPECT_EQ(AfxDecodeExternalText(m.cp1252), m.utf8) << m.utf8;
}

TEST(Codec1252Test, EncodesToWindows1252)
{
    for (const Mapping& m : kMappings)
        EXPECT_EQ(AfxEncodeWindows1252(m.utf8), m.cp1252) << m.utf8;
}

TEST(Codec1252Test, CharacterOutside1252IsWrittenAsQuestionMark)
{
    EXPECT_EQ(AfxEncodeWindows1252("Ω 漢 😀 x"), "? ? ? x");
    // Byte 0x80 stands for the euro sign, which leaves U+0080 without a byte of its own.
    EXPECT_EQ(AfxEncodeWindows1252("\u0080"), "?");
}

TEST(Codec1252Test, UnassignedBytesRoundTripThroughC1Controls)
{
    // 1252 assigns no character to these bytes. 0x81 becomes U+0081, in UTF-8 C2 81, and comes
    // back as 0x81.
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        std::string byte(1, char(b));
        std::string expected = {char(0xC2), char(b)};
        EXPECT_EQ(AfxDecodeWindows1252(byte), expected) << int(b);
        EXPECT_EQ(AfxEncodeWindows1252(expected), byte) << int(b);
    }
}

TEST(Codec1252Test, EveryByteSurvivesDecodeAndEncode)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    // The 256 bytes in sequence are not valid UTF-8, so they take the 1252 path.
    EXPECT_EQ(AfxEncodeWindows1252(AfxDecodeExternalText(all)), all);
}

TEST(Codec1252Test, ValidUtf8IsTakenAsItIs)
{
    EXPECT_EQ(AfxDecodeExternalText("Größe € 5"), "Größe € 5");
    EXPECT_EQ(AfxDecodeExternalText(""), "");
}

// Read as 1252, the bytes C3 9F of the ß turn into the two characters Ã and Ÿ.
TEST(Codec1252Test, TextMixingUtf8AndA1252ByteIsReadAs1252)
{
    // "ß" in UTF-8, then a lone 1252 "ä": the whole text counts as 1252.
    EXPECT_EQ(AfxDecodeExternalText("Stra\xC3\x9F" "e \xE4"), "StraÃŸe ä");
}

TEST(Codec1252Test, Utf8ByteOrderMarkIsDropped)
{
    EXPECT_EQ(AfxDecodeExternalText("\xEF\xBB\xBF" "db-pfad: x"), "db-pfad: x");
}

} // namespace
