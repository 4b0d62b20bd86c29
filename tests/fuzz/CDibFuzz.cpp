// Feeds arbitrary bytes to the BMP reader and decodes the rows of whatever
// it accepts (all of them for small bitmaps, a sample for large ones); then
// the same bytes go through CDib and are drawn onto an image the size of a
// logo box, as the page heads use it.
#include "print/CDib.h"
#include "print/DibFile.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/DibImage.h"
#include "platform/core/MessageBox.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

class SilentMessageBoxes : public IMessageBoxService {
    int Show(const CString&, const CString&, UINT) override { return IDOK; }
};

SilentMessageBoxes g_silent;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AfxSetMessageBoxService(&g_silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DibFileContent content;
    if (ParseDibFile(data, size, content)) {
        const auto* info = reinterpret_cast<const BITMAPINFO*>(content.info.data());
        const long long rowBytes = DibRowBytes(info->bmiHeader.biWidth, info->bmiHeader.biBitCount);
        const long long rows = std::llabs(static_cast<long long>(info->bmiHeader.biHeight));
        if (rowBytes <= 0 || static_cast<long long>(content.bits.size()) != rowBytes * rows ||
            content.info.size() != 40 + 4 * size_t(content.colourCount))
            std::abort();
        const long long width = info->bmiHeader.biWidth;
        if (width * rows <= (1LL << 20)) {
            QImage image = DibToImage(info, content.bits.data());
            if (image.isNull() || image.width() != width || image.height() != rows)
                std::abort();
        }
        const QSize sample(int(std::min<long long>(width, 97)), int(std::min<long long>(rows, 89)));
        QImage sampled = DibToImageSampled(info, content.bits.data(), QRect(0, 0, int(width), int(rows)), sample);
        if (sampled.isNull() || sampled.size() != sample)
            std::abort();
    }

    CDib dib;
    if (dib.ReadBytes(data, size)) {
        CRecordingDC recorder(96, 96, 100, 100);
        const CSize s = dib.GetDimensions();
        dib.Draw(&recorder, 0, 0, s.cx, s.cy);
        QImage box(120, 80, QImage::Format_RGB32);
        CDC dc(&box);
        dc.SetMapMode(MM_LOMETRIC);
        dib.Draw(&dc, 10, -10, 250, -150);
    }
    return 0;
}
