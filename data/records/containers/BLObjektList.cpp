// Sorting, searching, loading and saving the objects of a work item.
#include "data/records/containers/BLObjektList.h"

#include "data/records/CAufmassblatt.h"
#include "data/gateway/IObjektRows.h"

#include <utility>

IMPLEMENT_DYNAMIC(BLObjektList, CObject)

void BLObjektList::AddSorted(const CBLObjekt& object)
{
    Add(object);
    SortByStation();
}

void BLObjektList::SortByStation()
{
    // Bubble sort: only a strictly greater start swaps, so equal starts keep their order.
    CBLObjekt* items = GetData();
    const INT_PTR count = GetSize();
    for (INT_PTR i = 1; i < count; ++i)
        for (INT_PTR c = count - 1; c >= i; --c)
            if (items[c - 1].Station_Anfang > items[c].Station_Anfang)
                std::swap(items[c - 1], items[c]);
    Renumber();
}

void BLObjektList::Renumber()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        ElementAt(i).LfdNr = SHORT(i + 1);
}

bool BLObjektList::FindNextInRange(float x, const CAufmassblatt& sheet, int& position,
                                   CBLObjekt& out) const
{
    for (INT_PTR i = position + 1; i < GetSize(); ++i) {
        const CBLObjekt& object = GetAt(i);
        if (object.Station_Anfang >= sheet.Station_Anfang &&
            object.Station_Anfang <= sheet.Station_Ende && object.Station_Anfang <= x) {
            out = object;
            position = int(i);
            return true;
        }
    }
    return false;
}

int BLObjektList::CountInRange(float from, float to) const
{
    int count = 0;
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (from <= GetAt(i).Station_Anfang && GetAt(i).Station_Anfang <= to)
            ++count;
    return count;
}

bool BLObjektList::FindNextStartingBefore(float x, int& position, CBLObjekt& out) const
{
    for (INT_PTR i = position + 1; i < GetSize(); ++i)
        if (GetAt(i).Station_Anfang <= x) {
            out = GetAt(i);
            position = int(i);
            return true;
        }
    return false;
}

bool BLObjektList::FindAtStation(float x, CBLObjekt& out) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).Station_Anfang <= x && x < GetAt(i).Station_Ende) {
            out = GetAt(i);
            return true;
        }
    return false;
}

bool BLObjektList::FindByLfdNr(CBLObjekt& object) const
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).LfdNr == object.LfdNr) {
            object = GetAt(i);
            return true;
        }
    return false;
}

bool BLObjektList::UpdateByLfdNr(const CBLObjekt& object)
{
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CBLObjekt& stored = ElementAt(i);
        if (stored.LfdNr != object.LfdNr)
            continue;
        const bool moved = stored.Station_Anfang != object.Station_Anfang;
        stored = object;
        if (moved)
            SortByStation();
        return true;
    }
    return false;
}

bool BLObjektList::RemoveByLfdNr(int number)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i).LfdNr == number) {
            RemoveAt(i);
            return true;
        }
    return false;
}

void BLObjektList::Load(IObjektRows& rows, LONG bauleistungId)
{
    rows.ForEachRow(bauleistungId, [this](const CBLObjekt& object) { Add(object); });
    SortByStation();
}

void BLObjektList::Save(IObjektRows& rows, LONG bauleistungId)
{
    rows.DeleteRows(bauleistungId);
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        CBLObjekt& object = ElementAt(i);
        object.Bauleistung_ID = bauleistungId;
        object.LfdNr = SHORT(i + 1);
        rows.AddRow(object);
    }
}
