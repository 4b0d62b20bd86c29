// Binder-course rows by position and by id.
#include "data/records/layertypes/CTable_Binderschicht.h"

using korvalin::kBinderschichtRowCount;
using korvalin::kBinderschichtRows;

// Copies the row at a table position into the members the walking code reads. Grain size is the
// row's first integer here and the rule flags its second, unlike in the surface and base tables.
bool CTable_Binderschicht::Load(int index)
{
    // Returns before a row member changes: with 10 rows, index 10 sets the end flag and row 9
    // stays current.
    if (index < 0 || index >= m_nRowCount) {
        m_bEOF = true;
        return false;
    }
    const LayerTypeRow& row = kBinderschichtRows[index];
    m_Name = row.name;
    m_ID = row.id;
    m_nKorn = row.first;
    m_nFlags = row.second;
    m_nPos = index;
    m_bEOF = false;
    return true;
}

const LayerTypeRow* CTable_Binderschicht::FindRow(int id)
{
    return korvalin::FindLayerRow(kBinderschichtRows, kBinderschichtRowCount, id);
}

const char* CTable_Binderschicht::GetName(int id)
{
    const LayerTypeRow* row = FindRow(id);
    return row ? row->name : "";
}

int CTable_Binderschicht::GetKorn(int id)
{
    const LayerTypeRow* row = FindRow(id);
    return row ? row->first : 0;
}

bool CTable_Binderschicht::IsFlagged(SHORT id)
{
    const LayerTypeRow* row = FindRow(id);
    // Among the rows only id 9 has 1 here; an unknown id gives false through the null test.
    return row && row->third == 1;
}
