// Appending position labels without duplicates.
#include "data/records/containers/LZAList.h"

// Scans the whole list before appending, so uniqueness holds only for labels added through
// AddUnique, not through the inherited Add.
IMPLEMENT_DYNAMIC(LZAList, CStringArray)

bool LZAList::AddUnique(const CString& label)
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        if (GetAt(i) == label)
            return false;
    Add(label);
    return true;
}
