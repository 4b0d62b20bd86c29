// The rows of table Objekt for one work item, as the object list loads and
// saves them. The database gateway implements it over its recordset with the
// filter "Bauleistung_ID = %d"; database exceptions pass to the caller.
#pragma once

#include "platform/core/Types.h"

#include <functional>

struct CBLObjekt;

class IObjektRows {
public:
    // Calls row once per stored row of the work item, in the order read.
    virtual void ForEachRow(LONG bauleistungId, const std::function<void(const CBLObjekt&)>& row) = 0;
    // Deletes every row of the work item, one by one.
    virtual void DeleteRows(LONG bauleistungId) = 0;
    // Adds a row with Bauleistung_ID, LfdNr, Name, Station_Anfang,
    // Station_Ende, LZA and Messwerte_erfassen of the object.
    virtual void AddRow(const CBLObjekt& object) = 0;

protected:
    ~IObjektRows() = default;
};
