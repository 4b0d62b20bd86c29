// The levelling import as the selection view starts it: dialog 210 with the
// program-wide level codes, then the new sheet of the work item.
#pragma once

#include "platform/core/Types.h"

class CDb;
class CWnd;

void ImportNivellement(CDb& db, LONG bauleistungId, CWnd* parent = nullptr);
