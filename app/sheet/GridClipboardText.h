// The text of copied grid rows on the clipboard: a header line, then one
// line per row, each line the tab-joined texts of the columns from 1 on and
// ended by a line feed. Pasted text may come from anywhere, so reading it is
// a plain function over the text alone.
#pragma once

#include "platform/core/CString.h"

#include <vector>

// The rows a paste inserts: the text is split at line feeds (the rest after
// the last one, when not empty, is a last line), a trailing carriage return
// is cut from each line, and lines are taken while each has at least
// `fields` tab-separated fields; the first line is the header and is not
// returned. An incomplete or empty line ends the rows.
std::vector<CString> SplitPastedRows(const CString& text, int fields);

// The number of tab-separated fields of a line (tabs + 1).
int CountTabFields(const CString& line);
