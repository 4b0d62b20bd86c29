// Thicknesses, client caps and texts of a measurement.
#include "data/records/CMessung.h"

#include "data/records/CAufmassblatt.h"
#include "data/records/CBauleistung.h"
#include "data/records/CMesspunkt.h"
#include "data/records/layertypes/LayerBits.h"
#include "data/records/layertypes/LayerThickness.h"
#include "data/text/MesswertText.h"

#include <cmath>

namespace {

// The client caps of the surface course: variant, surface-course type (0 any),
// threshold, capped value and the text shown instead of the number.
struct Cap {
    LONG variant;
    SHORT deckschichtId;
    // Lies just above the capped value: a float 4.8 widens to about 4.8000002, stays below 4.80001
    // and is shown as a plain number without the asterisk.
    double threshold;
    double value;
    const char* text;
};
const Cap kCaps[] = {
    {SP_AUSWERTUNG_SH, 0, 4.80001, 4.8, "* 4,8"},
    {SP_AUSWERTUNG_LSA, 10, 5.50001, 5.5, "* 5,5"}, // "SMA 11 S"
    {SP_AUSWERTUNG_LSA, 11, 4.50001, 4.5, "* 4,5"}, // "SMA 8 S"
};

const Cap* FindCap(const CBauleistung& work, double thickness)
{
    // A row applies only if variant, surface-course type and threshold all match, so a reading of
    // -1 or 0 is never capped. The result points into the static table and needs no release.
    for (const Cap& cap : kCaps)
        if (work.SpAuswertung == cap.variant &&
            (cap.deckschichtId == 0 || work.Deckschicht_ID == cap.deckschichtId) &&
            thickness > cap.threshold)
            return &cap;
    return nullptr;
}

// Layer and target thickness of the report's layer index.
struct ReportLayer {
    BYTE bit;
    float Bauleistung_Data::*target;
};
// The position in this table is the index FormatSchicht takes, so reordering rows changes which
// layer a report column shows, and the clamp there has to match the row count.
const ReportLayer kReportLayers[] = {
    {LAYER_FS, &Bauleistung_Data::Soll_Fundschicht},
    {LAYER_TS1, &Bauleistung_Data::Soll_Tragschicht},
    {LAYER_TS2, &Bauleistung_Data::Soll_Tragschicht2},
    {LAYER_BS, &Bauleistung_Data::Soll_Abi1},
    {LAYER_DS, &Bauleistung_Data::Soll_Deckschicht},
};

// Adding 0.5 before truncating rounds positive values half up: 1.2346 gives 1235.1 and thus 1235.
double Thousandths(double value) { return std::trunc(value * 1000 + 0.5); }

} // namespace

double CMessung::GetDicke(BYTE layers, const CAufmassblatt& sheet) const
{
    return LayerThickness(Schicht, sheet.MessType, layers);
}

float CMessung::GetDickeBinder(const CAufmassblatt& sheet) const { return float(GetDicke(LAYER_BS, sheet)); }

float CMessung::GetDickeTragschicht1(const CAufmassblatt& sheet) const
{
    return float(GetDicke(LAYER_TS1, sheet));
}

float CMessung::GetDickeTragschicht2(const CAufmassblatt& sheet) const
{
    return float(GetDicke(LAYER_TS2, sheet));
}

float CMessung::GetDickeFundschicht(const CAufmassblatt& sheet) const
{
    return float(GetDicke(LAYER_FS, sheet));
}

float CMessung::GetDickeGekappt(const CAufmassblatt& sheet, const CBauleistung& work, BYTE& capped) const
{
    // The cap is looked up with the uncapped double; narrowing to float happens only on return.
    double thickness = GetDicke(LAYER_DS, sheet);
    capped = 0;
    if (const Cap* cap = FindCap(work, thickness)) {
        thickness = cap->value;
        capped = 1;
    }
    return float(thickness);
}

CString CMessung::FormatDickeGekappt(const CAufmassblatt& sheet, const CBauleistung& work) const
{
    const double thickness = GetDicke(LAYER_DS, sheet);
    if (const Cap* cap = FindCap(work, thickness))
        return cap->text;
    return FormatMesswert(float(thickness));
}

CString CMessung::FormatDicke(BYTE layers, const CAufmassblatt& sheet) const
{
    return FormatMesswert(float(GetDicke(layers, sheet)));
}

CString CMessung::FormatSchicht(const CAufmassblatt& sheet, const CBauleistung& work, int index,
                                BYTE& belowMinimum) const
{
    // Reset first, so a flag left from the caller's previous layer cannot survive.
    belowMinimum = 0;
    if (index > 4)
        index = 4;
    if (index < 0)
        index = 0;
    const ReportLayer& layer = kReportLayers[index];
    const double thickness = GetDicke(layer.bit, sheet);
    const double factor = work.GetFaktorED_Deckschicht();
    // With target 4.0 and factor 0.9 the limit is 3.6: 3.5 sets the flag, while 0 (no value) and
    // -1 (not determinable) do not. The surface course is tested with its uncapped thickness.
    if (thickness > 0 && thickness < double(work.*layer.target) * factor)
        belowMinimum = 1;
    if (layer.bit == LAYER_DS)
        if (const Cap* cap = FindCap(work, thickness))
            return cap->text;
    return FormatMesswert(float(thickness));
}

// Shows the reading of the first slot as stored, without MessType or cap.
CString CMessung::FormatSchicht1() const { return FormatMesswert(Schicht[0]); }

CString CMessung::FormatStation(const CBauleistung& work) const { return FormatZahl(Station, work); }

CString CMessung::FormatStationOrDitto(const CBauleistung& work, CString& previous) const
{
    const CString text = FormatStation(work);
    // Compares the formatted texts, so stations that differ only beyond the shown digits count as
    // equal. An empty previous never matches, which makes the first row show its station.
    const bool same = !previous.IsEmpty() && text == previous;
    previous = text;
    return same ? CString("\"\"") : text;
}

bool CMessung::IsStation(float x) const
{
    // 1.2336 and 1.2344 both become 1234 and count as the same station.
    return Thousandths(double(Station)) == Thousandths(double(x));
}

void CMessung::Assign(const Messung_Data& row, const CMesspunkt& point)
{
    // Copies only the stored columns through the base part; LZAIndex keeps its value. The caller
    // pairs row and point by LfdNr, which is not checked here.
    static_cast<Messung_Data&>(*this) = row;
    Station = point.Station;
    LZA = point.LZA;
}
