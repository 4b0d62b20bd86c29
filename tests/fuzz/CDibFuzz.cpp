// Feeds arbitrary bytes to the BMP reader and decodes the rows of whatever
// it accepts, so that the row decoder walks all the bits it was given; then
// the same bytes go through CDib as the page heads use it.
#include "print/CDib.h"
#include "print/DibFile.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/gdi/DibImage.h"
#include "platform/core/MessageBox.h"

#include <QImage>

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
        QImage image = DibToImage(info, content.bits.data());
        if (image.isNull() || image.width() != info->bmiHeader.biWidth || image.height() != rows)
            std::abort();
    }

    CDib dib;
    if (dib.ReadBytes(data, size)) {
        CRecordingDC dc(96, 96, 100, 100);
        CSize s = dib.GetDimensions();
        dib.Draw(&dc, 0, 0, s.cx, s.cy);
    }
    return 0;
}
