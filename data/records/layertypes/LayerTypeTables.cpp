// The four constant layer-type tables, row by row.
#include "data/records/layertypes/LayerTypeTables.h"

namespace korvalin {

// Holds the constant rows behind the layer-type walkers and lookups. All the tables share one row
// type, so a reader of the three integers must know which table a row came from. The walkers'
// static lookups search by id through FindLayerRow, while FundschichtName indexes its table
// directly by position. Rows refer to string literals, so pointers to rows and names stay valid
// for the whole run.
const LayerTypeRow kBinderschichtRows[kBinderschichtRowCount] = {
    {0, "", 0, 3, 0},
    {1, "1-lagig", 0, 3, 0},
    {2, "2-lagig", 0, 3, 0},
    {3, "AC 22 B S", 22, 3, 0},
    {4, "AC 16 B S", 16, 3, 0},
    {5, "AC 16 B N", 16, 3, 0},
    {6, "AC 11 B N", 11, 3, 0},
    {7, "SMA 22 B S", 22, 3, 0},
    {8, "SMA 16 B S", 16, 3, 0},
    {9, "AC 16 AuB", 16, 2, 1},
};

// The order of the rows is the order of the walk, and the ids are unsorted, so finding an id takes
// a scan. Example: id 62 has category 17, grain size 8 mm and flags 2, valid under the new rules
// only. Keep the declared row count in step: with too few rows the rest would be zero-filled, with
// a null name that FindIdByName would pass to strcmp.
const LayerTypeRow kDeckschichtRows[kDeckschichtRowCount] = {
    {0, "", 0, 0, 3},
    {23, "AC 16 D S", 0, 16, 3},
    {5, "AC 11 D S", 0, 11, 3},
    {22, "AC 8 D S", 0, 8, 3},
    {6, "AC 11 D N", 0, 11, 3},
    {7, "AC 8 D N", 0, 8, 3},
    {24, "AC 11 D L", 0, 11, 3},
    {8, "AC 8 D L", 0, 8, 3},
    {9, "AC 5 D L", 0, 5, 3},
    {44, "AC 11 D SP", 0, 11, 3},
    {62, "AC 8 D DSHV", 17, 8, 2},
    {63, "AC 5 D DSHV", 17, 5, 2},
    {64, "SMA 11 D S", 0, 11, 2},
    {65, "SMA 8 D S", 0, 8, 2},
    {66, "SMA 5 D S", 0, 5, 2},
    {67, "SMA 8 D LA", 0, 8, 2},
    {68, "SMA 5 D LA", 0, 5, 2},
    {69, "MA 16 S", 0, 16, 2},
    {14, "MA 11 S", 0, 11, 3},
    {16, "MA 8 S", 0, 8, 3},
    {18, "MA 5 S", 0, 5, 3},
    {15, "MA 11 N", 0, 11, 3},
    {17, "MA 8 N", 0, 8, 3},
    {19, "MA 5 N", 0, 5, 3},
    {27, "PA 16", 13, 16, 3},
    {70, "PA 11 D", 13, 11, 2},
    {71, "PA 8 D", 13, 8, 2},
    {72, "PA 8 D WDA", 13, 8, 2},
    {73, "PA 5 D WDA", 13, 5, 2},
    {74, "PA 16 TD WDA", 19, 16, 2},
    {25, "AC 16 TD", 19, 16, 3},
    {61, "AC 11 ZuB", 18, 11, 2},
    {28, "AC 11 D LW", 0, 11, 3},
    {29, "AC 8 D LW", 0, 8, 3},
    {30, "AC 5 D LW", 0, 5, 3},
    {31, "AC 16 TD LW", 12, 16, 3},
    {32, "AC 11 TD LW", 12, 11, 3},
    {33, "AC 16 TD SP LW", 12, 16, 3},
    {47, "AC 16 B N", 0, 16, 1},
    {46, "AC 11 B N", 0, 11, 1},
    {50, "AC 22 B S", 0, 22, 1},
    {48, "AC 16 B S", 0, 16, 1},
    {51, "AC 22 B S SG", 0, 22, 1},
    {49, "AC 16 B SG", 0, 16, 1},
    {45, "AC 5 D LOA", 0, 5, 1},
    {52, "Beton", 0, 0, 1},
    {53, "C30/37", 0, 0, 1},
    {34, "DSK", 16, 0, 1},
    {35, "DSH", 15, 0, 1},
    {60, "DSH-V8", 15, 0, 1},
    {59, "DSH-V5", 15, 0, 1},
    {41, "DSH-V", 15, 0, 1},
    {20, "PA 11", 13, 11, 1},
    {21, "PA 8", 13, 8, 1},
    {58, "PMA 8", 0, 8, 1},
    {57, "PMA 5", 0, 5, 1},
    {36, "SMA 8 LA", 0, 8, 1},
    {54, "SMA 5 LA", 0, 5, 1},
    {12, "SMA 8 N", 0, 8, 1},
    {13, "SMA 5 N", 0, 5, 1},
    {10, "SMA 11 S", 0, 11, 1},
    {11, "SMA 8 S", 0, 8, 1},
    {43, "HVA SMA 11 S", 0, 11, 1},
    {26, "SMA 16 DTS", 12, 16, 1},
    {38, "SMA 16 LA", 0, 16, 1},
    {37, "SMA 11 LA", 0, 11, 1},
    {56, "SMA 22 BS", 0, 22, 1},
    {55, "SMA 16 BS", 0, 16, 1},
    {42, "RF", 16, 0, 1},
    {1, "AB", 0, 0, 1},
    {2, "SMA", 0, 0, 1},
    {3, "OPA", 0, 0, 1},
    {4, "GA", 0, 0, 1},
};

// Ids must stay without gaps from 0, because the base-course walker loads rows by id. Flags add
// up: 9 on ids 1, 2 and 8 means earlier rules (1) plus the thickness exemption (8).
const LayerTypeRow kTragschichtRows[kTragschichtRowCount] = {
    {0, "", 1, 0, 3},
    {1, "ATS", 2, 0, 9},
    {2, "TDS", 3, 0, 9},
    {3, "AC 32 T S", 2, 32, 3},
    {4, "AC 22 T S", 2, 22, 3},
    {5, "AC 32 T N", 2, 32, 3},
    {6, "AC 22 T N", 2, 22, 3},
    {7, "AC 22 T L", 2, 22, 1},
    {8, "AC 16 T D", 3, 16, 9},
    {9, "AC 16 T S", 2, 16, 3},
    {10, "AC 16 T N", 2, 16, 3},
    {11, "AC 32 T L", 2, 32, 1},
    {12, "AC 16 T L", 2, 16, 1},
    {13, "AC 32 T LW", 2, 32, 3},
    {14, "AC 22 T LW", 2, 22, 3},
    {15, "AC Tub", 2, 0, 1},
    {16, "PA T WDA", 2, 0, 1},
    {17, "PA 22 T WDA", 2, 22, 2},
    {18, "PA 16 T WDA", 2, 16, 2},
    {19, "AC 22 TuB", 2, 22, 2},
};

// FundschichtName uses the position as the id, so a new row belongs at the end with the next
// number.
const LayerTypeRow kFundschichtRows[kFundschichtRowCount] = {
    {0, "", 0, 0, 0},
    {1, "Ja", 0, 0, 0},
    {2, "HGT", 0, 0, 0},
    {3, "HGF", 0, 0, 0},
};

// Scans from the front, so with a duplicate id the later row would never be found. The result
// points into the caller's table and must not be deleted; a count of 0 gives nullptr.
const LayerTypeRow* FindLayerRow(const LayerTypeRow* rows, int count, int id)
{
    for (int i = 0; i < count; ++i)
        if (rows[i].id == id)
            return &rows[i];
    return nullptr;
}

} // namespace korvalin

CString FundschichtName(unsigned index)
{
    // Because the parameter is unsigned, one comparison also rejects negative arguments: -1
    // converts to a huge value and gives an empty name.
    if (index >= unsigned(korvalin::kFundschichtRowCount))
        return CString();
    return CString(korvalin::kFundschichtRows[index].name);
}
