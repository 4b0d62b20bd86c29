/*
 * Draws lines, rectangles and bitmaps through a CDC onto a small white QImage and reads the pixels
 * back, so the tests judge the ink and not the calls. A typical test creates the image, a CDC on
 * it and a pen or brush, draws, and measures a bounding box or single pixels with the ImageProbe
 * helpers. Several images have 254 dpi, where one MM_LOMETRIC unit is one pixel and logical (x,
 * -y) is pixel (x, y). Tests of pure state, such as palettes and the save stack, use a CDC without
 * an image.
 */
#include "platform/gdi/CDC.h"
#include "tests/platform/gdi/ImageProbe.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

namespace {

using korvalin::test::BoundsWhere;
using korvalin::test::CountPixels;
using korvalin::test::InkBounds;
using korvalin::test::IsInk;
using korvalin::test::WhiteImage;

TEST(CDCShapesTest, LineToLeavesTheEndPointUndrawn)
{
    QImage image = WhiteImage(100, 100, 96);
    CDC dc(&image);
    dc.MoveTo(10, 10);
    dc.LineTo(20, 10);
    dc.MoveTo(10, 30);
    dc.LineTo(10, 40);
    EXPECT_EQ(InkBounds(image.copy(0, 0, 100, 20)), QRect(10, 10, 10, 1));
    // The copy starts at row 25, so image row 30 is row 5 here and the horizontal line on row 10
    // stays out of the box. Ten inked rows are 30 to 39; row 40, the end point, is blank.
    EXPECT_EQ(InkBounds(image.copy(0, 25, 100, 30)), QRect(10, 5, 1, 10));
    // The position still moves to the end point, so a further LineTo would start on the pixel this
    // one left out.
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(10, 40));
}

TEST(CDCShapesTest, MoveToReturnsThePreviousPosition)
{
    CDC dc;
    EXPECT_EQ(dc.MoveTo(5, 6), CPoint(0, 0));
    EXPECT_EQ(dc.MoveTo(7, 8), CPoint(5, 6));
}

// The width is in logical units of the mode; pixels is the thickness expected on an image of that
// dpi.
struct PenWidthCase {
    int mode;
    int dpi;
    int width;
    int pixels;
};

class PenWidthCases : public testing::TestWithParam<PenWidthCase> {};

