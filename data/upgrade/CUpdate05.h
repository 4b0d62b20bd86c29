// Upgrade step to schema version 1.7: ZTV Asphalt rule sets learn their ZTV T
// rule set, and the two rule sets of StB 07 come in.
#pragma once

#include "data/upgrade/CDbUpdate.h"

namespace korvalin {
class IRuleSetGateway;
}

class CUpdate05 : public CDbUpdate {
public:
    explicit CUpdate05(CDaoDatabase* database) : CDbUpdate(database) {}
    ~CUpdate05() override = default;

    // ZTV_Asphalt.def_ZTVT_ID.
    bool AddFields();
    // The ZTV T rule sets of StB 95 through the gateway, and "ZTV Asphalt -
    // StB 07" and "ZTV Asphalt - StB 07 (Asphaltoberbau)" linked to them.
    bool Update17(korvalin::IRuleSetGateway& gateway);

private:
    // The 1.7 rule set of that name with the next id; a DAO error is shown.
    bool AddZtva17(const char* vorschrift, int ztvtId);
};
