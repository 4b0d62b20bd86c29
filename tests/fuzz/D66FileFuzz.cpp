// Feeds arbitrary bytes to the levelling-file reader, groups the elements
// and walks them: the walk must give the same measurements twice, numbered
// consecutively, each with a known position inside the range.
#include "exchange/D66File.h"
#include "exchange/NivellementWalk.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    d66Liste list;
    // The first byte picks which layers are configured.
    const uint8_t layers = data[0];
    list.m_Codes.code[NIV_TRAGSCHICHT1] = (layers & 1) ? 60 : 0;
    list.m_Codes.code[NIV_TRAGSCHICHT2] = (layers & 2) ? 70 : 0;
    list.m_Codes.code[NIV_BINDER] = (layers & 4) ? 80 : 0;
    list.ReadBytes(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    list.Group();
    for (INT_PTR i = 1; i < list.GetSize(); ++i)
        if (CompareD66Elements(list[i], list[i - 1]))
            std::abort();
    if (list.m_nPositions < 0 || list.m_nPositions > 6)
        std::abort();
    static const char* const schemes[] = {"li ; re", "li ; mi ; re", "li ; mi1 ; mi2 ; re", ""};
    const char* scheme = schemes[(layers >> 3) & 3];
    const float start = float(list.m_nStart / 1000000.0);
    const float end = float(list.m_nEnd / 1000000.0);
    const std::vector<CMessung> first = WalkNivellement(list, scheme, 1, start, end, 1.0f);
    const std::vector<CMessung> again = WalkNivellement(list, scheme, 1, start, end, 1.0f);
    if (first.size() != again.size())
        std::abort();
    for (size_t i = 0; i < first.size(); ++i) {
        if (first[i].LfdNr != float(i + 1) || !(first[i] == again[i]) || first[i].LZAIndex < 0 ||
            first[i].Station < start || first[i].Station > end)
            std::abort();
    }
    return 0;
}
