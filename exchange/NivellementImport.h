// Stores a grouped levelling list as a new sheet of a work item: the sheet
// takes its number among the sheets by its station range, the running
// numbers of its measurements are reserved, and the measurements of the walk
// are written; all in one transaction, so a failure keeps nothing (the
// renumbering of the later sheets included).
#pragma once

#include "exchange/D66File.h"

#include "platform/core/Types.h"

class CDb;

enum class NivImportResult { Stored, Overlap, OutsideRange, Failed };

// fileTime: seconds of the last chosen file's modification, 0 when unknown.
// Shows its own warnings; the gateway shows its errors.
NivImportResult StoreNivellement(CDb& db, LONG bauleistungId, const d66Liste& list, LONG fileTime);
