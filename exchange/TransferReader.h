// Reads a transfer file from its bytes: the records with the texts of their
// master data, and the problems (line, German text) that make the file
// unfit for an import. No database: the texts are resolved to ids only when
// an import stores the records, and only a file without problems may be
// imported, so that a damaged file never imports in part.
//
// Text as the legacy text mode read it: a 0x1A byte ends the file, UTF-8
// when the whole file is valid UTF-8 (a byte-order mark dropped), else
// Windows-1252; a CR before a LF is dropped; empty lines at the end go.
#pragma once

#include "exchange/TransferRecords.h"

#include "platform/core/CString.h"

#include <string_view>
#include <vector>

namespace korvalin::transfer {

struct TransferProblem {
    // 1-based; 0 for the file as a whole.
    int line = 0;
    CString text;
};

struct TransferReadResult {
    TransferFile file;
    // The line after the project's begin line, as the preview shows it.
    CString projectLine;
    std::vector<TransferProblem> problems;

    bool IsValid() const { return problems.empty(); }
};

std::vector<CString> DecodeTransferLines(std::string_view bytes);
TransferReadResult ReadTransferFile(std::string_view bytes);

} // namespace korvalin::transfer
