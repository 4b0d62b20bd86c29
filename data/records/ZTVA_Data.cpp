// Option bits, edition tests and title of a ZTV Asphalt rule set.
#include "data/records/ZTVA_Data.h"

void ZTVA_Data::SetVollGebOberbau(bool on)
{
    if (on)
        Option1 |= 1;
    else
        Option1 &= ~LONG(1);
}

bool ZTVA_Data::IsZTVAsphalt() const
{
    return !eigene_Def && Vorschrift.Find("ZTV Asphalt") >= 0;
}

bool ZTVA_Data::IsAltFassung() const
{
    return eigene_Def || Fassung.IsEmpty() || Fassung == "94" || Fassung == "98" ||
           Vorschrift == "ZTV BEA";
}

CString ZTVA_Data::GetTitle() const
{
    CString title = Vorschrift;
    if (!Fassung.IsEmpty())
        title += " (Fassung " + Fassung + ")";
    return title;
}
