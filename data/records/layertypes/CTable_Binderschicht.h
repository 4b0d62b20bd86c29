// The built-in binder-course types: walker and lookups by id.
#pragma once

#include "data/records/layertypes/CTableBase.h"
#include "data/records/layertypes/LayerTypeTables.h"

#include "platform/core/CString.h"

class CTable_Binderschicht final : public CTableBase {
public:
    CTable_Binderschicht() : CTableBase(korvalin::kBinderschichtRowCount) {}
    bool Load(int index) override;

    // The current row's name; refers to the constant row text.
    const char* m_Name = "";

    static const LayerTypeRow* FindRow(int id);
    static const char* GetName(int id);
    // Grain size in mm; 0 for an unknown id.
    static int GetKorn(int id);
    // The marker of "AC 16 AuB".
    static bool IsFlagged(SHORT id);
};
