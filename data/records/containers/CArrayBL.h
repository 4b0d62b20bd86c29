// The work items of an imported project before they are written: a pointer
// array that owns its heap copies (deleted by RemoveAll and the destructor),
// with the gateway set by the owner before InsertAll, which stores each work
// item with the smallest Bauleistung_ID not yet used in table Bauleistung.
#pragma once

#include "data/records/CBauleistung.h"

#include "platform/core/CPtrArray.h"

class CDb;

class CArrayBL : public CTypedPtrArray<CPtrArray, CBauleistung*> {
public:
    CArrayBL() = default;
    CArrayBL(const CArrayBL&) = delete;
    CArrayBL& operator=(const CArrayBL&) = delete;
    ~CArrayBL() { RemoveAll(); }

    // Appends a heap copy; false after the warning box when memory runs out.
    bool AddCopy(const CBauleistung& record);
    void RemoveAll();
    // The first work item with the id, or nullptr.
    CBauleistung* FindById(LONG id) const;
    // Index of the first work item with the id; the count when there is none.
    int FindIndexById(LONG id) const;
    LONG GetIdAt(int index) const { return GetAt(index)->Bauleistung_ID; }
    // The smallest Bauleistung_ID not in the table; DAO errors throw.
    int NextFreeId() const;
    // Each work item in order gets a fresh id and is inserted, in one
    // transaction: false and nothing kept when one insert fails.
    bool InsertAll();

    CDb* m_pDb = nullptr;
};
