// The measuring points of one work item by running number, for joining
// them with the measurements of its sheets without a Seek per measurement:
// the first lookup reads all of them in one ordered pass, and a lookup
// gives the row that a Seek on the work item's key finds.
//
// Running number 0 (which a Null number reads as too) and a pass that
// could not read a row or met a number twice or out of order are looked up
// through the store one key at a time instead, so that such a file gives
// the rows and the error messages it gave before.
#pragma once

#include "data/records/CMesspunkt.h"

#include "platform/core/Types.h"

#include <cstddef>
#include <vector>

class IMesspunktStore;

class MesspunktIndex {
public:
    MesspunktIndex(IMesspunktStore* db, LONG bauleistungId);

    // As IMesspunktStore::ReadMesspunktData for this work item: the row and
    // true when the work item has a point with exactly this number; row is
    // left alone otherwise. Fastest when called in rising order.
    bool Read(float lfdNr, Messpunkt_Data& row);

private:
    enum class Source { NotRead, Index, Store };
    void ReadAll();

    IMesspunktStore* m_pDb;
    LONG m_BL_ID;
    Source m_source = Source::NotRead;
    std::vector<float> m_numbers; // strictly rising, none 0
    std::vector<Messpunkt_Data> m_rows;
    size_t m_next = 0; // after the last row found
};
