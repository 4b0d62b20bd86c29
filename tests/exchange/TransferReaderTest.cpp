/*
 * Feeds transfer files to ReadTransferFile as raw bytes and checks either the records that come
 * out or that the file is refused. Most inputs start from RichBytes, the encoded sample project,
 * which is decoded to lines, changed in one place and put together again with Join. LineOf finds a
 * section's begin line, and the line after it is the section's first record. Damaged files and
 * text encodings run as parameterized tests over tables, while one file from disk covers the older
 * Windows layout. A change to RichTransferFile therefore reaches nearly all of these tests.
 */
#include "exchange/TransferFormat.h"
#include "exchange/TransferReader.h"
#include "exchange/TransferWriter.h"
#include "tests/exchange/TransferSamples.h"

#include "data/text/FieldText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <functional>

namespace korvalin::test {
namespace {

using namespace korvalin::transfer;

// Binary mode keeps CR LF and control bytes as they are. The buffer iterators leave the stream
// state alone, so after a good read the stream is still true; a file that did not open has its
// fail bit set without eof and yields false and no bytes.
bool ReadBytes(const char* path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return bool(in) || in.eof();
}

std::string RichBytes() { return EncodeTransferLines(FormatTransferFile(RichTransferFile())); }

// Ends each line with CR LF but does not go through EncodeTransferLines. The text keeps its
// in-memory encoding instead of Windows-1252, and the reader has to recognise that by itself.
std::string Join(const std::vector<CString>& lines)
{
    std::string bytes;
    for (const CString& line : lines)
        bytes += line.Str() + "\r\n";
    return bytes;
}

// The line index of the first line that begins with prefix.
size_t LineOf(const std::vector<CString>& lines, const char* prefix)
{
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    // Without a match the result is lines.size(), which is no valid index; callers pass prefixes
    // that do occur.
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].Str().rfind(prefix, 0) == 0)
            return i;
    return lines.size();
}

