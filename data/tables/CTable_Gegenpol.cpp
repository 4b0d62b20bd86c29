// Binding of table Gegenpol, its display text and the built-in names.
#include "data/tables/CTable_Gegenpol.h"

#include <cstring>

// Binds table Gegenpol, turns the stored name into display text and checks names against a fixed
// list without reading the table.
IMPLEMENT_DYNCREATE(CTable_Gegenpol, CSmallTableData)

namespace {

const char* const kBuiltInNames[] = {
    "AL 30x50", "AL 30x60",     "AL 30x70", "AL 30x100", "AL 33x33",
    "AL 16,5x16,5", "AL RO 07", "AL RO 12", "AL RO 30",  "ST RO 30",
};

} // namespace

CTable_Gegenpol::CTable_Gegenpol(CDaoDatabase* pDatabase) : CSmallTableData(pDatabase)
{
    m_nFields = kColumnCount;
    m_nDefaultType = dbOpenTable;
}

CString CTable_Gegenpol::GetDefaultSQL() { return "[Gegenpol]"; }

void CTable_Gegenpol::DoFieldExchange(CDaoFieldExchange* pFX) { korvalin::ExchangeColumns(pFX, *this); }

// Only the returned text is replaced; the member keeps "<leer>".
CString CTable_Gegenpol::GetText() { return Gegenpol == "<leer>" ? CString(" ") : Gegenpol; }

bool CTable_Gegenpol::IsBuiltInName(const char* name)
{
    // strcmp must not get a null pointer. The match is case-sensitive: "AL 30x50" is found, "al
    // 30x50" is not.
    if (!name)
        return false;
    for (const char* builtIn : kBuiltInNames)
        if (std::strcmp(builtIn, name) == 0)
            return true;
    return false;
}
