// The report text writer.
#include "print/CFormatText.h"

#include "data/text/DateText.h"
#include "data/text/NumberText.h"

#include "platform/gdi/CDCMapping.h"

// Writes report text with a font built from the object's own settings. SetPointSize turns points
// into a height for the current mapping mode and notes whether positions need converting, so it
// has to run again when the mode changes. TextOut and the variants built on it go through Draw,
// while TextOutInRect and DrawImprint select their fonts themselves. The constructor sets 10
// points, so a height exists before the first text.
CFormatText::CFormatText(CDC* pDC) : m_pDC(pDC)
{
    SetPointSize(10);
}

void CFormatText::SetWeightAndSize(int weight, int points)
{
    m_nWeight = weight;
    SetPointSize(points);
}

void CFormatText::SetFont(int points, int weight, int align)
{
    SetPointSize(points);
    m_nWeight = weight;
    m_nAlign = align;
}

void CFormatText::SetPointSize(int points)
{
    int h = points;
    switch (m_pDC->GetMapMode()) {
    // Pixels depend on the device's resolution: 10 points are 10/72 inch, about 353 hundredths of
    // a millimetre, or about 13 pixels at 96 dpi. In this mode Draw takes positions in hundredths
    // of a millimetre too, hence m_bConvert.
    case MM_TEXT: {
        PointsToHimetric(h);
        CSize size(0, h);
        m_pDC->HIMETRICtoDP(&size);
        h = size.cy;
        m_bConvert = true;
        break;
    }
    case MM_LOMETRIC:
        PointsToLometric(h);
        m_bConvert = false;
        break;
    case MM_HIMETRIC:
        PointsToHimetric(h);
        m_bConvert = false;
        break;
    default:
        break;
    }
    // A negative height asks GDI for the character height; a positive one would be taken as the
    // cell height, which includes internal leading, and give smaller text.
    m_nHeight = -h;
}

void CFormatText::CreateFont(CFont& font) const
{
    font.CreateFont(m_nHeight, m_nWidth, m_nEscapement, m_nOrientation, m_nWeight, m_bItalic, m_bUnderline,
                    m_bStrikeOut, m_bCharSet, m_bOutPrecision, m_bClipPrecision, m_bQuality, m_bPitchAndFamily,
                    m_strFaceName);
}

void CFormatText::Draw(const CString& text, int x, int y, UINT align)
{
    if (m_bConvert) {
        CSize pos(x, y);
        m_pDC->HIMETRICtoDP(&pos);
        x = pos.cx;
        y = pos.cy;
    }
    CFont font;
    CreateFont(font);
    CFont* oldFont = m_pDC->SelectObject(&font);
    m_pDC->SetTextCharacterExtra(m_nCharExtra);
    UINT oldAlign = m_pDC->SetTextAlign(align);
    m_pDC->TextOut(x, y, text);
    m_pDC->SetTextAlign(oldAlign);
    m_pDC->SelectObject(oldFont);
    font.DeleteObject();
}

void CFormatText::TextOut(const CString& text, int x, int y)
{
    Draw(text, x, y, UINT(m_nAlign));
}

void CFormatText::TextOutRight(const CString& text, int x, int y)
{
    Draw(text, x, y, TA_RIGHT);
}

CSize CFormatText::GetTextExtent(const CString& text)
{
    CFont font;
    CreateFont(font);
    CFont* oldFont = m_pDC->SelectObject(&font);
    CSize size = m_pDC->GetTextExtent(text);
    m_pDC->SelectObject(oldFont);
    font.DeleteObject();
    return size;
}

void CFormatText::TextOutLocalized(const CString& text, int x, int y)
{
    TextOut(LocalizeDecimalPoint(text), x, y);
}

void CFormatText::TextOutNumber(int x, int y, double value, int precision)
{
    CString text;
    text.Format("%.*f", precision, value);
    TextOut(LocalizeDecimalPointNumber(text), x, y);
}

void CFormatText::TextOutInRect(const CString& text, RECT rect)
{
    CFont font;
    CreateFont(font);
    CFont* oldFont = m_pDC->SelectObject(&font);
    m_pDC->SetTextCharacterExtra(m_nCharExtra);
    UINT oldAlign = m_pDC->SetTextAlign(UINT(m_nAlign));
    m_pDC->ExtTextOut(rect.left, rect.top, ETO_CLIPPED, &rect, text);
    m_pDC->SetTextAlign(oldAlign);
    m_pDC->SelectObject(oldFont);
    font.DeleteObject();
}

void CFormatText::TextOutWithSuffix(int x, int y, const CString& suffix, const CString& text)
{
    TextOut(text, x, y);
    if (!suffix.IsEmpty()) {
        CSize size = GetTextExtent(text);
        SetPointSize(8);
        SetAlign(TA_LEFT);
        // Half the width is right only when the text is centred on x: with x = 1000 and a width of
        // 200 the suffix starts at 1100.
        TextOut(suffix, x + size.cx / 2, y);
        // A suffix leaves the writer at 12 points and centred; without one the settings stay as
        // they were.
        SetPointSize(12);
        SetAlign(TA_CENTER);
    }
}

// A "+" splits only after four characters of its segment and only twice; a
// "+" that does not split stays in the text and the count goes on.
void CFormatText::TextOutSplitPlus(int x, int y1, int y2, int y3, const CString& text)
{
    const int ys[3] = {y1, y2, y3};
    int splits = 0;
    int count = 0;
    CString segment;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        char32_t c = text.GetAt(i);
        // "ABCD+EF+GH" gives "ABCD" and "EF+GH": the first plus is dropped at the split, the
        // second follows only two characters and is kept.
        if (c == U'+' && count >= 4 && splits < 2) {
            if (splits == 0)
                SetPointSize(7);
            TextOut(segment, x, ys[splits]);
            ++splits;
            segment.Empty();
            count = 0;
            continue;
        }
        segment += c;
        ++count;
    }
    // At most two splits happen, so the index stays within the three positions. An empty text is
    // written at y1.
    TextOut(segment, x, ys[splits]);
    SetPointSize(8);
}

void CFormatText::DrawImprint(CDC* pDC, int x, int y, int align, int angle)
{
    CString text = CString("   Korvalin ") + KORVALIN_VERSION + " ";
    // The height follows the writer's own device context, so pDC needs the same mapping mode. The
    // writer stays at 6 points afterwards.
    SetPointSize(6);
    CFont* oldFont = pDC->GetCurrentFont();
    COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    COLORREF oldBk = pDC->SetBkColor(RGB(255, 255, 255));
    int oldMode = pDC->SetBkMode(OPAQUE);
    UINT a = align == 0 ? TA_LEFT : align == 2 ? TA_RIGHT : TA_CENTER;
    UINT oldAlign = pDC->SetTextAlign(a);
    CFont font;
    // GDI angles are tenths of a degree counter-clockwise, so 3600 - angle turns the text
    // clockwise; angle 0 gives a full turn, which is level.
    font.CreateFont(m_nHeight, 0, 3600 - angle, 3600 - angle, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_LH_ANGLES, DEFAULT_QUALITY, FF_MODERN, "Courier New");
    pDC->SelectObject(&font);
    pDC->TextOut(x, y, text);
    pDC->SelectObject(oldFont);
    font.DeleteObject();
    pDC->SetTextAlign(oldAlign);
    pDC->SetBkMode(oldMode);
    pDC->SetBkColor(oldBk);
    pDC->SetTextColor(oldText);
}
