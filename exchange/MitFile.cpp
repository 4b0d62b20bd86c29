// The gauge-file reader.
#include "exchange/MitFile.h"

#include "exchange/TransferReader.h"

#include "data/text/NumberText.h"
#include "data/text/TextTokens.h"

#include <algorithm>

namespace korvalin::mit {

namespace {

// Unescaping comes after the cut, so a semicolon produced by it cannot split a field. Empty fields
// count: "a;;b" gives three, and an empty line gives one.
std::vector<CString> SplitFields(const CString& line)
{
    std::vector<CString> fields;
    std::string_view rest = line.Str();
    for (;;) {
        const size_t semicolon = rest.find(';');
        fields.emplace_back(rest.substr(0, semicolon));
        if (semicolon == std::string_view::npos)
            break;
        rest.remove_prefix(semicolon + 1);
    }
    for (CString& field : fields)
        UnescapeTokens(field);
    return fields;
}

CString WithoutTabs(CString line)
{
    line.Remove('\t');
    return line;
}

} // namespace

int CountMitFields(const CString& line)
{
    return int(std::count(line.Str().begin(), line.Str().end(), ';')) + 1;
}

CMITPunkt ParseMitLine(const CString& line)
{
    const std::vector<CString> fields = SplitFields(line);
    // Missing trailing fields read as empty text, so a short line still yields a point.
    auto field = [&](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    CMITPunkt point;
    point.Nr = float(StrToDouble(field(0)));
    point.Datum = field(1);
    point.Uhrzeit = field(2);
    // field() returns a copy; this named local keeps it alive for the reference taken next.
    const CString field3 = field(3);
    const std::string& placeAndPosition = field3.Str();
    // "A1:3:x" gives Ort A1 and Position 3 and drops the rest; without a colon the whole text is
    // Ort.
    const size_t colon = placeAndPosition.find(':');
    point.Ort = CString(placeAndPosition.substr(0, colon));
    if (colon != std::string::npos) {
        const std::string after = placeAndPosition.substr(colon + 1);
        point.Position = CString(after.substr(0, after.find(':')));
    }
    point.Tiefe = float(StrToDouble(field(4)) / 10.0);
    point.Feld5 = field(5);
    point.Schicht = field(6);
    point.Feld7 = field(7);
    // AssembleMitPlace skips empty lanes and matches the others exactly, so surrounding blanks
    // must go.
    point.Feld7.Trim();
    return point;
}

MitReadResult ReadMitFile(std::string_view bytes)
{
    MitReadResult result;
    const std::vector<CString> lines = transfer::DecodeTransferLines(bytes);
    size_t first = 0;
    // One line before the data is tolerated: if the first has fewer than nine fields, the second
    // must have them, or the result comes back without points. Lines after the first data line are
    // not counted.
    if (lines.empty() || CountMitFields(lines[0]) < 9) {
        first = 1;
        if (lines.size() < 2 || CountMitFields(lines[1]) < 9)
            return result;
    }
    result.valid = true;
    result.firstDataLine = lines[first];
    for (size_t i = first; i < lines.size(); ++i) {
        const CString line = WithoutTabs(lines[i]);
        // A blank line inside the file is no reading.
        if (line.IsEmpty())
            continue;
        result.preview += line + "\r\n";
        const CMITPunkt point = ParseMitLine(line);
        result.points.Add(point);
        if (std::find(result.places.begin(), result.places.end(), point.Ort) == result.places.end())
            result.places.push_back(point.Ort);
    }
    return result;
}

// Overwrites the selection of every point, and an empty place selects all. A place that no point
// has leaves nothing selected, a state PrepareMitPoints turns into everything selected.
CString FilterByOrt(CArrayMITPkt& points, const CString& place)
{
    CString preview;
    for (int i = 0; i < points.GetCount(); ++i) {
        CMITPunkt& point = *points.GetAt(i);
        point.Auswahl = 0;
        if (place.IsEmpty() || place == point.Ort) {
            point.Auswahl = 1;
            preview += point.FormatVorschau();
        }
    }
    return preview;
}

} // namespace korvalin::mit
