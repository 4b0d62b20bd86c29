// Font descriptions; realising one for a device is the DC's job.
#include "platform/gdi/CFont.h"

#include <cstring>

namespace {

// Copies at most LF_FACESIZE - 1 bytes without splitting a UTF-8 character.
void CopyFaceName(char (&to)[LF_FACESIZE], const char* from)
{
    size_t n = from ? std::strlen(from) : 0;
    if (n > LF_FACESIZE - 1) {
        n = LF_FACESIZE - 1;
        // from[n] is the first byte left out. While it is a continuation byte the cut would split
        // a character, so n moves back to the lead byte: a character in bytes 30 and 31 is dropped
        // whole and n becomes 30.
        while (n > 0 && (static_cast<unsigned char>(from[n]) & 0xC0) == 0x80)
            --n;
    }
    std::memset(to, 0, sizeof to);
    if (n)
        std::memcpy(to, from, n);
}

} // namespace

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, const char* faceName)
{
    LOGFONT f{};
    f.lfHeight = height;
    f.lfWidth = width;
    f.lfEscapement = escapement;
    f.lfOrientation = orientation;
    f.lfWeight = weight;
    f.lfItalic = italic;
    f.lfUnderline = underline;
    f.lfStrikeOut = strikeOut;
    f.lfCharSet = charSet;
    f.lfOutPrecision = outPrecision;
    f.lfClipPrecision = clipPrecision;
    f.lfQuality = quality;
    f.lfPitchAndFamily = pitchAndFamily;
    CopyFaceName(f.lfFaceName, faceName);
    return CreateFontIndirect(&f);
}

// Fails on an object that already exists; DeleteObject must run first.
BOOL CFont::CreateFontIndirect(const LOGFONT* font)
{
    if (m_created || !font)
        return FALSE;
    m_log = *font;
    // The caller's name may fill all 32 bytes without a terminator, so the extra zero byte stops
    // strlen in CopyFaceName, which then shortens the name to fit.
    char face[LF_FACESIZE + 1] = {};
    std::memcpy(face, font->lfFaceName, LF_FACESIZE);
    CopyFaceName(m_log.lfFaceName, face);
    m_created = true;
    return TRUE;
}

int CFont::GetLogFont(LOGFONT* out) const
{
    if (!m_created || !out)
        return 0;
    *out = m_log;
    return int(sizeof(LOGFONT));
}

void CFont::ResetDescription()
{
    m_log = LOGFONT{};
}
