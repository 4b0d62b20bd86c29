// Surface-course rows by position, by id and by name.
#include "data/records/layertypes/CTable_Deckschicht.h"

#include <cstring>

using korvalin::kDeckschichtRowCount;
using korvalin::kDeckschichtRows;

// Loads by position in the table, which is not the id: index 1 gives id 23, "AC 16 D S". The
// static lookups scan the same rows by id or name and leave the walker's position alone.
bool CTable_Deckschicht::Load(int index)
{
    if (index < 0 || index >= m_nRowCount) {
        m_bEOF = true;
        return false;
    }
    const LayerTypeRow& row = kDeckschichtRows[index];
    m_Name = row.name;
    m_ID = row.id;
    m_nKorn = row.second;
    m_nFlags = row.third;
    m_nPos = index;
    m_bEOF = false;
    return true;
}

const LayerTypeRow* CTable_Deckschicht::FindRow(int id)
{
    return korvalin::FindLayerRow(kDeckschichtRows, kDeckschichtRowCount, id);
}

const char* CTable_Deckschicht::GetName(int id)
{
    const LayerTypeRow* row = FindRow(id);
    return row ? row->name : "";
}

int CTable_Deckschicht::GetKategorie(int id)
{
    const LayerTypeRow* row = FindRow(id);
    return row ? row->first : 0;
}

int CTable_Deckschicht::GetKorn(int id)
{
    const LayerTypeRow* row = FindRow(id);
    return row ? row->second : 0;
}

bool CTable_Deckschicht::IsKategorie13or14(SHORT id)
{
    // An unknown id comes back as category 0, which matches neither value, so the category tests
    // give false for it without a null check of their own.
    const int category = GetKategorie(id);
    return category == 13 || category == 14;
}

bool CTable_Deckschicht::IsKategorie17(SHORT id)
{
    return GetKategorie(id) == 17;
}

bool CTable_Deckschicht::IsKategorie18or19(SHORT id)
{
    const int category = GetKategorie(id);
    return category == 18 || category == 19;
}

SHORT CTable_Deckschicht::FindIdByName(const char* name)
{
    if (name == nullptr)
        return 0;
    for (const LayerTypeRow& row : kDeckschichtRows)
        if (std::strcmp(row.name, name) == 0)
            return row.id;
    // 0 is also the id of the table's first row, so a caller can't tell a missing name from that
    // row by the result.
    return 0;
}
