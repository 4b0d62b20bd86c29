// Preview, sort key, station and layer mask of a gauge-file line.
#include "data/records/CMITPunkt.h"

#include "data/records/layertypes/LayerBits.h"

#include "platform/core/CrtNumbers.h"

#include <cstring>

namespace {

struct SchichtCode {
    const char* code;
    BYTE mask;
};
const SchichtCode kSchichtCodes[] = {
    {"D", LAYER_DS},
    {"DB", LAYER_DS | LAYER_BS},
    {"DT", LAYER_DS | LAYER_TS2},
    {"DBT", LAYER_DS | LAYER_BS | LAYER_TS2},
    {"B", LAYER_BS},
    {"BT", LAYER_BS | LAYER_TS2},
    {"T", LAYER_TS2},
};

// km and m of "%d km%d m"; m is 0 unless both are read, km 0 when nothing is.
void ReadPosition(const CString& position, int& km, int& m)
{
    int readKm = 0;
    int readM = 0;
    const int items = AfxSscanf(position, "%d km%d m", &readKm, &readM);
    km = items >= 1 ? readKm : 0;
    m = items >= 2 ? readM : 0;
}

} // namespace

CString CMITPunkt::FormatVorschau() const
{
    CString text;
    text.Format("%s: %s;%5.1f;%4s;%4s;%10s\r\n", Ort, Position, Tiefe, Schicht, Feld7, Feld5);
    return text;
}

CString CMITPunkt::GetSortKey() const
{
    int km = 0;
    int m = 0;
    ReadPosition(Position, km, m);
    CString key;
    key.Format("%04d%03d%s%s", km, m, Feld7, Schicht);
    return key;
}

float CMITPunkt::GetStationKm() const
{
    int km = 0;
    int m = 0;
    ReadPosition(Position, km, m);
    return float((double(km) * 1000.0 + m) / 1000.0);
}

void CMITPunkt::ParseSchichtCode()
{
    for (const SchichtCode& entry : kSchichtCodes)
        if (Schicht == entry.code) {
            SchichtMaske = entry.mask;
            return;
        }
}
