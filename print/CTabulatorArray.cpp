// Positions between the stops of a page grid; integer arithmetic truncating
// toward zero.
#include "print/CTabulatorArray.h"

long CTabulatorArray::GetAtPercent(int i, int q, int r) const
{
    return GetAt(i) - (100 - q) * (GetAt(i) - GetAt(i + r)) / 100;
}

long CTabulatorArray::GetCenter(int i, int n) const
{
    return GetAt(i) - (GetAt(i) - GetAt(i + n)) / 2;
}
