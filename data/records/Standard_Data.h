// The one row of table Standard: the defaults for new work items and sheets
// and the program-wide options. Everything is 0 in a new record; equality
// compares every column.
#pragma once

#include "data/records/BaulosDaten.h"
#include "data/records/FieldList.h"
#include "data/records/StandardFields.h"
#include "data/records/WorkItemFlags.h"

struct Standard_Data {
    KV_RECORD_BODY(Standard_Data, KV_STANDARD_FIELDS)

    bool TestFlags(LONG mask) const { return korvalin::TestFlagBits(Flags, mask); }
    void SetFlagBits(LONG mask, bool on) { korvalin::SetFlagBits(Flags, mask, on); }
    bool IsZweistufigerAufbau() const { return TestFlags(FLAG_ZWEISTUFIGER_AUFBAU); }
    void SetZweistufigerAufbau(bool on) { SetFlagBits(FLAG_ZWEISTUFIGER_AUFBAU, on); }
    bool IsBk32() const { return TestFlags(FLAG_BK32); }
    void SetBk32(bool on) { SetFlagBits(FLAG_BK32, on); }
};

static_assert(Standard_Data::kColumnCount == 34);
