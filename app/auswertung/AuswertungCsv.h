// The text export of an evaluation: the three header lines and one line per
// row of the current range, as fields joined by a separator (";" for the
// file, a tab for the clipboard). Numbers carry decimal commas; text fields
// that would split a line or start a formula in a spreadsheet are quoted or
// get a leading apostrophe.
#pragma once

#include "platform/core/CString.h"

#include <vector>

class CAuswertung;
class CBauleistung;

namespace korvalin {

// One field of a row line: numeric fields get decimal commas, text fields
// the spreadsheet guards.
struct CsvField {
    CString text;
    bool numeric;
};

// Title line 1, title line 2 and the number line, joined by "\n"; sep
// replaces the ";" of the titles.
CString CsvHeader(const CAuswertung& auswertung, const CBauleistung& bauleistung, char sep);
// The fields of evaluation row r.
std::vector<CsvField> CsvRowFields(const CAuswertung& auswertung, int r);
// The fields joined by sep, each in its exported form. lineBreak replaces a
// line break inside a quoted text ("\n" for the file, whose writer makes
// CR LF of it).
CString CsvLine(const std::vector<CsvField>& fields, char sep, const char* lineBreak);
// A text field as it goes out: apostrophe before "=", "+", "-", "@";
// quotes (doubled inside) around a text with sep, a quote or a line break.
CString CsvTextField(const CString& text, char sep, const char* lineBreak);

} // namespace korvalin
