// The layout of a transfer file, described once: the seven sections with
// their marker lines and field counts, and per section a table of its fields
// (position, how the writer writes it, how the reader reads it, the record
// member it carries, and for texts the column that bounds their length).
// TransferWriter and TransferReader derive everything from these tables.
#pragma once

#include "exchange/TransferRecords.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <span>
#include <variant>

namespace korvalin::transfer {

inline constexpr const char kVersionLine[] = "[Version: Korvalin 2.6.47]";
inline constexpr const char kVersionPrefix[] = "[Version:";

enum Section : int {
    SECTION_BAUMASSNAHME,
    SECTION_BAULEISTUNGEN,
    SECTION_OBJEKTE,
    SECTION_ABRBEREICHE,
    SECTION_MESSPUNKTE,
    SECTION_AUFMASSBLAETTER,
    SECTION_MESSUNGEN,
    SECTION_COUNT,
};

struct SectionFormat {
    const char* name;
    const char* begin;
    const char* end;
    int fieldCount;
};

// In the order the writer writes them.
inline constexpr SectionFormat kSections[SECTION_COUNT] = {
    {"BAUMASSNAHME", "[**BEGIN BAUMASSNAHME**]", "[**END BAUMASSNAHME**]", 20},
    {"BAULEISTUNGEN", "[**BEGIN BAULEISTUNGEN**]", "[**END BAULEISTUNGEN**]", 196},
    {"OBJEKTE", "[**BEGIN OBJEKTE**]", "[**END OBJEKTE**]", 17},
    {"ABRBEREICHE", "[**BEGIN ABRBEREICHE**]", "[**END ABRBEREICHE**]", 24},
    {"MESSPUNKTE", "[**BEGIN MESSPUNKTE**]", "[**END MESSPUNKTE**]", 20},
    {"AUFMASSBLAETTER", "[**BEGIN AUFMASSBLAETTER**]", "[**END AUFMASSBLAETTER**]", 31},
    {"MESSUNGEN", "[**BEGIN MESSUNGEN**]", "[**END MESSUNGEN**]", 16},
};

// How a field is written: "%d"; "%.1f", "%.2f", "%.3f"; "%.6f" without
// trailing zeros and point; "%.1f" when above 0 (and, with a layer, only
// when the work item has that layer), else empty; the text with its tokens
// escaped; always empty.
enum class Written { Int, Dec1, Dec2, Dec3, Dec6, Tenth, Text, Empty };
// How a field is read: a decimal integer (empty gives 0); as Int, any value
// but 0 giving 1; a decimal number
// ("." or ",", empty gives 0); trimmed, and only a non-empty field replaces
// the record's value; the text unescaped, untrimmed.
enum class ReadAs { Int, Bool, Dec, Keep, Text };

// LONG and BOOL are both 32-bit ints.
using FieldRef = std::variant<CString*, float*, LONG*, SHORT*, BYTE*>;

template <typename R>
struct FieldSpec {
    int pos;
    Written written;
    ReadAs read;
    FieldRef (*field)(R&);
    // Tenth only: the layer type id that must be set for a value to be written.
    SHORT (*layer)(const R&) = nullptr;
    // Texts stored in a column: its table and column, which bound the length.
    const char* table = nullptr;
    const char* column = nullptr;
};

std::span<const FieldSpec<TransferProject>> ProjectFields();
std::span<const FieldSpec<TransferWorkItem>> WorkItemFields();
std::span<const FieldSpec<CBLObjekt>> ObjectFields();
std::span<const FieldSpec<TransferArea>> AreaFields();
std::span<const FieldSpec<CMesspunkt>> PointFields();
std::span<const FieldSpec<TransferSheet>> SheetFields();
std::span<const FieldSpec<CMessung>> MeasurementFields();

// Work-item fields the reader looks at beyond the table.
inline constexpr int kWorkItemAEP_TS2 = 168;
// Sheet fields of the device texts that decide whether the sheet names a device.
inline constexpr int kSheetDeviceFirst = 18;
inline constexpr int kSheetDeviceLast = 20;

} // namespace korvalin::transfer
