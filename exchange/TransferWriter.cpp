// Formatting of the transfer-file lines. Numbers go through the program's
// one formatter (point as decimal separator, never the C locale).
#include "exchange/TransferWriter.h"

#include "exchange/TransferFormat.h"

#include "data/text/NumberText.h"
#include "data/text/TextTokens.h"

#include "platform/core/Codec1252.h"

#include <type_traits>

namespace korvalin::transfer {

namespace {

// "%.6f" without trailing zeros and then without a trailing point.
std::string FormatDec6(double value)
{
    std::string number = FormatFixedText(value, 6).Str();
    // Only a number with a point may lose zeros, or "100" would shrink to "1". The value 1.5
    // arrives as "1.500000" and leaves as "1.5"; 2 arrives as "2.000000", shrinks to "2." and ends
    // as "2".
    if (number.find('.') != std::string::npos) {
        number.erase(number.find_last_not_of('0') + 1);
        if (!number.empty() && number.back() == '.')
            number.pop_back();
    }
    return number;
}

// Brings the numeric field types to double for the decimal formats. The visitor must return a
// value for every alternative, so a text yields 0.0; FormatField handles Written::Text without
// this function.
double NumberOf(const FieldRef& ref)
{
    return std::visit(
        [](auto* p) -> double {
            if constexpr (std::is_same_v<decltype(p), CString*>)
                return 0.0;
            else
                return double(*p);
        },
        ref);
}

// The cast to LONG settles on one overload of to_string for all numeric types; a float would lose
// its fraction here, 1.9 giving "1".
std::string FormatInt(const FieldRef& ref)
{
    return std::visit(
        [](auto* p) -> std::string {
            if constexpr (std::is_same_v<decltype(p), CString*>)
                return std::string();
            else
                return std::to_string(LONG(*p));
        },
        ref);
}

// The table entry picks the format, not the type of the field. An entry with Written::Text must
// refer to a CString, or std::get throws.
template <typename R>
std::string FormatField(const FieldSpec<R>& spec, R& record)
{
    const FieldRef ref = spec.field(record);
    switch (spec.written) {
    case Written::Int: return FormatInt(ref);
    case Written::Dec1: return FormatFixedText(NumberOf(ref), 1).Str();
    case Written::Dec2: return FormatFixedText(NumberOf(ref), 2).Str();
    case Written::Dec3: return FormatFixedText(NumberOf(ref), 3).Str();
    case Written::Dec6: return FormatDec6(NumberOf(ref));
    case Written::Tenth:
        // When the entry names a layer and the record has 0 for it, the field stays empty instead
        // of showing a number. spec.layer may be null, and then the value is always written.
        if (spec.layer && spec.layer(record) == 0)
            return std::string();
        return FormatTenth(float(NumberOf(ref))).Str();
    case Written::Text: return EscapeTokens(*std::get<CString*>(ref)).Str();
    case Written::Empty: return std::string();
    }
    return std::string();
}

// The fields of the record at their positions, the others empty.
template <typename R>
CString FormatLine(std::span<const FieldSpec<R>> fields, Section section, const R& record)
{
    // The table's accessors take the record by reference; formatting only reads.
    R& source = const_cast<R&>(record);
    std::string line;
    // A cursor into the table, which must be sorted by ascending pos: an entry out of order, or a
    // second one for the same position, would never match and would leave all later fields empty.
    // Entries at 0 and 2 in a section of four fields give "a;;c;".
    size_t next = 0;
    for (int pos = 0; pos < kSections[section].fieldCount; ++pos) {
        // A separator before each field but the first gives the line the section's full field
        // count, which the reader demands of the project line.
        if (pos > 0)
            line += ';';
        if (next < fields.size() && fields[next].pos == pos)
            line += FormatField(fields[next++], source);
    }
    return CString(std::move(line));
}

// Serves the sections that hold any number of records, one line for each in the order of the
// vector.
template <typename R, typename Format>
void AddSection(std::vector<CString>& lines, Section section, const std::vector<R>& records, Format format)
{
    lines.push_back(kSections[section].begin);
    for (const R& record : records)
        lines.push_back(format(record));
    lines.push_back(kSections[section].end);
}

} // namespace

// This and the following formatters bind a field table to its section. The two must belong
// together, since FormatLine takes the positions from the table and the length of the line from
// the section.
CString FormatProjectLine(const TransferProject& project)
{
    return FormatLine(ProjectFields(), SECTION_BAUMASSNAHME, project);
}

CString FormatWorkItemLine(const TransferWorkItem& item)
{
    return FormatLine(WorkItemFields(), SECTION_BAULEISTUNGEN, item);
}

CString FormatObjectLine(const CBLObjekt& object) { return FormatLine(ObjectFields(), SECTION_OBJEKTE, object); }

CString FormatAreaLine(const TransferArea& area) { return FormatLine(AreaFields(), SECTION_ABRBEREICHE, area); }

CString FormatPointLine(const CMesspunkt& point) { return FormatLine(PointFields(), SECTION_MESSPUNKTE, point); }

CString FormatSheetLine(const TransferSheet& sheet)
{
    return FormatLine(SheetFields(), SECTION_AUFMASSBLAETTER, sheet);
}

CString FormatMeasurementLine(const CMessung& measurement)
{
    return FormatLine(MeasurementFields(), SECTION_MESSUNGEN, measurement);
}

std::vector<CString> FormatTransferFile(const TransferFile& file)
{
    std::vector<CString> lines;
    // The fixed part is 16 lines: the version line, two markers for each of seven sections and the
    // project line, 1 + 14 + 1. Each record adds one more.
    lines.reserve(16 + file.workItems.size() + file.objects.size() + file.areas.size() + file.points.size() +
                  file.sheets.size() + file.measurements.size());
    // Must stay first, because the reader accepts a version line only at the top.
    lines.push_back(kVersionLine);
    lines.push_back(kSections[SECTION_BAUMASSNAHME].begin);
    // The project is a single record and not a vector, so it bypasses AddSection; its line must
    // directly follow the begin marker.
    lines.push_back(FormatProjectLine(file.project));
    lines.push_back(kSections[SECTION_BAUMASSNAHME].end);
    AddSection(lines, SECTION_BAULEISTUNGEN, file.workItems, FormatWorkItemLine);
    AddSection(lines, SECTION_OBJEKTE, file.objects, FormatObjectLine);
    AddSection(lines, SECTION_ABRBEREICHE, file.areas, FormatAreaLine);
    AddSection(lines, SECTION_MESSPUNKTE, file.points, FormatPointLine);
    AddSection(lines, SECTION_AUFMASSBLAETTER, file.sheets, FormatSheetLine);
    AddSection(lines, SECTION_MESSUNGEN, file.measurements, FormatMeasurementLine);
    return lines;
}

std::string EncodeTransferLines(const std::vector<CString>& lines)
{
    std::string bytes;
    for (const CString& line : lines) {
        bytes += AfxEncodeWindows1252(line.Str());
        // The last line is ended too; DecodeTransferLines makes no extra line of that.
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace korvalin::transfer
