// The built-in surface-course types: walker and lookups by id and by name.
// Categories in use: 12, 13 (porous asphalt), 15, 16, 17, 18, 19; 0 for the
// others. Category 14 is tested together with 13 but carried by no row.
#pragma once

#include "data/records/layertypes/CTableBase.h"
#include "data/records/layertypes/LayerTypeTables.h"

#include "platform/core/CString.h"

class CTable_Deckschicht final : public CTableBase {
public:
    CTable_Deckschicht() : CTableBase(korvalin::kDeckschichtRowCount) {}
    bool Load(int index) override;

    // A copy of the current row's name.
    CString m_Name;

    static const LayerTypeRow* FindRow(int id);
    static const char* GetName(int id);
    // Category and grain size (mm); 0 for an unknown id.
    static int GetKategorie(int id);
    static int GetKorn(int id);
    static bool IsKategorie13or14(SHORT id);
    static bool IsKategorie17(SHORT id);
    static bool IsKategorie18or19(SHORT id);
    // Id of the first row, in table order, whose name equals the text
    // byte by byte; 0 when none.
    static SHORT FindIdByName(const char* name);
};