TEST(TransferReaderTest, WrittenFileReadsBackInEveryCarriedField)
{
    const TransferFile source = RichTransferFile();
    const TransferReadResult read = ReadTransferFile(RichBytes());
    // The message is only built when the assertion fails, so problems[0] is not touched for a
    // valid file, where the list may be empty.
    ASSERT_TRUE(read.IsValid()) << read.problems[0].text.GetString();
    const TransferFile& file = read.file;
    EXPECT_EQ(file.project.record.Name, source.project.record.Name);
    EXPECT_EQ(file.project.record.Bemerkungen, source.project.record.Bemerkungen);
    EXPECT_EQ(file.project.ag.AG1, source.project.ag.AG1);
    EXPECT_EQ(file.project.ag.AG3, "AG3");
    ASSERT_EQ(file.workItems.size(), 2u);
    const TransferWorkItem& work = file.workItems[0];
    EXPECT_EQ(work.work.Name, source.workItems[0].work.Name);
    EXPECT_EQ(work.work.Bauleistung_ID, 40);
    // The sample never sets this id, so 40 shows that it is taken over from the work item of the
    // same line.
    EXPECT_EQ(work.abzug.Bauleistung_ID, 40);
    EXPECT_EQ(work.work.Deckschicht_ID, 34);
    // The base course stays in its own field because AEP_TS2 has a value in this line. With that
    // field empty it would move, as the older-line test below shows.
    EXPECT_EQ(work.work.Tragschicht_ID, 2);
    EXPECT_FLOAT_EQ(work.work.Station_Anfang, 1.25f);
    EXPECT_EQ(work.work.m_ZTVA, source.workItems[0].work.m_ZTVA);
    EXPECT_EQ(work.work.m_ZTVT, source.workItems[0].work.m_ZTVT);
    EXPECT_EQ(work.abzug.Mittel[ABR_GESAMT], TRUE);
    EXPECT_EQ(work.lza, "li;re");
    ASSERT_EQ(file.sheets.size(), 1u);
    const BYTE types[5] = {1, 0, 8, 9, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(file.sheets[0].sheet.MessType[i], types[i]) << i;
    EXPECT_TRUE(file.sheets[0].hasDevice);
    EXPECT_EQ(file.sheets[0].gegenpol[0], "AL 30x50");
    ASSERT_EQ(file.measurements.size(), 2u);
    EXPECT_FLOAT_EQ(file.measurements[0].Schicht[0], -1.0f);
    EXPECT_EQ(file.measurements[1].Bemerkungen, source.measurements[1].Bemerkungen);
    EXPECT_EQ(file.points.size(), 3u);
    EXPECT_FLOAT_EQ(file.points[1].LfdNr, 1.5f);
}

// Sections may come in any order, so reading one must not depend on records of another having been
// read before it.
TEST(TransferReaderTest, SectionsInReversedOrderReadTheSame)
{
    const std::vector<CString> lines = DecodeTransferLines(RichBytes());
    std::vector<CString> reversed {lines[0]};
    for (int s = SECTION_COUNT - 1; s >= 0; --s) {
        size_t i = LineOf(lines, kSections[s].begin);
        do
            reversed.push_back(lines[i]);
        while (lines[i++] != kSections[s].end);
    }
    const TransferReadResult normal = ReadTransferFile(RichBytes());
    const TransferReadResult read = ReadTransferFile(Join(reversed));
    ASSERT_TRUE(read.IsValid());
    // Comparing the rewritten bytes covers every field the format carries without naming them one
    // by one.
    EXPECT_EQ(EncodeTransferLines(FormatTransferFile(read.file)), EncodeTransferLines(FormatTransferFile(normal.file)));
}

// An empty AEP_TS2 field marks a work-item line as older. What such a line holds for base course
// one is read into base course two, and the fields of course one are left at 0. The sample's id 2
// and thickness 10 move this way, as do the 2.5 and 12 set here.
TEST(TransferReaderTest, OlderWorkItemLineMovesBaseCourseOneToBaseCourseTwo)
{
    std::vector<CString> lines = DecodeTransferLines(RichBytes());
    // A reference into lines, so the edits below are part of what Join puts together.
    CString& work = lines[LineOf(lines, kSections[SECTION_BAULEISTUNGEN].begin) + 1];
    StrSetField(work, ';', 31, "2.5");
    StrSetField(work, ';', 140, "12.00");
    StrSetField(work, ';', kWorkItemAEP_TS2, "");
    const TransferReadResult read = ReadTransferFile(Join(lines));
    ASSERT_TRUE(read.IsValid());
    const TransferWorkItem& item = read.file.workItems[0];
    EXPECT_EQ(item.work.Tragschicht2_ID, 2);
    EXPECT_EQ(item.work.Tragschicht_ID, 0);
    EXPECT_FLOAT_EQ(item.work.Soll_Tragschicht2, 10.0f);
    EXPECT_FLOAT_EQ(item.work.Soll_Tragschicht, 0.0f);
    EXPECT_FLOAT_EQ(item.work.AD_Tragschicht2, 2.5f);
    EXPECT_FLOAT_EQ(item.abzug.Flaeche_TS2, 12.0f);
    EXPECT_FLOAT_EQ(item.abzug.Flaeche_TS, 0.0f);
}

TEST(TransferReaderTest, CutWorkItemLineKeepsTheRuleSetDefaults)
{
    std::vector<CString> lines = DecodeTransferLines(RichBytes());
    CString& work = lines[LineOf(lines, kSections[SECTION_BAULEISTUNGEN].begin) + 1];
    // Rebuilds the line in place with fields 0 to 167 and nothing after them. Field 0 is kept, and
    // the rest comes from the second work item because this line has just been overwritten. The
    // two sample items differ only in their id.
    work = StrGetField(work, ";", 0);
    for (int i = 1; i < 168; ++i)
        work += ";" + StrGetField(lines[LineOf(lines, kSections[SECTION_BAULEISTUNGEN].begin) + 2], ";", i);
    const TransferReadResult read = ReadTransferFile(Join(lines));
    ASSERT_TRUE(read.IsValid());
    // A default-constructed record supplies the expected values, so the test follows if the rule
    // set's defaults change.
    const ZTVA_Data defaults;
    EXPECT_EQ(read.file.workItems[0].work.m_ZTVA.AD_GR_TDS2, defaults.AD_GR_TDS2);
    EXPECT_EQ(read.file.workItems[0].work.m_ZTVA.ED_DS_PA, defaults.ED_DS_PA);
}

// An empty field is not a zero. The sample stores 1, 0, 8, 9, 0 in these fields and gets exactly
// that back, but once they are empty the defaults of a new sheet apply.
TEST(TransferReaderTest, EmptyMessTypeFieldsKeepTheNewSheetDefaults)
{
    std::vector<CString> lines = DecodeTransferLines(RichBytes());
    CString& sheet = lines[LineOf(lines, kSections[SECTION_AUFMASSBLAETTER].begin) + 1];
    for (int pos = 13; pos <= 17; ++pos)
        StrSetField(sheet, ';', pos, "");
    // The file has no flag of its own for the device: hasDevice turns false once the text in these
    // fields is gone.
    for (int pos = 18; pos <= 21; ++pos)
        StrSetField(sheet, ';', pos, "");
    const TransferReadResult read = ReadTransferFile(Join(lines));
    ASSERT_TRUE(read.IsValid());
    const BYTE defaults[5] = {1, 3, 11, 15, 31};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(read.file.sheets[0].sheet.MessType[i], defaults[i]);
    EXPECT_FALSE(read.file.sheets[0].hasDevice);
}

struct Damage {
    const char* what;
    // Takes the lines by value, so each damage edits its own copy and cannot spoil the base for
    // the next one.
    std::function<std::string(std::vector<CString>)> make;
};

std::string CutInside(const char* section, size_t keep)
{
    std::vector<CString> lines = DecodeTransferLines(RichBytes());
    const size_t begin = LineOf(lines, section);
    // Keeps everything up to and including the begin line, then adds the first keep characters of
    // the next line. The result ends in the middle of a record, with no line end and no end
    // marker.
    std::string bytes = Join(std::vector<CString>(lines.begin(), lines.begin() + long(begin) + 1));
    return bytes + lines[begin + 1].Str().substr(0, keep);
}

// Changes one field in the first record of the section. The lines come in by value, so the
// caller's stay as they were.
std::string WithField(std::vector<CString> lines, const char* section, int pos, const char* value)
{
    StrSetField(lines[LineOf(lines, section) + 1], ';', pos, value);
    return Join(lines);
}

// Each row breaks one rule of the format and leaves the rest intact. The number rows go past their
// column's range: 1e99 is beyond a float, 99999999999 beyond 32 bits and 70000 beyond the 32767 of
// a short. The binary row gives its length explicitly because its first byte is NUL and would end
// a plain string at once.
const Damage kDamages[] = {
    {"cut in the project line", [](auto) { return CutInside("[**BEGIN BAUMASSNAHME**]", 10); }},
    {"cut in MESSUNGEN", [](auto) { return CutInside("[**BEGIN MESSUNGEN**]", 12); }},
    {"0x1A in MESSUNGEN",
     [](std::vector<CString> l) {
         l[LineOf(l, "[**BEGIN MESSUNGEN**]") + 1] += "\x1A";
         return Join(l);
     }},
    {"19 project fields",
     [](std::vector<CString> l) {
         CString& p = l[LineOf(l, "[**BEGIN BAUMASSNAHME**]") + 1];
         // A project line has exactly 20 fields and therefore 19 separators. The last field is
         // empty in the sample, so cutting the final character removes a separator and leaves 19
         // fields.
         p = p.Left(p.GetLength() - 1);
         return Join(l);
     }},
    {"21 project fields",
     [](std::vector<CString> l) {
         l[LineOf(l, "[**BEGIN BAUMASSNAHME**]") + 1] += ";";
         return Join(l);
     }},
    {"a field too many",
     [](std::vector<CString> l) {
         l[LineOf(l, "[**BEGIN OBJEKTE**]") + 1] += ";";
         return Join(l);
     }},
    {"abc as a number", [](auto l) { return WithField(l, "[**BEGIN MESSPUNKTE**]", 2, "abc"); }},
    {"1e99 as a number", [](auto l) { return WithField(l, "[**BEGIN MESSUNGEN**]", 2, "1e99"); }},
    {"99999999999 as a number", [](auto l) { return WithField(l, "[**BEGIN BAULEISTUNGEN**]", 35, "99999999999"); }},
    {"70000 in a short column", [](auto l) { return WithField(l, "[**BEGIN BAULEISTUNGEN**]", 20, "70000"); }},
    {"unknown section",
     [](std::vector<CString> l) {
         l.insert(l.begin() + 1, {"[**BEGIN UNBEKANNT**]", "x", "[**END UNBEKANNT**]"});
         return Join(l);
     }},
    {"damaged begin line",
     [](std::vector<CString> l) {
         // Only the begin line is changed, which leaves the end marker without a matching begin.
         l[LineOf(l, "[**BEGIN BAUMASSNAHME**]")] = "[**BEGIN BAUMASSNAHM**]";
         return Join(l);
     }},
    {"a section twice",
     [](std::vector<CString> l) {
         // The added section holds no records. Its begin line alone makes it the second of its
         // kind.
         l.push_back("[**BEGIN OBJEKTE**]");
         l.push_back("[**END OBJEKTE**]");
         return Join(l);
     }},
    {"empty file", [](auto) { return std::string(); }},
    {"binary bytes", [](auto) { return std::string("\x00\xFF\x10\x80[**\x01", 9); }},
    {"16 MB line",
     [](std::vector<CString> l) {
         // 16 << 20 is 16,777,216 characters. The separators after them keep the field count
         // right, so the refusal comes from the length and not from missing fields.
         l[LineOf(l, "[**BEGIN BAUMASSNAHME**]") + 1] = CString(std::string(16 << 20, 'x') + ";;;;;;;;;;;;;;;;;;;");
         return Join(l);
     }},
    {"300-character name",
     [](std::vector<CString> l) { return WithField(l, "[**BEGIN BAUMASSNAHME**]", 0, std::string(300, 'n').c_str()); }},
    {"60-character sub-item text",
     [](std::vector<CString> l) { return WithField(l, "[**BEGIN AUFMASSBLAETTER**]", 3, std::string(60, 't').c_str()); }},
};

class DamagedFileTest : public ::testing::TestWithParam<Damage> {};

// Refused, whatever the damage; how fast is the benchmark's business (a wall
// clock in a test fails on a loaded machine or a sanitizer build).
TEST_P(DamagedFileTest, IsRefused)
{
    const std::string bytes = GetParam().make(DecodeTransferLines(RichBytes()));
    EXPECT_FALSE(ReadTransferFile(bytes).IsValid()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamages));

TEST(TransferReaderTest, TheUndamagedBaseOfTheDamagesIsValidWithEmptyLinesAnywhere)
{
    std::vector<CString> lines = DecodeTransferLines(RichBytes());
    lines.insert(lines.begin() + long(LineOf(lines, "[**BEGIN MESSUNGEN**]")) + 1, "");
    lines.insert(lines.begin() + 1, "");
    lines.push_back("");
    EXPECT_TRUE(ReadTransferFile(Join(lines)).IsValid());
}

struct Encoding {
    const char* what;
    std::string bytes;
    const char* name;
};

// The smallest valid file: one section and a name followed by 19 separators. It shows that the
// other sections may be absent. The name goes in as raw bytes, so a test decides on its encoding.
std::string ProjectFile(const std::string& name)
{
    return "[**BEGIN BAUMASSNAHME**]\r\n" + name + ";;;;;;;;;;;;;;;;;;;\r\n[**END BAUMASSNAHME**]\r\n";
}

class EncodingTest : public ::testing::TestWithParam<Encoding> {};

TEST_P(EncodingTest, TextComesThroughTheCodecAndNothingIsRefused)
{
    const TransferReadResult read = ReadTransferFile(ProjectFile(GetParam().bytes));
    ASSERT_TRUE(read.IsValid()) << GetParam().what;
    EXPECT_EQ(read.file.project.record.Name, GetParam().name) << GetParam().what;
}

// The literals are split before the "e" because a hex escape takes in every hex digit that
// follows. In the last row C3 opens a two-byte UTF-8 sequence, but 28 is no continuation byte, so
// the text is read as Windows-1252 and gives "Ã" and "(".
INSTANTIATE_TEST_SUITE_P(Files, EncodingTest,
                         ::testing::Values(Encoding{"UTF-8", "Stra\xC3\x9F" "e \xE2\x82\xAC", "Straße €"},
                                           Encoding{"Windows-1252", "Stra\xDF" "e \x80", "Straße €"},
                                           Encoding{"invalid UTF-8 reads as Windows-1252", "\xC3\x28", "Ã("}));

// Left in place, the three bytes would stand in front of the first begin line and keep it from
// being recognised.
TEST(TransferReaderTest, AByteOrderMarkIsDropped)
{
    const TransferReadResult read = ReadTransferFile("\xEF\xBB\xBF" + ProjectFile("\xC3\xBC"));
    ASSERT_TRUE(read.IsValid());
    EXPECT_EQ(read.file.project.record.Name, "ü");
}

// Each character that has no place in the code page becomes one question mark, however many bytes
// it takes in memory. "ó" exists there and stays, so "Łódź" turns into "?ód?".
TEST(TransferReaderTest, ACharacterOutsideWindows1252IsWrittenAsQuestionMark)
{
    TransferFile file;
    file.project.record.Name = "Łódź";
    const TransferReadResult read = ReadTransferFile(EncodeTransferLines(FormatTransferFile(file)));
    ASSERT_TRUE(read.IsValid());
    EXPECT_EQ(read.file.project.record.Name, "?ód?");
}


// Written by hand as a Windows installation writes it: Windows-1252, CR LF,
// raw text fields, "-1.000", an older work-item line cut after field 167.
TEST(TransferReaderTest, WindowsFileReadsToTheStatedRecordsAndWritesStably)
{
    std::string bytes;
    ASSERT_TRUE(ReadBytes(KORVALIN_KVX_DIR "/windows-older.kvx", bytes));
    const TransferReadResult read = ReadTransferFile(bytes);
    ASSERT_TRUE(read.IsValid()) << read.problems[0].text.GetString();
    const TransferFile& file = read.file;
    EXPECT_EQ(file.project.record.Name, "Ortsumgehung Süd");
    EXPECT_EQ(file.project.an.AN1, "Straßenbau GmbH");
    EXPECT_EQ(file.project.record.Bemerkungen, "Bemerkung\r\nzweite Zeile");
    EXPECT_EQ(file.project.ag.AG3, "Kreishaus");
    ASSERT_EQ(file.workItems.size(), 1u);
    const TransferWorkItem& work = file.workItems[0];
    EXPECT_EQ(work.work.Bauleistung_ID, 12);
    EXPECT_EQ(work.lza, "li;re");
    EXPECT_EQ(work.work.Deckschicht_ID, 34);
    // The file's work-item line is an older one, so its base course values are expected in course
    // two and the id of course one is 0.
    EXPECT_EQ(work.work.Tragschicht_ID, 0);
    EXPECT_EQ(work.work.Tragschicht2_ID, 2);
    EXPECT_FLOAT_EQ(work.work.Soll_Tragschicht2, 10.0f);
    EXPECT_FLOAT_EQ(work.work.AD_Tragschicht2, 8.5f);
    EXPECT_FLOAT_EQ(work.abzug.AEP_TS2, 3.5f);
    EXPECT_FLOAT_EQ(work.abzug.Flaeche_TS2, 1000.0f);
    EXPECT_EQ(work.abzug.Mittel[ABR_TS2], TRUE);
    EXPECT_EQ(work.abzug.Mittel[ABR_TS], TRUE);
    EXPECT_EQ(work.work.m_ZTVA.AD_GR_TDS2, 25.0f);
    EXPECT_EQ(work.work.Station_Abstand, 25);
    ASSERT_EQ(file.sheets.size(), 1u);
    EXPECT_EQ(file.sheets[0].sheet.MessType[1], 0);
    EXPECT_EQ(file.sheets[0].sheet.MessType[3], 9);
    EXPECT_FALSE(file.sheets[0].hasDevice);
    ASSERT_EQ(file.measurements.size(), 3u);
    EXPECT_FLOAT_EQ(file.measurements[0].Schicht[1], -1.0f);
    EXPECT_EQ(file.points[2].LZA, "");
    // Written, read back and written again: the same bytes.
    const std::string written = EncodeTransferLines(FormatTransferFile(file));
    // Compared with the first rewrite and not with the bytes from disk, because the writer does
    // not have to reproduce the older, shorter line.
    EXPECT_EQ(EncodeTransferLines(FormatTransferFile(ReadTransferFile(written).file)), written);
}

} // namespace
} // namespace korvalin::test