TEST_P(PenWidthCases, HorizontalLineIsAsThickAsThePenInPixels)
{
    const PenWidthCase& c = GetParam();
    QImage image = WhiteImage(400, 200, c.dpi);
    CDC dc(&image);
    dc.SetMapMode(c.mode);
    CPen pen(PS_SOLID, c.width, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    CPoint ends[2] = {CPoint(20, 100), CPoint(300, 100)};
    // Choosing the ends in pixels and converting them back puts the line on row 100 in each
    // mapping mode, whichever way its y axis runs.
    dc.DPtoLP(ends, 2);
    dc.MoveTo(ends[0]);
    dc.LineTo(ends[1]);
    // Column 150 alone is cut out, far from both ends, so the height of its ink is the line's
    // thickness and the shape of the ends has no influence.
    QRect ink = BoundsWhere(image.copy(150, 0, 1, 200), IsInk);
    EXPECT_EQ(ink.height(), c.pixels);
}

// Width 0 means one pixel in any mode and resolution. At 254 dpi a millimetre is 10 pixels, so 7
// units of 0.1 mm and 70 units of 0.01 mm both give 7 pixels.
INSTANTIATE_TEST_SUITE_P(Widths, PenWidthCases,
                         testing::Values(PenWidthCase{MM_TEXT, 96, 0, 1}, PenWidthCase{MM_TEXT, 96, 1, 1},
                                         PenWidthCase{MM_LOMETRIC, 600, 0, 1}, PenWidthCase{MM_HIMETRIC, 600, 0, 1},
                                         PenWidthCase{MM_LOMETRIC, 254, 7, 7},
                                         PenWidthCase{MM_HIMETRIC, 254, 70, 7}));

TEST(CDCShapesTest, NullPenDrawsNoLine)
{
    QImage image = WhiteImage(100, 100, 96);
    CDC dc(&image);
    CPen pen(PS_NULL, 0, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(10, 10);
    dc.LineTo(90, 90);
    EXPECT_TRUE(InkBounds(image).isNull());
    EXPECT_EQ(dc.SelectObject(old), &pen);
}

TEST(CDCShapesTest, DottedPenLeavesGapsAlongTheLine)
{
    QImage image = WhiteImage(100, 20, 96);
    CDC dc(&image);
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    dc.MoveTo(10, 10);
    dc.LineTo(90, 10);
    int inked = 0;
    for (int x = 10; x < 90; ++x)
        inked += IsInk(image.pixel(x, 10));
    // A solid line would ink all 80 columns from 10 to 89. The wide bounds ask for dots and gaps
    // without fixing the dot pattern.
    EXPECT_GT(inked, 10);
    EXPECT_LT(inked, 70);
}

TEST(CDCShapesTest, DottedPenOfOneUnitIsOnePixelThickUnderLometric)
{
    QImage image = WhiteImage(300, 100, 600);
    CDC dc(&image);
    // At 600 dpi one unit is 600 / 254, about 2.4 pixels, so a pen merely scaled with the mapping
    // mode would come out thicker than the one pixel demanded below.
    dc.SetMapMode(MM_LOMETRIC);
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    dc.MoveTo(10, -20);
    dc.LineTo(110, -20);
    QRect ink = InkBounds(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_EQ(ink.height(), 1);
    // With the ink one row high, an unbroken black line would have as many black pixels as the box
    // is wide; fewer means there are gaps.
    EXPECT_LT(CountPixels(image, qRgb(0, 0, 0)), ink.width());
}

TEST(CDCShapesTest, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    QImage image = WhiteImage(100, 100, 96);
    CDC dc(&image);
    CBrush brush(RGB(0, 0, 255));
    CPen pen(PS_SOLID, 0, RGB(255, 0, 0));
    dc.SelectObject(&brush);
    dc.SelectObject(&pen);
    dc.Rectangle(10, 20, 30, 50);
    // Right and bottom are exclusive: columns 10 to 29 and rows 20 to 49 give 20 x 30 pixels. The
    // outline lies inside that box, which is why the corner pixel (29, 49) has the pen's colour.
    EXPECT_EQ(BoundsWhere(image, [](QRgb p) { return p != qRgb(255, 255, 255); }), QRect(10, 20, 20, 30));
    EXPECT_EQ(image.pixel(10, 20), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(29, 49), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 35), qRgb(0, 0, 255));
}

TEST(CDCShapesTest, RectangleWithTheNullPenFillsWithoutRightAndBottomEdges)
{
    QImage image = WhiteImage(100, 100, 254);
    CDC dc(&image);
    dc.SetMapMode(MM_LOMETRIC);
    CBrush brush(RGB(200, 200, 200));
    dc.SelectObject(&brush);
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    ASSERT_NE(oldPen, nullptr);
    dc.Rectangle(10, -20, 30, -50);
    EXPECT_EQ(BoundsWhere(image, [](QRgb p) { return p != qRgb(255, 255, 255); }), QRect(10, 20, 20, 30));
    // The count of 600 matches the area of the box, so the fill reaches each pixel in it and
    // leaves no hole or differently coloured border.
    EXPECT_EQ(CountPixels(image, qRgb(200, 200, 200)), 20 * 30);
    // The pen handed back must be the very object GetStockObject returns, so a stock object has to
    // keep one address between calls.
    EXPECT_EQ(dc.SelectObject(oldPen), CGdiObject::GetStockObject(NULL_PEN));
}

TEST(CDCShapesTest, HollowBrushDrawsOnlyTheOutline)
{
    QImage image = WhiteImage(100, 100, 96);
    CDC dc(&image);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(10, 10, 20, 20);
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 255, 255));
    EXPECT_TRUE(IsInk(image.pixel(10, 15)));
    EXPECT_TRUE(IsInk(image.pixel(19, 15)));
    // Column 19 holds the right edge, because the right coordinate 20 is itself outside the
    // rectangle.
    EXPECT_FALSE(IsInk(image.pixel(20, 15)));
}

// A 2 x 2 bitmap of 24 bits, stored bottom-up: bottom row red, green; top
// row blue, white. Rows are padded to 8 bytes.
struct TinyDib {
    BITMAPINFO info{};
    std::vector<BYTE> bits;
    TinyDib()
    {
        info.bmiHeader.biSize = 40;
        info.bmiHeader.biWidth = 2;
        info.bmiHeader.biHeight = 2;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        // Each pixel is stored blue, green, red, so 0, 0, 255 is red. Two pixels take 6 bytes, and
        // two zero bytes fill the row up to a multiple of four.
        bits = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
    }
};

const QRgb kRed = qRgb(255, 0, 0), kGreen = qRgb(0, 255, 0), kBlue = qRgb(0, 0, 255), kWhite = qRgb(255, 255, 255);

