// Reading a work item's measuring points once and finding them by number.
#include "data/gateway/MesspunktIndex.h"

#include "data/gateway/IMesspunktStore.h"
#include "data/tables/CTable_Messpunkt.h"

#include "platform/dao/CDaoException.h"

#include <algorithm>
#include <cmath>

MesspunktIndex::MesspunktIndex(IMesspunktStore* db, LONG bauleistungId) : m_pDb(db), m_BL_ID(bauleistungId) {}

void MesspunktIndex::ReadAll()
{
    m_source = Source::Store;
    CTable_Messpunkt points(&m_pDb->GetDatabase());
    points.m_strFilter.Format("Bauleistung_ID = %d", m_BL_ID);
    points.m_strSort = "LfdNr";
    try {
        points.Open(dbOpenSnapshot, nullptr, dbForwardOnly);
        for (; !points.IsEOF(); points.MoveNext()) {
            const float number = points.m_Data.LfdNr;
            if (number == 0.0f)
                continue;
            // The key is unique and the pass sorted by it: anything else is left to the Seek.
            if (!m_numbers.empty() && !(number > m_numbers.back())) {
                m_numbers.clear();
                m_rows.clear();
                return;
            }
            m_numbers.push_back(number);
            m_rows.push_back(points.m_Data);
        }
    } catch (CDaoException* e) {
        // The Seek of each measurement's point reports it where it did before.
        e->Delete();
        m_numbers.clear();
        m_rows.clear();
        return;
    }
    m_source = Source::Index;
}

bool MesspunktIndex::Read(float lfdNr, Messpunkt_Data& row)
{
    // A key the column cannot hold finds nothing.
    if (!std::isfinite(lfdNr))
        return false;
    if (m_source == Source::NotRead)
        ReadAll();
    if (m_source == Source::Store || lfdNr == 0.0f)
        return m_pDb->ReadMesspunktData(m_BL_ID, lfdNr, row);
    size_t found = m_next;
    if (found >= m_numbers.size() || m_numbers[found] != lfdNr)
        found = size_t(std::lower_bound(m_numbers.begin(), m_numbers.end(), lfdNr) - m_numbers.begin());
    if (found >= m_numbers.size() || m_numbers[found] != lfdNr)
        return false;
    row = m_rows[found];
    m_next = found + 1;
    return true;
}
