// Upgrade step to schema version 1.2: the stations of the billing areas.
#pragma once

#include "data/upgrade/CDbUpdate.h"

class CUpdate01 : public CDbUpdate {
public:
    explicit CUpdate01(CDaoDatabase* database) : CDbUpdate(database) {}
    ~CUpdate01() override = default;

    // Station_Anfang and Station_Ende of Abrechnungsbereich.
    bool AddFields();
    // Each billing area gets the stations of its first and last measuring
    // point; a point not found gives 0.
    bool Update12(bool withStructure);
};
