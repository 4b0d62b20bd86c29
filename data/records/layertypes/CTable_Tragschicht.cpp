// Base-course rows by id.
#include "data/records/layertypes/CTable_Tragschicht.h"

using korvalin::kTragschichtRowCount;
using korvalin::kTragschichtRows;

bool CTable_Tragschicht::Load(int index)
{
    // Searches by id instead of position, so the walk reaches each row only while the ids run from
    // 0 to m_nRowCount - 1 without a gap; a missing id would end it early. The range test keeps
    // the walk within the row count.
    const LayerTypeRow* row = index >= 0 && index < m_nRowCount ? FindRow(index) : nullptr;
    if (row == nullptr) {
        m_bEOF = true;
        return false;
    }
    m_Name = row->name;
    m_ID = row->id;
    m_nKorn = row->second;
    m_nFlags = row->third;
    m_nPos = index;
    m_bEOF = false;
    return true;
}

const LayerTypeRow* CTable_Tragschicht::FindRow(int id)
{
    return korvalin::FindLayerRow(kTragschichtRows, kTragschichtRowCount, id);
}

const char* CTable_Tragschicht::GetName(int id)
{
    const LayerTypeRow* row = FindRow(id);
    return row ? row->name : "";
}

int CTable_Tragschicht::GetTyp(int id)
{
    const LayerTypeRow* row = FindRow(id);
    return row ? row->first : 0;
}

bool CTable_Tragschicht::GetAttr(int id)
{
    const LayerTypeRow* row = FindRow(id);
    // Tests a single bit beside the rule flags: 9 is 8 + 1 and passes, 3 is 2 + 1 and does not.
    return row && (row->third & 8) != 0;
}
