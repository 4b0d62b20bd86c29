// The transfer-file reader: structure first (sections, markers, field
// counts), then every field of every record line against its table entry.
//
// Invariants of the walk:
//  1. At most one section is open; a section is opened by a line that begins
//     with its begin marker and closed only by a line equal to its end marker.
//  2. Each section is opened at most once; outside the sections only empty
//     lines and a first "[Version:" line are allowed.
//  3. Reading stops after kMaxProblems problems; a line reports its first
//     bad field only.
#include "exchange/TransferReader.h"

#include "exchange/TransferFormat.h"

#include "data/records/layertypes/CTable_Deckschicht.h"
#include "data/records/layertypes/LayerTypeTables.h"
#include "data/tables/Schema.h"
#include "data/text/NumberText.h"
#include "data/text/TextTokens.h"

#include "platform/core/Codec1252.h"
#include "platform/core/Printf.h"
#include "platform/core/Utf8.h"

#include <cfloat>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <type_traits>

namespace korvalin::transfer {

namespace {

// Full() compares against this cap before each line, so a badly damaged file yields a short list
// instead of one entry per line.
constexpr size_t kMaxProblems = 20;
constexpr char kEndOfFile = '\x1A';
// Together the two prefixes recognise the marker of any section, so that inside an open section a
// foreign or misplaced marker is told from a record line.
constexpr std::string_view kAnyBegin = "[**BEGIN ";
constexpr std::string_view kAnyEnd = "[**END ";

// substr clamps the length to the text, so a text shorter than the prefix compares unequal and
// needs no check of its own.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Cuts spaces and tabs at both ends by narrowing the view, without a copy; a text of blanks only
// comes back empty, which the callers take as a field left out.
std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Returns one field more than there are semicolons: "a;;c" gives "a", "" and "c", and an empty
// line gives one empty field. The views point into the line, whose text must outlive them. Every
// semicolon counts as a separator, so texts must still be escaped here; ParseField unescapes them
// later.
std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t start = 0;
    for (;;) {
        size_t semicolon = line.find(';', start);
        if (semicolon == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, semicolon - start));
        start = semicolon + 1;
    }
}

// Counts as SplitFields splits, semicolons plus one, but builds no vector. The two must agree,
// because RecordLine tests this count before it splits.
size_t CountFields(std::string_view line)
{
    size_t count = 1;
    for (char c : line)
        count += c == ';';
    return count;
}

