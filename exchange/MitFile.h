// Reads a thickness-gauge file (*.mit) from its bytes: the header rule
// (line 1 is data when it has 9 fields, else line 2 must have them), the
// points of every data line in file order, the places in order of first
// appearance and the preview text. No windows, no database.
#pragma once

#include "data/records/containers/CArrayMITPkt.h"

#include "platform/core/CString.h"

#include <string_view>
#include <vector>

namespace korvalin::mit {

inline constexpr const char kWrongFormatPreview[] =
    "F A L S C H E S   F O R M A T ! ! !\r\nDer ausgewählte Dateiname gehört zu\r\nkeiner MIT-Datendatei\r\n"
    "keinen Header in Zeile 1 mit 9 Spalten oder\r\nkeine Daten in Zeile 2 gefunden!";

struct MitReadResult {
    // The header rule holds; nothing else is filled when it does not.
    bool valid = false;
    CString firstDataLine;
    CArrayMITPkt points;
    std::vector<CString> places;
    // Every data line read, tabs removed, each followed by "\r\n".
    CString preview;
};

// Number of ";" plus one.
int CountMitFields(const CString& line);
// One data line (tabs already removed) as a point; selected flag and mask 0.
CMITPunkt ParseMitLine(const CString& line);
MitReadResult ReadMitFile(std::string_view bytes);
// Selects the points of the place (every point for an empty place) and
// returns their preview lines.
CString FilterByOrt(CArrayMITPkt& points, const CString& place);

} // namespace korvalin::mit
