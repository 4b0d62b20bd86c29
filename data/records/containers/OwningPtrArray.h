// The common part of the owning record containers (CArrayAB, CArrayAbrBer,
// CArrayAbzug, CArrayMpkt, CArrayObj): heap copies of records in a pointer
// array that the container deletes when it is emptied or destroyed, and the
// gateway to insert them into, set by the owner before InsertAll.
//
// A null entry is allowed and skipped when deleting and inserting.
#pragma once

#include "platform/core/CPtrArray.h"

#include <new>

class CDb;

namespace korvalin {

// The warning box of a failed allocation.
void ShowNoMemoryForObject();

template <typename T>
class OwningPtrArray {
public:
    OwningPtrArray() = default;
    OwningPtrArray(const OwningPtrArray&) = delete;
    OwningPtrArray& operator=(const OwningPtrArray&) = delete;
    virtual ~OwningPtrArray() { RemoveAll(); }

    // Appends a heap copy; false after the warning box when memory runs out.
    bool AddCopy(const T& record)
    {
        T* copy = new (std::nothrow) T;
        if (!copy) {
            ShowNoMemoryForObject();
            return false;
        }
        *copy = record;
        m_Array.Add(copy);
        return true;
    }
    void RemoveAll()
    {
        for (INT_PTR i = 0; i < m_Array.GetSize(); ++i)
            delete m_Array.GetAt(i);
        m_Array.RemoveAll();
    }
    int GetCount() const { return int(m_Array.GetSize()); }
    // The record at index; the array's invalid-argument exception outside.
    T* GetAt(int index) const { return m_Array.GetAt(index); }

    CTypedPtrArray<CPtrArray, T*> m_Array;
    CDb* m_pDb = nullptr;
};

} // namespace korvalin
