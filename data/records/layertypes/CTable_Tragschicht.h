// The built-in base-course types (both base courses): walker and lookups by
// id. The walk visits ids 0 to 19 in id order. Kind: 1 no base course (id 0),
// 2 asphalt base course, 3 combined base and surface course.
#pragma once

#include "data/records/layertypes/CTableBase.h"
#include "data/records/layertypes/LayerTypeTables.h"

#include "platform/core/CString.h"

class CTable_Tragschicht final : public CTableBase {
public:
    CTable_Tragschicht() : CTableBase(korvalin::kTragschichtRowCount) {}
    // Loads the row whose id equals index.
    bool Load(int index) override;
    // Not "ATS", "TDS" or "AC 16 T D" (ids 1, 2, 8).
    bool IsRegular() const { return m_ID != 1 && m_ID != 2 && m_ID != 8; }

    // A copy of the current row's name.
    CString m_Name;

    static const LayerTypeRow* FindRow(int id);
    static const char* GetName(int id);
    // Kind; 0 for an unknown id.
    static int GetTyp(int id);
    // Exempt from the minimum-thickness check (flags value 8).
    static bool GetAttr(int id);
};
