// The exported text file as a spreadsheet reads it: LibreOffice opens it
// headless (semicolon, double quote, Windows-1252, German), writes a flat
// ODS, and the test reads the cells back.
#include "tests/app/EvaluationFixture.h"

#include "tests/support/FileDialogDriver.h"
#include "tests/support/UserPath.h"

#include "data/records/CMessung.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <string>
#include <vector>

namespace korvalin::test {
namespace {

// One cell as the flat ODS states it. For a number, value is the locale-free form ("3.9") while
// text is what the sheet displays; a cell without office:value leaves value empty.
struct CalcCell {
    std::string type;
    std::string value;
    std::string text;
    // True if the cell carries table:formula, which is how a remark such as "=1+1" would show that
    // it was taken as a calculation.
    bool formula = false;
};
using CellRows = std::vector<std::vector<CalcCell>>;

// Walks the XML once: a row element opens a new row, a cell's start fills the pending cell, its
// paragraphs add text, and its end appends it to the last row. A file that cannot be opened gives
// no rows, which the caller notices by its size check.
CellRows ReadFlatOds(const QString& path)
{
    CellRows rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    QXmlStreamReader xml(&file);
    CalcCell cell;
    int repeat = 1;
    bool inCell = false;
    while (!xml.atEnd()) {
        xml.readNext();
        const QString name = xml.qualifiedName().toString();
        if (xml.isStartElement() && name == "table:table-row") {
            rows.emplace_back();
        } else if (xml.isStartElement() && name == "table:table-cell") {
            const auto attrs = xml.attributes();
            cell = CalcCell();
            cell.type = attrs.value("office:value-type").toString().toStdString();
            cell.value = attrs.value("office:value").toString().toStdString();
            cell.formula = attrs.hasAttribute("table:formula");
            // A run of equal neighbours is stored as one element with a repeat count. It has to be
            // expanded, or every later column index in the row would shift; the cap of 64 below
            // keeps a run that fills the rest of a row from adding thousands of cells.
            repeat = attrs.hasAttribute("table:number-columns-repeated")
                         ? attrs.value("table:number-columns-repeated").toInt()
                         : 1;
            inCell = true;
        } else if (xml.isStartElement() && name == "text:p" && inCell) {
            // Each line of a cell is a paragraph of its own, so the second and later ones are
            // joined with a newline.
            if (!cell.text.empty())
                cell.text += "\n";
            // This reads on past the paragraph's end tag. Text in nested elements such as spans is
            // included; the default behaviour would raise an error on them.
            cell.text += xml.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
        } else if (xml.isEndElement() && name == "table:table-cell") {
            // Trailing runs of empty cells are left out.
            for (int i = 0; i < std::min(repeat, 64); ++i)
                rows.back().push_back(cell);
            inCell = false;
        }
    }
    return rows;
}

class SpreadsheetReadBackTest : public EvaluationTest {
protected:
    // The fixture's measurement of point lfdNr again, with a remark.
    void SetRemark(int lfdNr, const char* text)
    {
        // Indexed by lfdNr - 1, so lfdNr must be 1 to 6. The record is built from scratch, hence
        // the surface value is given again with the remark; point 5 gets the 3.9 that the test
        // checks at its end.
        static const float surfaces[] = {4.1f, 4.2f, 4.3f, 4.4f, 3.9f, 3.8f};
        CMessung row;
        row.Aufmassblatt_ID = lfdNr <= 4 ? m_ids.sheetA : m_ids.sheetB;
        row.LfdNr = float(lfdNr);
        row.Schicht[0] = surfaces[lfdNr - 1];
        row.Bemerkungen = text;
        bool changed = false;
        ASSERT_TRUE(Db()->UpdateMessung(row, &changed));
        ASSERT_TRUE(changed);
    }
};

TEST_F(SpreadsheetReadBackTest, CalcReadsNumbersUmlautsAndEveryTextAsOneCell)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/setup)";
    StartOn();
    // Each remark carries one hazard for a text file: the separator, the quote character, a line
    // break, the look of a formula, the look of a signed number, and characters outside ASCII.
    const char* const remarks[] = {"a;b", "Zoll \"12\"", "Zeile 1\r\nZeile 2", "=1+1", "+49", "Straße Süd €"};
    for (int i = 0; i < 6; ++i)
        SetRemark(i + 1, remarks[i]);
    Frame()->GetQWidget()->resize(1400, 900);
    ASSERT_TRUE(userpath::ChooseMenu(Frame()->GetQWidget(), {"Ansicht", "Auswertung der Dickenmessung"}));
    const QString csv = m_dir.filePath(QStringLiteral("auswertung.csv"));
    FileDialogDriver::Expect([&](FileDialogScript& ui) {
        ui.Select(csv.toUtf8().constData());
        ui.Accept();
    });
    ASSERT_TRUE(userpath::ChooseMenu(Frame()->GetQWidget(), {"Extras", "Textdatei für MS-Excel erstellen"}));
    ASSERT_TRUE(QFile::exists(csv));

