// The letterhead rows and the selection of one of them.
#include "data/records/CBriefkopf.h"

#include <array>

namespace {

// The installation's built-in letterheads; a general installation has none.
constexpr std::array<const char*, 0> kBuiltInRows{};

enum Field { kCode = 0, kLine1 = 1, kLine2 = 2, kSize1 = 3, kSize2 = 4, kFace = 5 };

} // namespace

CBriefkopf::CBriefkopf()
{
    for (const char* row : kBuiltInRows) {
        if (m_nEintraege >= kMaxEintraege)
            break;
        m_Eintraege[m_nEintraege++].SetTokenLine(row);
    }
}

bool CBriefkopf::Select(int index)
{
    if (index < 0 || index >= m_nEintraege)
        return false;
    const TokenLine& row = m_Eintraege[index];
    m_Code = row.GetFieldString(kCode);
    m_Line1 = row.GetFieldString(kLine1);
    m_Line2 = row.GetFieldString(kLine2);
    m_nSize1 = row.GetFieldInt(kSize1);
    m_nSize2 = row.GetFieldInt(kSize2);
    m_FaceName = row.GetFieldString(kFace);
    return true;
}
