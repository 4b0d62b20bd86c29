// Measuring point: reset, intermediate points and the ditto text.
#include "data/records/CMesspunkt.h"

#include "data/text/NumberText.h"

#include <cmath>

void CMesspunkt::Clear()
{
    *this = CMesspunkt();
    // The default member value is -1, so the assignment above alone would leave -1 here; a cleared
    // point carries 0.
    Bauleistung_ID = 0;
}

bool CMesspunkt::IsZwischenpunkt() const
{
    // 12.5 exceeds its truncated 12 and counts; 12.0 does not.
    return double(LfdNr) > std::trunc(double(LfdNr));
}

CString FormatDitto(const CMesspunkt& point, int type, float& previousStation)
{
    double normalizedValue = 0.0;
    return FormatDitto(point, type, previousStation, normalizedValue);
}

CString FormatDitto(const CMesspunkt& point, int type, float& previousStation, double& normalizedValue)
{
    normalizedValue = 0.0;
    // Exact float comparison; a starting previousStation of 0 gives a first point at 0 the ditto
    // mark.
    if (point.Station == previousStation)
        return "\"";
    previousStation = point.Station;
    return FormatFloatText(point.Station, type, 3, normalizedValue);
}
