// Title and limit texts of a ZTV T rule set.
#include "data/records/ZTVT_Data.h"

CString ZTVT_Data::GetTitle() const
{
    CString title = Vorschrift;
    if (!Fassung.IsEmpty())
        title += " (Fassung " + Fassung + ")";
    return title;
}

CString ZTVT_Data::FormatFaktorAD_ATS() const
{
    CString text;
    text.Format("%.2f x SD", GetFaktorAD_ATS());
    return text;
}

CString ZTVT_Data::FormatED_ATS() const
{
    CString text;
    text.Format("SD - %.1f", double(ED_ATS));
    return text;
}
