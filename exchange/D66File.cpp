// The levelling-file reader and the grouping of its elements.
#include "exchange/D66File.h"

#include "platform/core/CFile.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Sixteen fields need seventeen entries: the last one, 110, is only the end of field 15. A field
// runs from its start up to the next, so field 2 covers the bytes 9 to 17.
constexpr size_t kColumnStarts[] = {0, 7, 9, 18, 20, 28, 35, 43, 50, 58, 65, 73, 80, 88, 95, 103, 110};

bool BlanksOnly(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

} // namespace

NivCodes& GetNivCodes()
{
    static NivCodes codes;
    return codes;
}

int SplitD66Fields(std::string_view line, std::string_view fields[D66_MAX_FIELDS])
{
    int count = 0;
    while (count < D66_MAX_FIELDS) {
        const size_t start = kColumnStarts[count];
        if (start > line.size())
            break;
        // A line may end inside a field: with 22 bytes, the last two not blank, field 4 starts at
        // 20 and is cut to two bytes, then the loop stops.
        const size_t end = std::min(kColumnStarts[count + 1], line.size());
        fields[count] = line.substr(start, end - start);
        ++count;
        if (end >= line.size() || BlanksOnly(line.substr(end)))
            break;
    }
    return count;
}

// Unsigned arithmetic gives the wrap a defined result. "1.25-" reads as -125, and a field without
// digits reads as 0.
int ParseD66Int(std::string_view field)
{
    uint32_t value = 0;
    bool negative = false;
    for (char c : field) {
        if (c >= '0' && c <= '9')
            value = value * 10u + uint32_t(c - '0');
        else if (c == '-')
            negative = true;
    }
    if (negative)
        value = 0u - value;
    return int32_t(value);
}

bool CompareD66Elements(const d66Element& a, const d66Element& b)
{
    if (a.station != b.station)
        return a.station < b.station;
    if (a.position != b.position)
        return a.position < b.position;
    return a.code > b.code;
}

// Resets what Group derives along with the elements; m_Codes stays, so the list goes on filtering
// by the same codes.
void d66Liste::Clear()
{
    RemoveAll();
    for (d66Position& p : m_Positions)
        p = d66Position();
    for (auto& row : m_Statistik)
        for (int& cell : row)
            cell = 0;
    m_nStart = m_nEnd = 0;
    m_nPositions = 0;
}

bool d66Liste::IsImportCode(int code) const
{
    return std::find(std::begin(m_Codes.code), std::end(m_Codes.code), code) != std::end(m_Codes.code);
}

void d66Liste::ReadBytes(std::string_view bytes)
{
    // Text mode: a 0x1A byte ends the file, a CR before a LF goes.
    bytes = bytes.substr(0, bytes.find('\x1a'));
    while (!bytes.empty()) {
        const size_t newline = bytes.find('\n');
        std::string_view line = bytes.substr(0, newline);
        bytes.remove_prefix(newline == std::string_view::npos ? bytes.size() : newline + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string_view fields[D66_MAX_FIELDS];
        const int count = SplitD66Fields(line, fields);
        // Fields 4 and 5 hold the first lateral and height pair, so a line with fewer than six
        // fields carries no element.
        if (count < 6 || ParseD66Int(fields[0]) != 66)
            continue;
        const int code = ParseD66Int(fields[1]);
        if (!IsImportCode(code))
            continue;
        const int station = ParseD66Int(fields[2]);
        for (int k = 1; k <= 6; ++k) {
            // Pair k sits in fields 2k+2 and 2k+3: 4 and 5 for k = 1, 14 and 15 for k = 6, the
            // last that SplitD66Fields can deliver.
            const int lateralField = 2 * k + 2;
            if (count <= lateralField + 1)
                break;
            d66Element e;
            e.station = station;
            e.position = k;
            e.code = code;
            e.lateral = ParseD66Int(fields[lateralField]);
            e.height = ParseD66Int(fields[lateralField + 1]);
            // A later pair without a lateral value is passed over, but those after it are still
            // read and keep their own k as position.
            if (k > 1 && e.lateral == D66_NONE)
                continue;
            Add(e);
        }
    }
}

bool d66Liste::ReadFile(const char* path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return false;
    std::string bytes;
    try {
        char chunk[64 * 1024];
        for (UINT n; (n = file.Read(chunk, sizeof chunk)) > 0;)
            bytes.append(chunk, n);
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return false;
    }
    // Parsing starts only after the whole file is in memory, so a read error midway adds no
    // elements. Elements are appended, which lets several files share one list before Group runs.
    ReadBytes(bytes);
    return true;
}

// CountPosition adds to m_Positions as they stand and only Clear resets them, so a fresh grouping
// starts with Clear and the reads. The statistics are zeroed here and need the final order of the
// positions.
void d66Liste::Group()
{
    d66Element* data = GetData();
    std::stable_sort(data, data + GetSize(), CompareD66Elements);
    if (GetSize() > 0) {
        m_nStart = data[0].station;
        m_nEnd = data[0].station;
        for (INT_PTR i = 0; i < GetSize(); ++i) {
            m_nStart = std::min(m_nStart, data[i].station);
            m_nEnd = std::max(m_nEnd, data[i].station);
        }
    }
    for (INT_PTR i = 0; i < GetSize(); ++i)
        CountPosition(data[i]);
    m_nPositions = 0;
    while (m_nPositions < 6 && m_Positions[m_nPositions].IsUsed())
        ++m_nPositions;
    // Whole entries are swapped so that count and number stay with their lateral key; afterwards
    // index 0 has the smallest key.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < m_nPositions; ++i)
            if (m_Positions[i].key > m_Positions[i + 1].key) {
                std::swap(m_Positions[i], m_Positions[i + 1]);
                swapped = true;
            }
    }
    for (auto& row : m_Statistik)
        for (int& cell : row)
            cell = 0;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        const d66Element& e = data[i];
        bool counted = false;
        // The first level and position that fit take the element, so a code entered for two levels
        // is not counted twice.
        for (int level = 0; level < 8 && !counted; ++level)
            for (int pos = 0; pos < 6 && !counted; ++pos)
                if (m_Codes.code[level] == e.code && m_Positions[pos].Matches(e)) {
                    ++m_Statistik[level][pos];
                    counted = true;
                }
    }
}

// A known position, matched by lateral value or number, is tried before a new one is opened. After
// lateral 350 at position 1, an element with 360 at position 1 raises the same count and the key
// stays 350.
void d66Liste::CountPosition(const d66Element& e)
{
    for (d66Position& p : m_Positions) {
        if (p.IsUsed() && p.Matches(e)) {
            ++p.count;
            return;
        }
    }
    for (d66Position& p : m_Positions) {
        if (!p.IsUsed()) {
            p.key = e.lateral;
            p.number = e.position;
            p.count = 1;
            return;
        }
    }
}

// The index refers to the order that Group leaves behind; on a cleared list the result is -1.
int d66Liste::FindPosition(const d66Element& e) const
{
    for (int i = 0; i < m_nPositions; ++i)
        if (m_Positions[i].IsUsed() && m_Positions[i].Matches(e))
            return i;
    return -1;
}

CString D66SchemeText(int positions)
{
    switch (positions) {
    case 2: return "li ; re";
    case 3: return "li ; mi ; re";
    case 4: return "li ; mi1 ; mi2 ; re";
    case 5: return "li ; mi1 ; mi2 ; mi3 ; re";
    case 6: return "li ; mi1 ; mi2 ; mi3 ; mi4; re";
    default: return "";
    }
}
