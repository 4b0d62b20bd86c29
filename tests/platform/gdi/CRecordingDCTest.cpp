/*
 * Runs drawing calls on a CRecordingDC and inspects the list of texts, lines, rectangles and
 * bitmaps it keeps, so page layouts can be checked without looking at pixels. A record holds
 * logical coordinates together with the state in force at the time of the call. The last two tests
 * tie the recorder to real painting: it measures like a CDC of the same resolution, and one built
 * on an image paints as well.
 */
#include "platform/gdi/CRecordingDC.h"
#include "tests/platform/gdi/ImageProbe.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using korvalin::test::InkBounds;
using korvalin::test::WhiteImage;

TEST(CRecordingDCTest, RecordsTextsWithLogicalPositionAlignmentAndFont)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    CFont font;
    font.CreateFont(-27, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_STRING_PRECIS, CLIP_LH_ANGLES,
                    DEFAULT_QUALITY, FF_SWISS, "Arial");
    CFont* old = dc.SelectObject(&font);
    dc.SetTextAlign(TA_RIGHT);
    dc.SetTextCharacterExtra(2);
    dc.TextOut(1800, -250, "Seite 1");
    // Has to be measured before the old font is selected again, or it would not match the extent
    // stored with the text.
    const CSize extent = dc.GetTextExtent("Seite 1");
    dc.SelectObject(old);

    ASSERT_EQ(dc.Texts().size(), 1u);
    const DCTextRecord* t = dc.FindText("Seite 1");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->position, CPoint(1800, -250));
    EXPECT_EQ(t->align, TA_RIGHT);
    // The font is no longer selected at this point, so the record must have kept the face, height
    // and weight from the time of the TextOut.
    EXPECT_STREQ(t->face, "Arial");
    EXPECT_EQ(t->height, -27);
    EXPECT_EQ(t->weight, FW_BOLD);
    EXPECT_EQ(t->charExtra, 2);
    EXPECT_EQ(t->mapMode, MM_LOMETRIC);
    EXPECT_EQ(t->bkMode, OPAQUE);
    EXPECT_EQ(t->extent, extent);
    EXPECT_EQ(dc.FindText("Seite 2"), nullptr);
}

TEST(CRecordingDCTest, TextCountsAreCharactersNotBytes)
{
    CRecordingDC dc;
    // The ä takes two bytes in UTF-8, so the first five characters are six bytes; counting bytes
    // would end the text at "Läng".
    dc.TextOut(0, 0, "Länge Ø", 5);
    ASSERT_EQ(dc.Texts().size(), 1u);
    EXPECT_STREQ(dc.Texts()[0].text, "Länge");
    EXPECT_EQ(dc.GetTextExtent("Länge Ø", 5), dc.GetTextExtent("Länge"));
}

TEST(CRecordingDCTest, RecordsClippedTextWithItsRectangle)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_HIMETRIC);
    CRect clip(100, -200, 900, -500);
    dc.ExtTextOut(100, -200, ETO_CLIPPED, &clip, "A 1", nullptr);
    ASSERT_EQ(dc.Texts().size(), 1u);
    EXPECT_TRUE(dc.Texts()[0].clipped);
    EXPECT_EQ(dc.Texts()[0].clipRect, clip);
}

TEST(CRecordingDCTest, RecordsLinesAndRectanglesInLogicalUnits)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    CPen pen(PS_SOLID, 7, RGB(0, 0, 0));
    dc.SelectObject(&pen);
    dc.MoveTo(100, -100);
    dc.LineTo(1900, -100);
    dc.LineTo(1900, -2700);
    CBrush tint(RGB(200, 200, 200));
    dc.SelectObject(&tint);
    dc.SelectStockObject(NULL_PEN);
    dc.Rectangle(100, -300, 500, -350);

    ASSERT_EQ(dc.Lines().size(), 2u);
    EXPECT_EQ(dc.Lines()[0].from, CPoint(100, -100));
    EXPECT_EQ(dc.Lines()[0].to, CPoint(1900, -100));
    EXPECT_EQ(dc.Lines()[0].penWidth, 7);
    // LineTo moved the current position, so the second line begins where the first one ended
    // without another MoveTo.
    EXPECT_EQ(dc.Lines()[1].from, CPoint(1900, -100));
    EXPECT_EQ(dc.Lines()[1].to, CPoint(1900, -2700));
    ASSERT_EQ(dc.Rectangles().size(), 1u);
    EXPECT_EQ(dc.Rectangles()[0].rect, CRect(100, -300, 500, -350));
    EXPECT_EQ(dc.Rectangles()[0].penStyle, PS_NULL);
    EXPECT_FALSE(dc.Rectangles()[0].hollowBrush);
    EXPECT_EQ(dc.Rectangles()[0].brushColor, RGB(200, 200, 200));
    dc.ClearRecords();
    EXPECT_TRUE(dc.Lines().empty());
    EXPECT_TRUE(dc.Rectangles().empty());
}

TEST(CRecordingDCTest, RecordsBitmapsWithTheirDestination)
{
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{40, 1, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    const BYTE bits[4] = {0, 0, 0, 0};
    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    dc.StretchDIBits(100, -50, 300, -200, 0, 0, 1, 1, bits, &info, DIB_RGB_COLORS, SRCCOPY);
    ASSERT_EQ(dc.Bitmaps().size(), 1u);
    // The record keeps corners instead of a size: 100 + 300 = 400 and -50 - 200 = -250. The
    // negative height is kept and not turned round.
    EXPECT_EQ(dc.Bitmaps()[0].dest, CRect(100, -50, 400, -250));
    EXPECT_EQ(dc.Bitmaps()[0].source, CSize(1, 1));
}

TEST(CRecordingDCTest, MeasuresLikeAPaintingDcOfTheSameResolution)
{
    CRecordingDC recording(600, 600, 4961, 7016);
    QImage image = WhiteImage(200, 200, 600);
    CDC painting(&image);
    CFont font;
    font.CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "Arial");
    // Both go through the base class, so the same calls set them up. The cast gives the list's two
    // pointers one type, which the loop needs.
    for (CDC* dc : {static_cast<CDC*>(&recording), &painting}) {
        dc->SetMapMode(MM_LOMETRIC);
        dc->SelectObject(&font);
    }
    // The image is just 200 pixels wide against the recorder's 4961, so the extent may depend on
    // the resolution but not on the page size.
    EXPECT_EQ(recording.GetTextExtent("Mittelwert 4,25 cm"), painting.GetTextExtent("Mittelwert 4,25 cm"));
    EXPECT_EQ(recording.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(recording.GetDeviceCaps(HORZRES), 4961);
}

TEST(CRecordingDCTest, ADeviceRecordingDcAlsoPaints)
{
    QImage image = WhiteImage(200, 100, 96);
    {
        CRecordingDC dc(&image);
        dc.TextOut(10, 10, "Hallo");
        ASSERT_EQ(dc.Texts().size(), 1u);
        EXPECT_EQ(dc.Texts()[0].position, CPoint(10, 10));
    }
    EXPECT_FALSE(InkBounds(image).isNull());
}

} // namespace
