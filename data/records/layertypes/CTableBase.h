// Walking a built-in layer-type table the way the database recordsets are
// walked: Open, MoveFirst, MoveNext, IsEOF. The owner holds these objects
// beside its recordsets and deletes each through its own class.
//
// Invariants:
//  1. The position is the index of the current row, -1 only while moving to
//     the first row; a new object stands at 0 but on no row (empty name, id 0).
//  2. A failed Load sets the end flag and leaves position and current row as
//     they were, so at the end the object keeps the last row it loaded.
#pragma once

#include "platform/core/Types.h"

class CTableBase {
public:
    void Open();
    void MoveFirst();
    void MoveNext();
    bool IsEOF() const { return m_bEOF; }
    // Accepts an index name and does nothing, as a recordset would select it.
    void SetCurrentIndex(const char*) {}

    virtual bool Load(int index) = 0;

    bool IsValidForOldRules() const { return (m_nFlags & 1) != 0; }
    bool IsValidForNewRules() const { return (m_nFlags & 2) != 0; }
    bool IsValidForRules(bool newRules) const
    {
        return newRules ? IsValidForNewRules() : IsValidForOldRules();
    }

    // Current row, read directly by the walking code.
    SHORT m_ID = 0;
    int m_nKorn = 0;
    // Rule flags; for the base course the whole flags column.
    int m_nFlags = 0;

protected:
    explicit CTableBase(int rowCount) : m_nRowCount(rowCount) {}
    CTableBase(const CTableBase&) = default;
    CTableBase& operator=(const CTableBase&) = default;
    ~CTableBase() = default;

    int m_nPos = 0;
    int m_nRowCount;
    bool m_bEOF = false;
};
