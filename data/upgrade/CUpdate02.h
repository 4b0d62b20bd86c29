// Upgrade step to schema version 1.4: the built-in flag of the TP D rules
// and the ZTV T rule set of the asphalt superstructure.
#pragma once

#include "data/upgrade/CDbUpdate.h"

class CUpdate02 : public CDbUpdate {
public:
    explicit CUpdate02(CDaoDatabase* database) : CDbUpdate(database) {}
    ~CUpdate02() override = default;

    // TPD.eigene_Def.
    bool AddFields();
    // The ZTV T rule set, then every TP D rule but "TPD - StB 89" marked as the user's own.
    bool Update14(bool withStructure);
    // "ZTVT - StB 95 (Asphaltoberbau)" with the next id; a DAO error is shown.
    bool AddZtvtAsphaltoberbau();
};
