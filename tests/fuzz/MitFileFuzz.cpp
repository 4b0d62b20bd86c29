// Feeds arbitrary bytes to the gauge-file reader, then runs the place filter
// on every place and assembles each place's sheet without a database: the
// selection must be used up and every measurement must sit in the place's
// station range.
#include "exchange/GaugeImport.h"
#include "exchange/MitFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace korvalin::mit;
    MitReadResult r = ReadMitFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!r.valid)
        return 0;
    for (const CString& place : r.places)
        (void)FilterByOrt(r.points, place);
    (void)FilterByOrt(r.points, "");
    if (!PrepareMitPoints(r.points))
        std::abort();
    CBauleistung work;
    work.Station_Anfang = 1.0f;
    work.Station_Ende = 2.0f;
    work.Binderschicht_ID = SHORT(size % 2);
    bool widened = false;
    CString place;
    int places = 0;
    while (FirstSelectedPlace(r.points, place)) {
        if (++places > int(r.places.size()))
            std::abort();
        const MitPlace contents = AssembleMitPlace(r.points, place, work, widened);
        for (int i = 0; i < contents.measurements.GetCount(); ++i) {
            const float station = contents.measurements.GetAt(i).Station;
            if (!(station >= contents.stationMin && station <= contents.stationMax) && station == station)
                std::abort();
        }
    }
    return 0;
}
