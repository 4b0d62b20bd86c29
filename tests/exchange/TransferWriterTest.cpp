/*
 * Checks the text the transfer writer produces, from the bytes of a whole file down to one field
 * of one line. Each test fills transfer structures in memory, either an empty file or the one from
 * RichTransferFile, and hands them to the Format functions, which return CString lines. Just the
 * first test goes on through EncodeTransferLines to bytes. The others pick fields by position or
 * count semicolons, so their numbers must follow the column order of the writer. No state passes
 * between the tests.
 */
#include "exchange/TransferFormat.h"
#include "exchange/TransferReader.h"
#include "exchange/TransferWriter.h"
#include "tests/exchange/TransferSamples.h"

#include "data/text/FieldText.h"

#include <gtest/gtest.h>

namespace korvalin::test {
namespace {

using namespace korvalin::transfer;

// Fields count from zero: Field(project, 0) is the project's name and Field(project, 1) its AG1.
CString Field(const CString& line, int n) { return StrGetField(line, ";", n); }

TEST(TransferWriterTest, AProjectWithoutWorkItemsGivesTheVersionLineAndSevenSections)
{
    TransferFile file;
    file.project.record.Name = "Süd";
    file.project.ag.AG1 = "Stadt";
    file.project.an.AN3 = "Bau";
    const std::string bytes = EncodeTransferLines(FormatTransferFile(file));
    // The literal breaks after \xFC because a hex escape takes in every hex digit that follows,
    // and the d of "Süd" is one. The ü is expected as the single byte FC, not as two UTF-8 bytes.
    const std::string expected = "[Version: Korvalin 2.6.47]\r\n"
                                 "[**BEGIN BAUMASSNAHME**]\r\n"
                                 "S\xFC"
                                 "d;Stadt;;;;;;;;;;;;Bau;;;;;;\r\n"
                                 "[**END BAUMASSNAHME**]\r\n"
                                 "[**BEGIN BAULEISTUNGEN**]\r\n[**END BAULEISTUNGEN**]\r\n"
                                 "[**BEGIN OBJEKTE**]\r\n[**END OBJEKTE**]\r\n"
                                 "[**BEGIN ABRBEREICHE**]\r\n[**END ABRBEREICHE**]\r\n"
                                 "[**BEGIN MESSPUNKTE**]\r\n[**END MESSPUNKTE**]\r\n"
                                 "[**BEGIN AUFMASSBLAETTER**]\r\n[**END AUFMASSBLAETTER**]\r\n"
                                 "[**BEGIN MESSUNGEN**]\r\n[**END MESSUNGEN**]\r\n";
    EXPECT_EQ(bytes, expected);
}

TEST(TransferWriterTest, EveryLineHasItsSectionsFieldCount)
{
    const std::vector<CString> lines = FormatTransferFile(RichTransferFile());
    // Stays -1 until the first begin marker, so the version line is not measured against a
    // section.
    int section = -1;
    for (const CString& line : lines) {
        bool marker = false;
        for (int s = 0; s < SECTION_COUNT; ++s) {
            if (line == kSections[s].begin)
                section = s, marker = true;
            else if (line == kSections[s].end)
                marker = true;
        }
        if (!marker && section >= 0) {
            // The number of semicolons equals the field count, so the last field is closed by one
            // too.
            EXPECT_EQ(StrCount(line, ";"), kSections[section].fieldCount) << line.GetString();
        }
    }
}

TEST(TransferWriterTest, TextsOfEveryFieldAreEscapedTheProjectLineToo)
{
    TransferFile file = RichTransferFile();
    const CString project = FormatProjectLine(file.project);
    EXPECT_EQ(Field(project, 0), "Ä€{#SK#}Name{#CR#}{#LF#}{#TAB#}ü");
    EXPECT_EQ(Field(project, 1), "Ä€{#SK#}AG1{#CR#}{#LF#}{#TAB#}ü");
    // A semicolon let through from a text would raise this count and shift the fields behind it.
    EXPECT_EQ(StrCount(project, ";"), 20);
    const CString sheet = FormatSheetLine(file.sheets[0]);
    EXPECT_EQ(Field(sheet, 18), "Gerät");
}

struct NumberCase {
    const char* what;
    int pos;
    const char* text;
};

class WorkItemNumbersTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WorkItemNumbersTest, FieldIsWrittenAsTheFormatSays)
{
    TransferWorkItem item = RichTransferFile().workItems[0];
    item.work.Soll_Abi1 = 5.0f;          // no binder course: tenth if layer is empty
    item.work.AD_Deckschicht = 0.0f;     // tenth of 0 is empty
    // 3.25 is exact in binary, so this is a true tie: it gives 3.3, where rounding to even would
    // give 3.2.
    item.work.AD_Abi1 = 3.25f;           // tie rounds away from zero
    item.work.m_ZTVA.AD_GR_DS_PA = 0.0f; // dec6 of 0
    item.work.Station_Ende = -1.0f;
    const CString line = FormatWorkItemLine(item);
    EXPECT_EQ(Field(line, GetParam().pos), GetParam().text) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WorkItemNumbersTest,
    ::testing::Values(NumberCase{"id", 0, "40"}, NumberCase{"dec3", 18, "1.250"}, NumberCase{"dec3 negative", 19, "-1.000"},
                      NumberCase{"tenth if layer, layer set", 24, "4.0"}, NumberCase{"tenth if layer, no layer", 25, ""},
                      NumberCase{"reserve read into Soll_Abi2", 26, ""}, NumberCase{"tenth of 0", 28, ""},
                      NumberCase{"tenth tie", 29, "3.3"}, NumberCase{"layer name", 21, "DSK"},
                      NumberCase{"dec6 25", 182, "25"}, NumberCase{"dec6 0.5", 183, "0.5"},
                      NumberCase{"dec6 0", 181, "0"}, NumberCase{"dec6 0 again", 185, "0"},
                      NumberCase{"dec2", 168, "1.50"}, NumberCase{"mean of all layers", 155, "1"},
                      NumberCase{"date", 35, "1700000000"}, NumberCase{"last reserve", 125, ""}));

} // namespace
} // namespace korvalin::test