    QProcess calc;
    // The profile folder of its own keeps this run apart from the user's settings and from a
    // LibreOffice already open. In the filter options 59 is the semicolon, 34 the double quote,
    // the next 1 the character set, the second 1 the first line to read, and 1031 German, which
    // makes the comma the decimal sign.
    calc.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + m_dir.filePath(QStringLiteral("lo")),
                         "--headless", "--norestore", "--infilter=CSV:59,34,1,1,,1031", "--convert-to", "fods",
                         "--outdir", m_dir.path(), csv});
    ASSERT_TRUE(calc.waitForFinished(120000)) << "LibreOffice did not finish";
    const CellRows sheet = ReadFlatOds(m_dir.filePath(QStringLiteral("auswertung.fods")));
    // The checks below index rows 0 to 8: three rows ahead of the data and six points. Without
    // this stop a failed conversion would be read out of bounds.
    ASSERT_GE(sheet.size(), 9u) << calc.readAllStandardError().toStdString();
    EXPECT_EQ(sheet[0][11].text, "Höhe");
    EXPECT_EQ(sheet[1][14].text, "Frässchicht [m]");
    // Same order as remarks. Only the third differs, because its "\r\n" comes back as two
    // paragraphs joined by "\n".
    const std::string expected[] = {"a;b", "Zoll \"12\"", "Zeile 1\nZeile 2", "=1+1", "+49", "Straße Süd €"};
    for (int i = 0; i < 6; ++i) {
        // Data starts at row 3, so point 1 (i = 0) is sheet[3] and point 5 (i = 4) is sheet[7].
        const std::vector<CalcCell>& row = sheet[3 + i];
        ASSERT_GE(row.size(), 11u) << i;
        EXPECT_EQ(row[1].text, std::to_string(i + 1));
        EXPECT_EQ(row[2].text, i % 2 ? "re" : "li");
        const CalcCell& remark = row[10];
        EXPECT_EQ(remark.type, "string") << expected[i];
        EXPECT_FALSE(remark.formula) << expected[i];
        // A leading apostrophe may show as part of the text.
        std::string shown = remark.text;
        if (!shown.empty() && shown[0] == '\'' && expected[i][0] != '\'')
            shown.erase(0, 1);
        EXPECT_EQ(shown, expected[i]);
        EXPECT_GE(row.size(), 11u);
    }
    // The surface value of point 5 as a number: 3,9 read as 3.9.
    EXPECT_EQ(sheet[7][7].type, "float");
    // office:value uses a decimal point whatever the language, so the German 3,9 must arrive here
    // as "3.9".
    EXPECT_EQ(sheet[7][7].value, "3.9");
    EXPECT_EQ(sheet[3][0].type, "float");
    EXPECT_EQ(sheet[3][0].value, "0");
}

} // namespace
} // namespace korvalin::test
