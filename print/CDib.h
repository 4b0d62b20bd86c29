// A BMP file drawn stretched onto a device context: read once, drawn from
// its bits with StretchDIBits. A file that cannot be read shows "Lesefehler"
// and leaves the object empty, so that its box stays empty.
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/core/CFile.h"
#include "platform/core/CObject.h"
#include "platform/core/CRect.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

// Invariant: either everything is empty, or m_pBMI points at a 40-byte info
// header with m_nColors colour entries behind it (m_pRGB), m_pBits holds
// m_dwSizeImage bytes of uncompressed rows for that header, and m_pPalette
// has m_nColors entries when m_nColors > 0.
class CDib : public CObject {
    DECLARE_DYNAMIC(CDib)
public:
    CDib() = default;
    ~CDib() override;
    CDib(const CDib&) = delete;
    CDib& operator=(const CDib&) = delete;

    void Empty();
    // Reads from the file's current position to its end.
    bool Read(CFile& file);
    // Reads the bytes of a whole BMP file; the same checks and message as Read.
    bool ReadBytes(const BYTE* data, size_t size);
    bool Draw(CDC* pDC, int x, int y, int width, int height);
    UINT UsePalette(CDC* pDC, BOOL background);
    // Width and height in pixels; (0, 0) when empty.
    CSize GetDimensions() const;

    bool IsEmpty() const { return m_pBMI == nullptr; }
    DWORD GetImageSize() const { return m_dwSizeImage; }
    int GetColorCount() const { return m_nColors; }
    const BITMAPINFO* GetInfo() const { return m_pBMI; }
    const RGBQUAD* GetColorTable() const { return m_pRGB; }
    const BYTE* GetBits() const { return m_pBits; }

private:
    bool Fail();

    std::vector<BYTE> m_info;
    std::vector<BYTE> m_bits;
    BITMAPINFO* m_pBMI = nullptr;
    RGBQUAD* m_pRGB = nullptr;
    BYTE* m_pBits = nullptr;
    DWORD m_dwSizeImage = 0;
    int m_nColors = 0;
    std::unique_ptr<CPalette> m_pPalette;
};