// A sign, digits and at most one "." or ",", with at least one digit.
bool IsPlainNumber(std::string_view text)
{
    // Only one sign is taken off, so "+-5" fails at its second sign in the loop.
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    // A text without a digit, such as "-" or ",", is no number. One separator may stand anywhere,
    // so ",5" and "5." pass, while "1.000,5" fails at its comma.
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if ((c == '.' || c == ',') && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// The whole part of a plain number, saturated far beyond every column's range.
int64_t WholePart(std::string_view text)
{
    bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    // The loop stops at the separator, so a fraction is cut off and not rounded: "12,9" gives 12,
    // "-3.7" gives -3 and ",5" gives 0.
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + (c - '0');
        // Stops before int64_t can overflow: at most 2^40 is ever multiplied by ten. The value
        // left is still larger than any 32-bit number, so FitsInteger rejects it for such a field.
        if (value > (int64_t(1) << 40))
            break;
    }
    return negative ? -value : value;
}

// Tests the range before the narrowing cast in ParseField, which would otherwise change the value
// silently: for a BYTE 255 passes, 256 and -1 do not.
template <typename T>
bool FitsInteger(int64_t value)
{
    if constexpr (std::is_same_v<T, BYTE>)
        return value >= 0 && value <= 255;
    else
        return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

// The size of a text column in characters.
int ColumnLimit(const char* table, const char* column)
{
    // Kept for the life of the process, so a table's declaration is searched once per column and
    // not for every field of every line.
    static std::map<std::string, int> limits;
    const std::string key = std::string(table) + "." + column;
    auto found = limits.find(key);
    if (found != limits.end())
        return found->second;
    // Stands when the table or the column is not declared; this fallback is cached like a found
    // size.
    int limit = 255;
    if (const DaoTableDecl* decl = FindTableDecl(table))
        for (const CDaoFieldInfo& field : decl->m_fields)
            if (field.m_strName == column)
                limit = int(field.m_lSize);
    limits.emplace(key, limit);
    return limit;
}

// Walks the lines once and gathers records and problems in m_result. Run moves that result out, so
// a Reader serves for one Run only.
class Reader {
public:
    explicit Reader(std::vector<CString> lines) : m_lines(std::move(lines)) {}

    TransferReadResult Run();

private:
    bool Full() const { return m_result.problems.size() >= kMaxProblems; }
    void Problem(int line, std::string text) { m_result.problems.push_back({line, CString(std::move(text))}); }
    void RecordLine(Section section, int line, std::string_view text);
    template <typename R>
    bool ParseFields(std::span<const FieldSpec<R>> specs, const std::vector<std::string_view>& fields, int line,
                     R& record);
    template <typename R>
    bool ParseField(const FieldSpec<R>& spec, std::string_view raw, int line, R& record);
    void FinishWorkItem(TransferWorkItem& item, const std::vector<std::string_view>& fields);

    std::vector<CString> m_lines;
    TransferReadResult m_result;
    // Set at the first record line of the project section, whether or not that line parses.
    bool m_projectRead = false;
};

// A small state machine: open is the index of the open section or -1, and a line is handled either
// as content of that section or as something between sections. An error in the markers ends the
// walk, since later lines could not be assigned to a section reliably. A bad record line or a
// stray line lets it go on and find further problems.
TransferReadResult Reader::Run()
{
    bool seen[SECTION_COUNT] = {};
    int open = -1;
    int openedAt = 0;
    for (size_t i = 0; i < m_lines.size() && !Full(); ++i) {
        const std::string_view text = m_lines[i].Str();
        const int line = int(i) + 1;
        if (open >= 0) {
            // The exact end marker must be tested first, because it also begins with the general
            // end prefix tested next.
            if (text == kSections[open].end) {
                open = -1;
            } else if (StartsWith(text, kAnyBegin) || StartsWith(text, kAnyEnd)) {
                Problem(line, Sprintf("Abschnitt %s aus Zeile %d ist nicht beendet", kSections[open].name, openedAt));
                // Without std::move the member would be copied, as only local objects are moved by
                // a plain return.
                return std::move(m_result);
            } else if (!text.empty()) {
                RecordLine(Section(open), line, text);
            }
            continue;
        }
        // Only index 0 may hold the version line; between later sections the same text is reported
        // as a stray line.
        if (text.empty() || (i == 0 && StartsWith(text, kVersionPrefix)))
            continue;
        int section = -1;
        // Matches by prefix, so text behind the begin marker is ignored; section stays -1 when no
        // marker fits.
        for (int s = 0; s < SECTION_COUNT && section < 0; ++s)
            if (StartsWith(text, kSections[s].begin))
                section = s;
        if (section < 0) {
            Problem(line, "Zeile außerhalb der Abschnitte");
            continue;
        }
        if (seen[section]) {
            Problem(line, Sprintf("Abschnitt %s kommt mehrfach vor", kSections[section].name));
            return std::move(m_result);
        }
        seen[section] = true;
        open = section;
        openedAt = line;
        if (section == SECTION_BAUMASSNAHME) {
            // Only looks ahead: the same line reaches RecordLine in the next pass. The project
            // line must follow its marker directly and have exactly the section's field count,
            // while RecordLine rejects only too many fields. An empty line here counts as one
            // field and becomes a problem.
            m_result.projectLine = i + 1 < m_lines.size() ? m_lines[i + 1] : CString();
            const size_t count = CountFields(m_result.projectLine.Str());
            if (count != size_t(kSections[SECTION_BAUMASSNAHME].fieldCount))
                Problem(line + 1, Sprintf("Die Baumaßnahme hat %d statt 20 Felder", int(count)));
        }
    }
    // A stop at the cap can also leave a section open, but then its end was just not reached, so
    // the message is left out.
    if (open >= 0 && !Full())
        Problem(int(m_lines.size()), Sprintf("Abschnitt %s aus Zeile %d ist nicht beendet", kSections[open].name,
                                             openedAt));
    // Also catches a file without any lines, which would otherwise come out as valid.
    if (!seen[SECTION_BAUMASSNAHME])
        Problem(0, "Keine Zeile beginnt mit \"[**BEGIN BAUMASSNAHME**]\"");
    return std::move(m_result);
}

void Reader::RecordLine(Section section, int line, std::string_view text)
{
    // Fewer fields are accepted, because ParseFields reads missing ones at the end as empty. With
    // 20 allowed, a line with 20 semicolons has 21 fields and is rejected.
    const int allowed = kSections[section].fieldCount;
    if (CountFields(text) > size_t(allowed)) {
        Problem(line, Sprintf("%d Felder, der Abschnitt %s hat %d", int(CountFields(text)), kSections[section].name,
                              allowed));
        return;
    }
    const std::vector<std::string_view> fields = SplitFields(text);
    TransferFile& file = m_result.file;
    switch (section) {
    case SECTION_BAUMASSNAHME:
        // Only the first line of the section is the project.
        if (!m_projectRead) {
            // Set before parsing, so that a project line with a bad field is not replaced by a
            // later line of the section.
            m_projectRead = true;
            ParseFields(ProjectFields(), fields, line, file.project);
        }
        break;
    case SECTION_BAULEISTUNGEN: {
        TransferWorkItem item;
        // FinishWorkItem builds on completely parsed values, so it runs only on success; an item
        // with a bad field is not stored.
        if (ParseFields(WorkItemFields(), fields, line, item)) {
            FinishWorkItem(item, fields);
            file.workItems.push_back(std::move(item));
        }
        break;
    }
    case SECTION_OBJEKTE: {
        CBLObjekt object;
        if (ParseFields(ObjectFields(), fields, line, object))
            file.objects.push_back(std::move(object));
        break;
    }
    case SECTION_ABRBEREICHE: {
        TransferArea area;
        if (ParseFields(AreaFields(), fields, line, area))
            file.areas.push_back(std::move(area));
        break;
    }
    case SECTION_MESSPUNKTE: {
        CMesspunkt point;
        if (ParseFields(PointFields(), fields, line, point))
            file.points.push_back(std::move(point));
        break;
    }
    case SECTION_AUFMASSBLAETTER: {
        TransferSheet sheet;
        if (ParseFields(SheetFields(), fields, line, sheet)) {
            // Evaluated here because the sheet is moved away right after.
            sheet.hasDevice = !sheet.device.Geraetetyp.IsEmpty() || !sheet.device.Geraetename.IsEmpty() ||
                              !sheet.device.Lastcalib.IsEmpty();
            file.sheets.push_back(std::move(sheet));
        }
        break;
    }
    case SECTION_MESSUNGEN: {
        CMessung measurement;
        if (ParseFields(MeasurementFields(), fields, line, measurement))
            file.measurements.push_back(std::move(measurement));
        break;
    }
    // Run passes only indexes below SECTION_COUNT; the case completes the list of enumerators.
    case SECTION_COUNT: break;
    }
}

template <typename R>
bool Reader::ParseFields(std::span<const FieldSpec<R>> specs, const std::vector<std::string_view>& fields, int line,
                         R& record)
{
    // Goes by the table and not by the line, so a field without an entry is ignored. A failure
    // leaves the record partly filled.
    for (const FieldSpec<R>& spec : specs) {
        const std::string_view raw = size_t(spec.pos) < fields.size() ? fields[size_t(spec.pos)] : std::string_view();
        if (!ParseField(spec, raw, line, record))
            return false;
    }
    return true;
}

template <typename R>
bool Reader::ParseField(const FieldSpec<R>& spec, std::string_view raw, int line, R& record)
{
    const FieldRef ref = spec.field(record);
    if (spec.read == ReadAs::Text) {
        CString text{raw};
        // Unescaped before the length is measured, because the limit applies to the text itself.
        // Blanks at the ends of a text are kept, unlike those around numbers.
        UnescapeTokens(text);
        if (spec.table) {
            const int limit = ColumnLimit(spec.table, spec.column);
            // Counts characters and not bytes: "Straße" has 6 characters but 7 bytes in UTF-8.
            if (int(utf8::CountCodePoints(text.Str())) > limit) {
                Problem(line, Sprintf("Feld %d: Text länger als %d Zeichen", spec.pos, limit));
                return false;
            }
        }
        *std::get<CString*>(ref) = std::move(text);
        return true;
    }
    const std::string_view trimmed = TrimBlanks(raw);
    if (trimmed.empty()) {
        // Keep leaves the value the record already has; the other kinds turn an empty number into
        // 0 below.
        if (spec.read == ReadAs::Keep)
            return true;
        std::visit(
            [](auto* p) {
                if constexpr (!std::is_same_v<decltype(p), CString*>)
                    *p = 0;
            },
            ref);
        return true;
    }
    if (!IsPlainNumber(trimmed)) {
        Problem(line, Sprintf("Feld %d: \"%s\" ist keine Zahl", spec.pos, std::string(trimmed.substr(0, 40))));
        return false;
    }
    // The type behind the variant decides the range, and a value that does not fit leaves the
    // field unchanged.
    bool fits = true;
    std::visit(
        [&](auto* p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if constexpr (std::is_same_v<T, CString>) {
            } else if constexpr (std::is_same_v<T, float>) {
                const double value = StrToDouble(std::string(trimmed).c_str());
                // Tested while still a double, because converting a value beyond the float range
                // is undefined.
                fits = value <= FLT_MAX && value >= -FLT_MAX;
                if (fits)
                    *p = float(value);
            } else {
                const int64_t value = WholePart(trimmed);
                fits = FitsInteger<T>(value);
                // A Bool stores 1 for any whole part except 0: "2" becomes 1, but "0.5" becomes 0
                // because its fraction is cut.
                if (fits)
                    *p = spec.read == ReadAs::Bool ? T(value != 0) : T(value);
            }
        },
        ref);
    if (!fits) {
        Problem(line, Sprintf("Feld %d: %s ist zu groß für das Feld", spec.pos, std::string(trimmed.substr(0, 40))));
        return false;
    }
    return true;
}

// Compares the exact name row by row; a name without a row gives 0, and no problem is reported for
// it.
SHORT FindLayerId(const LayerTypeRow* rows, int count, const CString& name)
{
    for (int i = 0; i < count; ++i)
        if (name == rows[i].name)
            return rows[i].id;
    return 0;
}

// Adds what the field table does not fill: the item's id in abzug and the layer ids found from the
// names. It must run after ParseFields, whose values it reads and moves.
void Reader::FinishWorkItem(TransferWorkItem& item, const std::vector<std::string_view>& fields)
{
    CBauleistung& work = item.work;
    CAbzugsberechnung& abzug = item.abzug;
    abzug.Bauleistung_ID = work.Bauleistung_ID;
    work.Deckschicht_ID = CTable_Deckschicht::FindIdByName(item.deckschicht);
    work.Binderschicht_ID = FindLayerId(kBinderschichtRows, kBinderschichtRowCount, item.binderschicht);
    work.Tragschicht_ID = FindLayerId(kTragschichtRows, kTragschichtRowCount, item.tragschicht);
    work.Tragschicht2_ID = FindLayerId(kTragschichtRows, kTragschichtRowCount, item.tragschicht2);
    work.SetFundationTypCode(item.fundschicht);
    // The raw field is asked, because after parsing an absent number can no longer be told from a
    // written 0.
    const bool older = size_t(kWorkItemAEP_TS2) >= fields.size() || TrimBlanks(fields[kWorkItemAEP_TS2]).empty();
    if (!older)
        return;
    // A file without the second base course: its base course is base course 2.
    work.Tragschicht2_ID = work.Tragschicht_ID;
    // Each value is copied to its second place before the first is cleared; the other order would
    // lose it. A Soll_Tragschicht of 14 becomes Soll_Tragschicht2 14 and Soll_Tragschicht 0.
    work.Tragschicht_ID = 0;
    item.tragschicht2 = item.tragschicht;
    item.tragschicht.Empty();
    work.Soll_Tragschicht2 = work.Soll_Tragschicht;
    work.Soll_Tragschicht = 0;
    work.AD_Tragschicht2 = work.AD_Tragschicht;
    work.AD_Tragschicht = 0;
    abzug.AEP_TS2 = abzug.AEP_TS;
    abzug.AEP_TS = 0;
    abzug.Flaeche_TS2 = abzug.Flaeche_TS;
    abzug.Flaeche_TS = 0;
    abzug.Teilflaeche_TS2 = abzug.Teilflaeche_TS;
    abzug.Teilflaeche_TS = 0;
    abzug.Mittel[ABR_TS2] = abzug.Mittel[ABR_TS];
    abzug.Einzel[ABR_TS2] = abzug.Einzel[ABR_TS];
}

} // namespace

std::vector<CString> DecodeTransferLines(std::string_view bytes)
{
    // Searched in the raw bytes, so nothing behind the end mark takes part in choosing the
    // encoding.
    const size_t eof = bytes.find(kEndOfFile);
    if (eof != std::string_view::npos)
        bytes = bytes.substr(0, eof);
    const std::string text = AfxDecodeExternalText(bytes);
    std::vector<CString> lines;
    size_t start = 0;
    // A LF at the very end starts no further line: "a\r\nb\r\n" gives "a" and "b". A last line
    // without LF runs to the end of the text and keeps a CR there.
    while (start < text.size()) {
        size_t lf = text.find('\n', start);
        size_t stop = lf == std::string::npos ? text.size() : lf;
        // The test stop > start keeps the look back inside the line; for a LF at index 0 it would
        // reach before the text.
        if (lf != std::string::npos && stop > start && text[stop - 1] == '\r')
            --stop;
        lines.emplace_back(std::string_view(text).substr(start, stop - start));
        start = lf == std::string::npos ? text.size() : lf + 1;
    }
    // This also makes the line count equal the number of the last line with content, which Run
    // reports for a section never closed.
    while (!lines.empty() && lines.back().IsEmpty())
        lines.pop_back();
    return lines;
}

TransferReadResult ReadTransferFile(std::string_view bytes)
{
    Reader reader(DecodeTransferLines(bytes));
    return reader.Run();
}

} // namespace korvalin::transfer
