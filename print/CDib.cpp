// Reading and drawing of BMP files for the page heads.
#include "print/CDib.h"

#include "print/DibFile.h"
#include "platform/core/CException.h"
#include "platform/core/MessageBox.h"

#include <cstdlib>
#include <new>

IMPLEMENT_DYNAMIC(CDib, CObject)

namespace {

// A file larger than the biggest bitmap we accept plus its headers is refused
// before it is read into memory.
constexpr ULONGLONG kMaxFileBytes = ULONGLONG(kMaxDibImageBytes) + 64 * 1024;

} // namespace

CDib::~CDib()
{
    Empty();
}

// Drops the buffers together with the pointers into them, since m_pBMI, m_pRGB and m_pBits own
// nothing and would dangle otherwise.
void CDib::Empty()
{
    m_info.clear();
    m_info.shrink_to_fit();
    m_bits.clear();
    m_bits.shrink_to_fit();
    m_pBMI = nullptr;
    m_pRGB = nullptr;
    m_pBits = nullptr;
    m_dwSizeImage = 0;
    m_nColors = 0;
    m_pPalette.reset();
}

// Common exit for failed reads: discards whatever was already stored, so no half-filled object
// remains, and returns false for the caller to pass on.
bool CDib::Fail()
{
    Empty();
    AfxMessageBox("Lesefehler", MB_OK);
    return false;
}

bool CDib::Read(CFile& file)
{
    Empty();
    std::vector<BYTE> bytes;
    try {
        const ULONGLONG length = file.GetLength();
        const ULONGLONG position = file.GetPosition();
        // The order matters: the lengths are unsigned, so with position 10 and length 4 the
        // subtraction would wrap to a huge value.
        if (position > length || length - position > kMaxFileBytes)
            return Fail();
        bytes.resize(size_t(length - position));
        size_t got = 0;
        // A read may deliver less than asked for, so it repeats until the buffer is full or 0
        // signals the end; the buffer is then cut to what arrived.
        while (got < bytes.size()) {
            UINT n = file.Read(bytes.data() + got, UINT(bytes.size() - got));
            if (n == 0)
                break;
            got += n;
        }
        bytes.resize(got);
    } catch (CException* e) {
        // MFC-style exceptions are thrown by pointer, and the handler has to release them.
        e->Delete();
        return Fail();
    } catch (const std::bad_alloc&) {
        return Fail();
    }
    return ReadBytes(bytes.data(), bytes.size());
}

bool CDib::ReadBytes(const BYTE* data, size_t size)
{
    Empty();
    DibFileContent content;
    try {
        if (!ParseDibFile(data, size, content))
            return Fail();
        // The buffers are taken over first, but m_pBMI is set only after the palette exists. If
        // memory runs out in between, Fail clears the lot and IsEmpty stays true.
        m_info = std::move(content.info);
        m_bits = std::move(content.bits);
        m_nColors = content.colourCount;
        if (m_nColors > 0) {
            // LOGPALETTE already contains one entry, so the block has room for one more than
            // needed.
            std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * size_t(m_nColors));
            auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
            log->palVersion = 0x300;
            log->palNumEntries = WORD(m_nColors);
            const auto* table = reinterpret_cast<const RGBQUAD*>(m_info.data() + sizeof(BITMAPINFOHEADER));
            // Copied by member because RGBQUAD stores blue first and PALETTEENTRY red first.
            for (int i = 0; i < m_nColors; ++i)
                log->palPalEntry[i] = PALETTEENTRY{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0};
            m_pPalette = std::make_unique<CPalette>();
            m_pPalette->CreatePalette(log);
        }
    } catch (const std::bad_alloc&) {
        return Fail();
    }
    // These point into the two vectors, which must not be resized while the pointers are in use.
    m_pBMI = reinterpret_cast<BITMAPINFO*>(m_info.data());
    m_pRGB = reinterpret_cast<RGBQUAD*>(m_info.data() + sizeof(BITMAPINFOHEADER));
    m_pBits = m_bits.data();
    m_dwSizeImage = DWORD(m_bits.size());
    return true;
}

bool CDib::Draw(CDC* pDC, int x, int y, int width, int height)
{
    if (!m_pBMI || !pDC)
        return false;
    if (m_pPalette)
        pDC->SelectPalette(m_pPalette.get(), TRUE);
    // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining their
    // pixels.
    pDC->SetStretchBltMode(COLORONCOLOR);
    const CSize size = GetDimensions();
    pDC->StretchDIBits(x, y, width, height, 0, 0, size.cx, size.cy, m_pBits, m_pBMI, DIB_RGB_COLORS, SRCCOPY);
    return true;
}

// Selects and realizes the palette; the result is the number of entries GDI remapped, or 0 for an
// image without a palette.
UINT CDib::UsePalette(CDC* pDC, BOOL background)
{
    if (!m_pPalette || !pDC)
        return 0;
    pDC->SelectPalette(m_pPalette.get(), background);
    return pDC->RealizePalette();
}

CSize CDib::GetDimensions() const
{
    if (!m_pBMI)
        return CSize(0, 0);
    // A BMP stored top-down has a negative biHeight, so -200 is reported as 200.
    return CSize(m_pBMI->bmiHeader.biWidth, std::abs(m_pBMI->bmiHeader.biHeight));
}
