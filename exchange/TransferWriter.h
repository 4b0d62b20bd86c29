// Writes the content of a transfer file as its lines, from the field tables
// of TransferFormat.h: no database. Every text field is written with its
// tokens escaped, so that no text can add a field or a line.
#pragma once

#include "exchange/TransferRecords.h"

#include "platform/core/CString.h"

#include <string>
#include <vector>

namespace korvalin::transfer {

CString FormatProjectLine(const TransferProject& project);
CString FormatWorkItemLine(const TransferWorkItem& item);
CString FormatObjectLine(const CBLObjekt& object);
CString FormatAreaLine(const TransferArea& area);
CString FormatPointLine(const CMesspunkt& point);
CString FormatSheetLine(const TransferSheet& sheet);
CString FormatMeasurementLine(const CMessung& measurement);

// The version line, then the seven sections in order, each with its marker
// lines also when it has no records.
std::vector<CString> FormatTransferFile(const TransferFile& file);
// The lines as the file's bytes: Windows-1252, each line ended by CR LF.
std::string EncodeTransferLines(const std::vector<CString>& lines);

} // namespace korvalin::transfer
