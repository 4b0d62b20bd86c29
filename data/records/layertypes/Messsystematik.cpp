// The measuring-system table.
#include "data/records/layertypes/Messsystematik.h"

// Pairs each combination's name with the sum of its layer bits: DS+BS+TS1 is 1 + 2 + 4 = 7,
// DS+BS+TS2 is 1 + 2 + 8 = 11. MessTypeText compares whole masks, so an unlisted sum such as 5 (DS
// with TS1) gives an empty text.
const MesssystematikRow kMesssystematik[kMesssystematikCount] = {
    {"nicht gemessen", 0},
    {"DS", 1},
    {"DS+BS", 3},
    {"DS+BS+TS2", 11},
    {"DS+BS+TS1", 7},
    {"DS+BS+TS2+TS1", 15},
    {"DS+BS+TS2+1+FS", 31},
    {"DS+TS2", 9},
    {"DS+TS2+TS1", 13},
    {"BS", 2},
    {"BS+TS2", 10},
    {"BS+TS2+TS1", 14},
    {"BS+TS2+TS1+FS", 30},
    {"TS2", 8},
    {"TS2+TS1", 12},
    {"TS2+TS1+FS", 28},
    {"TS1", 4},
    {"TS1+FS", 20},
    {"FS", 16},
};

CString MessTypeText(BYTE mask)
{
    for (const MesssystematikRow& row : kMesssystematik)
        if (row.mask == mask)
            return row.name;
    return CString();
}
