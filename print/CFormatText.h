// One line of report text at a time: the writer keeps a font description of
// its own (face, size, weight, angles, flags), builds the font from it for
// every call, selects it, draws with its alignment and character spacing and
// deletes it again. Settings persist between calls on the same object.
//
// Invariant: m_nHeight is always the negative character height in the
// logical units of the device context at the last SetPointSize.
#pragma once

#include "platform/gdi/CDC.h"
#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CFormatText {
public:
    explicit CFormatText(CDC* pDC);

    void SetFaceName(const CString& face) { m_strFaceName = face; }
    void SetWeight(int weight) { m_nWeight = weight; }
    void SetCharExtra(int extra) { m_nCharExtra = extra; }
    void SetAlign(int align) { m_nAlign = align; }
    void SetWeightAndSize(int weight, int points);
    void SetFont(int points, int weight, int align);
    void SetPointSize(int points);

    int GetHeight() const { return m_nHeight; }
    int GetWeight() const { return m_nWeight; }
    int GetAlign() const { return m_nAlign; }
    CString GetFaceName() const { return m_strFaceName; }

    void TextOut(const CString& text, int x, int y);
    CSize GetTextExtent(const CString& text);
    void TextOutLocalized(const CString& text, int x, int y);
    void TextOutNumber(int x, int y, double value, int precision);
    void TextOutRight(const CString& text, int x, int y);
    void TextOutInRect(const CString& text, RECT rect);
    void TextOutWithSuffix(int x, int y, const CString& suffix, const CString& text);
    void TextOutSplitPlus(int x, int y1, int y2, int y3, const CString& text);
    void DrawImprint(CDC* pDC, int x, int y, int align, int angle);

private:
    void CreateFont(CFont& font) const;
    void Draw(const CString& text, int x, int y, UINT align);

    CDC* m_pDC;
    CString m_strFaceName = "Arial";
    int m_nCharExtra = 0;
    int m_nWidth = 0;
    int m_nWeight = FW_NORMAL;
    int m_nHeight = 0;
    int m_nEscapement = 0;
    int m_nOrientation = 0;
    int m_nAlign = 0;
    BYTE m_bStrikeOut = 0;
    BYTE m_bItalic = 0;
    BYTE m_bUnderline = 0;
    BYTE m_bCharSet = ANSI_CHARSET;
    BYTE m_bOutPrecision = OUT_STRING_PRECIS;
    BYTE m_bClipPrecision = CLIP_LH_ANGLES;
    BYTE m_bQuality = DEFAULT_QUALITY;
    BYTE m_bPitchAndFamily = FF_SWISS;
    bool m_bConvert = false;
};
