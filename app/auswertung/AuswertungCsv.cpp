/*
 * Builds the text export of an evaluation on one layout of 17 columns. CsvRowFields marks each
 * field as number or text, and CsvLine uses that mark to choose between a decimal comma and the
 * guards of CsvTextField. A change to a column has to touch both title lines, the number line and
 * the field order together.
 */
#include "app/auswertung/AuswertungCsv.h"

#include "evaluation/CAuswertung.h"

#include "data/records/CBauleistung.h"

namespace korvalin {

namespace {

// Evaluation layer types of the export columns 4 to 10.
constexpr int kColumnTypes[] = {4, 0, 1, 2, 3, 5, 6};

bool StartsFormula(const CString& text)
{
    if (text.IsEmpty())
        return false;
    const char c = text.GetAt(0);
    return c == '=' || c == '+' || c == '-' || c == '@';
}

} // namespace

CString CsvHeader(const CAuswertung& auswertung, const CBauleistung& bauleistung, char sep)
{
    const bool ts1 = bauleistung.Tragschicht_ID != 0;
    const bool paket = auswertung.IsBindertyp4or11();
    CString line1 = "Station bzw.;Messpunkt;;Fundations-;";
    // Without a Tragschicht 1, column 5 loses its title but keeps its separator, so the later
    // titles stay above their values.
    line1 += ts1 ? "Trag-;" : ";";
    line1 += "Trag-;Binder-;Deck-;";
    line1 += paket ? "DS+BS;" : "Deck- + Binder-;";
    line1 += paket ? "Deck- + Binder- +;" : "Deckschicht +;";
    line1 += "Bemerkungen;Höhe;Höhe;Höhe;Höhe;Höhe Unterk.;Lage;";

    CString line2 = "[km]; Nr.;Ort;schicht [cm];";
    line2 += ts1 ? "schicht " + bauleistung.GetTragschicht1Suffix() + "[cm];" : CString(";");
    line2 += "schicht " + bauleistung.GetTragschicht2Suffix() + " [cm];";
    line2 += "schicht [cm];schicht [cm];";
    line2 += paket ? "6 + 7 [cm];" : "schicht [cm];";
    line2 += "Tragschicht [cm];;Bestand [m];Deckbuch [m];DS + BS [m];Frässchicht [m];STS/FSS [m];zur Achse [m];";

    CString header = line1 + "\n" + line2 + "\n" + "1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17";
    if (sep != ';')
        header.Replace(';', sep);
    return header;
}

std::vector<CsvField> CsvRowFields(const CAuswertung& auswertung, int r)
{
    const CAuswertungszeile& row = auswertung.GetZeile(r);
    // An object row has just two fields, an empty one and the object name, instead of 17.
    if (row.IstObjektzeile)
        return {{CString(), false}, {row.Objekt, false}};
    std::vector<CsvField> fields;
    fields.reserve(17);
    CString station;
    // The station comes from the row FindStationRow gives for r. A value of 1.25 becomes "1.250"
    // here and "1,250" in CsvLine.
    station.Format("%.3lf", auswertung.GetZeile(auswertung.FindStationRow(r)).StationWert);
    fields.push_back({station, true});
    fields.push_back({row.LfdNr, false});
    fields.push_back({row.LZA, false});
    for (int type : kColumnTypes)
        fields.push_back({row.GetColumnText(type), true});
    fields.push_back({row.Bemerkung, false});
    for (const CString* height : {&row.Hoehe1, &row.Hoehe2, &row.Hoehe3, &row.Hoehe4, &row.Hoehe5})
        fields.push_back({*height, true});
    fields.push_back({row.LageZurAchse, true});
    return fields;
}

CString CsvTextField(const CString& text, char sep, const char* lineBreak)
{
    // The apostrophe is added before quoting so that it ends up inside the quotes: with ";" as
    // sep, -a;b becomes "'-a;b".
    CString out = StartsFormula(text) ? "'" + text : text;
    const bool quote = out.Find(sep) >= 0 || out.Find('"') >= 0 || out.Find('\n') >= 0 || out.Find('\r') >= 0;
    if (!quote)
        return out;
    out.Replace("\"", "\"\"");
    // CR LF must go first; replacing the lone CR before it would turn one line break into two.
    out.Replace("\r\n", "\n");
    out.Replace('\r', '\n');
    if (CString(lineBreak) != "\n")
        out.Replace("\n", lineBreak);
    return "\"" + out + "\"";
}

CString CsvLine(const std::vector<CsvField>& fields, char sep, const char* lineBreak)
{
    CString line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += sep;
        // Numbers skip the formula guard, so -3.5 goes out as -3,5 without an apostrophe. They are
        // not quoted either, so sep must not be a comma.
        if (fields[i].numeric) {
            CString number = fields[i].text;
            number.Replace('.', ',');
            line += number;
        } else {
            line += CsvTextField(fields[i].text, sep, lineBreak);
        }
    }
    return line;
}

} // namespace korvalin