TEST(CDCShapesTest, StretchDIBitsWithNegativeHeightUnderYUpDrawsUpright)
{
    TinyDib dib;
    QImage image = WhiteImage(200, 200, 254);
    CDC dc(&image);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetStretchBltMode(COLORONCOLOR);
    // The 2 x 2 source covers pixels 100 to 139 both ways, so each source pixel becomes a 20 x 20
    // block. The result is the number of source rows, not the 40 rows painted.
    EXPECT_EQ(dc.StretchDIBits(100, -100, 40, -40, 0, 0, 2, 2, dib.bits.data(), &dib.info, DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(image.pixel(105, 105), kBlue);
    EXPECT_EQ(image.pixel(135, 105), kWhite);
    EXPECT_EQ(image.pixel(105, 135), kRed);
    EXPECT_EQ(image.pixel(135, 135), kGreen);
    EXPECT_EQ(image.pixel(99, 105), kWhite);
    EXPECT_EQ(image.pixel(105, 99), kWhite);
    // Nearest-neighbour scaling: only the four colours, no blends.
    int counted = CountPixels(image, kRed) + CountPixels(image, kGreen) + CountPixels(image, kBlue);
    // White is left out of the sum because it cannot be told from the background. Any blended
    // pixel at a block border would make the total fall short of 1200.
    EXPECT_EQ(counted, 3 * 20 * 20);
}

TEST(CDCShapesTest, StretchDIBitsUnderMmTextIsUprightWithPositiveHeightAndMirrorsWithNegative)
{
    TinyDib dib;
    QImage image = WhiteImage(200, 200, 96);
    CDC dc(&image);
    dc.StretchDIBits(10, 10, 20, 20, 0, 0, 2, 2, dib.bits.data(), &dib.info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(image.pixel(12, 12), kBlue);
    EXPECT_EQ(image.pixel(12, 28), kRed);
    // Starting at y 30 with height -20 covers rows 10 to 29 again, but with y running down the
    // negative height flips the picture, so the red bottom row comes out on top.
    dc.StretchDIBits(100, 30, 20, -20, 0, 0, 2, 2, dib.bits.data(), &dib.info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(image.pixel(102, 12), kRed);
    EXPECT_EQ(image.pixel(102, 28), kBlue);
}

TEST(CDCShapesTest, StretchDIBitsReadsTopDownAndPalettedBitmaps)
{
    // 4 bits, 3 x 2, top-down: first row indexes 0 1 2, second row 2 1 0.
    std::vector<BYTE> block(40 + 3 * 4);
    // The colour table follows the header directly and BITMAPINFO declares room for one entry
    // only, so a byte block sized for header and three entries backs the structure.
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    // The height of -2 marks the rows as stored top-down, and the 3 near the end is the number of
    // colour table entries in use.
    info->bmiHeader = BITMAPINFOHEADER{40, 3, -2, 1, 4, BI_RGB, 0, 0, 0, 3, 0};
    RGBQUAD* table = info->bmiColors;
    table[0] = RGBQUAD{0, 0, 255, 0};
    table[1] = RGBQUAD{0, 255, 0, 0};
    table[2] = RGBQUAD{255, 0, 0, 0};
    // The high half of a byte is the left pixel: 0x01, 0x20 reads 0, 1, 2 and an unused half. Zero
    // bytes fill each row to four.
    std::vector<BYTE> bits = {0x01, 0x20, 0, 0, 0x21, 0x00, 0, 0};
    QImage image = WhiteImage(60, 40, 96);
    CDC dc(&image);
    dc.StretchDIBits(0, 0, 30, 20, 0, 0, 3, 2, bits.data(), info, DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(image.pixel(5, 5), kRed);
    EXPECT_EQ(image.pixel(15, 5), kGreen);
    EXPECT_EQ(image.pixel(25, 5), kBlue);
    EXPECT_EQ(image.pixel(5, 15), kBlue);
    EXPECT_EQ(image.pixel(25, 15), kRed);
}

TEST(CDCShapesTest, StretchDIBitsShrinksByPickingTheNearestPixels)
{
    // 8 bits, 400 x 300, bottom-up: four bands of 100 columns (red, green,
    // blue, white) in the upper 200 rows, black in the lower 100.
    const int w = 400, h = 300;
    std::vector<BYTE> block(40 + 5 * 4);
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = BITMAPINFOHEADER{40, w, h, 1, 8, BI_RGB, 0, 0, 0, 5, 0};
    info->bmiColors[0] = RGBQUAD{0, 0, 255, 0};
    info->bmiColors[1] = RGBQUAD{0, 255, 0, 0};
    info->bmiColors[2] = RGBQUAD{255, 0, 0, 0};
    info->bmiColors[3] = RGBQUAD{255, 255, 255, 0};
    info->bmiColors[4] = RGBQUAD{0, 0, 0, 0};
    std::vector<BYTE> bits(size_t(w) * h);
    // Stored row 0 is the bottom of the picture, so rows below 100 form the black band. A row of
    // 400 bytes is already a multiple of four and needs no padding.
    for (int stored = 0; stored < h; ++stored)
        for (int x = 0; x < w; ++x)
            bits[size_t(stored) * w + size_t(x)] = stored < 100 ? 4 : BYTE(x / 100);
    QImage image = WhiteImage(40, 40, 96);
    CDC dc(&image);
    dc.SetStretchBltMode(COLORONCOLOR);
    // Each target pixel stands for 50 columns and 100 rows, so two neighbours fall into each
    // colour band and the third row into the black one. The return value again counts source rows,
    // 300 and not 3.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 8, 3, 0, 0, w, h, bits.data(), info, DIB_RGB_COLORS, SRCCOPY), h);
    const QRgb row[8] = {kRed, kRed, kGreen, kGreen, kBlue, kBlue, kWhite, kWhite};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(image.pixel(x, 0), row[x]) << x;
        EXPECT_EQ(image.pixel(x, 1), row[x]) << x;
        EXPECT_EQ(image.pixel(x, 2), qRgb(0, 0, 0)) << x;
    }
    EXPECT_EQ(image.pixel(8, 0), kWhite);
    EXPECT_EQ(image.pixel(0, 3), kWhite);
}

TEST(CDCShapesTest, StretchDIBitsDrawsNothingForCompressedBits)
{
    TinyDib dib;
    // Only the compression field changes; the same bits drawn uncompressed would leave ink, so a
    // blank image and a result of 0 come from the refusal.
    dib.info.bmiHeader.biCompression = BI_RLE8;
    QImage image = WhiteImage(50, 50, 96);
    CDC dc(&image);
    EXPECT_EQ(dc.StretchDIBits(0, 0, 20, 20, 0, 0, 2, 2, dib.bits.data(), &dib.info, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_TRUE(InkBounds(image).isNull());
}

TEST(CDCShapesTest, PalettesHaveNoEffectButCountTheirEntries)
{
    // LOGPALETTE already contains one entry, so 15 more make the 16 announced in palNumEntries.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 15 * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
    log->palVersion = 0x300;
    log->palNumEntries = 16;
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(log));
    CDC dc;
    EXPECT_EQ(dc.RealizePalette(), 0u);
    EXPECT_EQ(dc.SelectPalette(&palette, TRUE), nullptr);
    EXPECT_EQ(dc.RealizePalette(), 16u);
    EXPECT_EQ(dc.SelectPalette(nullptr, FALSE), &palette);
}

TEST(CDCShapesTest, RestoreDCBringsBackTheSavedState)
{
    CDC dc;
    CFont font;
    font.CreateFont(-30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    CFont* original = dc.GetCurrentFont();
    int level = dc.SaveDC();
    EXPECT_EQ(level, 1);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(10, 20);
    dc.SetTextAlign(TA_CENTER);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextCharacterExtra(3);
    dc.SelectObject(&font);
    EXPECT_EQ(dc.SaveDC(), 2);
    dc.SetTextColor(RGB(9, 9, 9));
    // A level of -1 means the most recent save. The text colour was changed after it and goes back
    // to black, while the mapping mode was set before it and stays.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetMapMode(), MM_LOMETRIC);
    // A positive level is the number SaveDC returned. Going back to level 1 also uses that save
    // up, so the stack is empty and the last RestoreDC fails.
    EXPECT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetTextCharacterExtra(), 0);
    EXPECT_EQ(dc.GetCurrentFont(), original);
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST(CDCShapesTest, DrawingLeavesTheCallersPainterAsItWas)
{
    QImage image = WhiteImage(100, 100, 96);
    QPainter painter(&image);
    painter.translate(20, 30);
    CDC dc(&painter);
    dc.MoveTo(0, 0);
    // The DC draws on top of the painter's own translation, so its origin lands on pixel (20, 30).
    dc.LineTo(10, 0);
    dc.TextOut(0, 10, "x");
    EXPECT_EQ(painter.transform().dx(), 20);
    EXPECT_EQ(painter.transform().dy(), 30);
    painter.end();
    EXPECT_TRUE(IsInk(image.pixel(20, 30)));
    EXPECT_FALSE(IsInk(image.pixel(0, 0)));
}

TEST(BitmapLayoutTest, FileHeaderFieldsSitAtTheirFileOffsets)
{
    // The first field takes two bytes, so offset 2 holds only if the structure is packed; natural
    // alignment would move bfSize to 4 and break reading headers straight from a file.
    EXPECT_EQ(offsetof(BITMAPFILEHEADER, bfSize), 2u);
    EXPECT_EQ(offsetof(BITMAPFILEHEADER, bfOffBits), 10u);
    EXPECT_EQ(offsetof(BITMAPINFOHEADER, biBitCount), 14u);
    EXPECT_EQ(offsetof(BITMAPINFOHEADER, biClrUsed), 32u);
    const BYTE bytes[4] = {1, 2, 3, 4};
    RGBQUAD q;
    std::memcpy(&q, bytes, 4);
    EXPECT_EQ(q.rgbBlue, 1);
    EXPECT_EQ(q.rgbRed, 3);
}

} // namespace
