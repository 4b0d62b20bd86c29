// Title of a ZTV T rule set.
#include "data/ZTVT_Data.h"

CString ZTVT_Data::GetTitle() const
{
    CString title = Vorschrift;
    if (!Fassung.IsEmpty())
        title += " (Fassung " + Fassung + ")";
    return title;
}
