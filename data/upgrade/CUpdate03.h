// Upgrade step to schema version 1.5: the tables of measuring methods and
// places, and the columns that choose them.
#pragma once

#include "data/upgrade/CDbUpdate.h"

class CUpdate03 : public CDbUpdate {
public:
    explicit CUpdate03(CDaoDatabase* database) : CDbUpdate(database) {}
    ~CUpdate03() override = default;

    bool CreateTableMessmethode();
    bool CreateTableOrt();
    // Tries every column and reports the refused ones in one message.
    bool AddFields();
    // "elektromagnetisch" for every work item, one default place, and the
    // new defaults columns reset.
    bool Update15(bool withStructure);

    // The place the 1.5 data step adds.
    static constexpr const char* kDefaultOrt = "Musterstadt";

private:
    SHORT m_nMessmethodeID = 0;
};
