// The data lines of a thickness-gauge file held by value, as the gauge
// import reads and selects them.
#pragma once

#include "data/records/CMITPunkt.h"

#include "platform/core/CArray.h"

class CArrayMITPkt {
public:
    CArrayMITPkt() = default;
    CArrayMITPkt(const CArrayMITPkt&) = default;
    CArrayMITPkt& operator=(const CArrayMITPkt&) = default;
    virtual ~CArrayMITPkt() = default;

    int GetCount() const { return int(m_Array.GetSize()); }
    // The point at index, or nullptr outside 0..GetCount()-1.
    CMITPunkt* GetAt(int index)
    {
        return index >= 0 && index < GetCount() ? &m_Array.ElementAt(index) : nullptr;
    }
    const CMITPunkt* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? &m_Array.GetAt(index) : nullptr;
    }
    bool Add(const CMITPunkt& point)
    {
        m_Array.Add(point);
        return true;
    }
    void RemoveAll() { m_Array.RemoveAll(); }
    // The points in order, for direct access.
    CMITPunkt* GetData() { return m_Array.GetData(); }

    CArray<CMITPunkt, const CMITPunkt&> m_Array;
};
