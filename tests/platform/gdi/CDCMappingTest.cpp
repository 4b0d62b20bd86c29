/*
 * Checks how CDC converts between logical units and device pixels under MM_TEXT, MM_LOMETRIC and
 * MM_HIMETRIC. Most tests use a CDC without an image and pretend a resolution through
 * SetDeviceCaps, so that the results can be worked out by hand: pixels are units * dpi / 254 for
 * MM_LOMETRIC and units * dpi / 2540 for MM_HIMETRIC, with y negated in both. Resolution, mode and
 * origins are set before points are converted. The clip box tests draw on a real QPainter instead,
 * because the clip comes from there.
 */
#include "platform/gdi/CDC.h"
#include "tests/platform/gdi/ImageProbe.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using korvalin::test::WhiteImage;

struct MappingCase {
    int mode;
    int dpi;
    CPoint logical;
    CPoint device;
};

class CDCMappingCases : public testing::TestWithParam<MappingCase> {};

TEST_P(CDCMappingCases, LogicalPointLandsOnRoundedDevicePixel)
{
    const MappingCase& c = GetParam();
    CDC dc;
    dc.SetDeviceCaps(c.dpi, c.dpi, 1000, 1000);
    dc.SetMapMode(c.mode);
    // LPtoDP converts in place, so it works on a copy of the constant parameter.
    CPoint p = c.logical;
    dc.LPtoDP(&p);
    EXPECT_EQ(p, c.device);
}

// At 127 dpi a unit of 0.1 mm is exactly half a pixel, which gives true halves: -3 * 127 / 254 =
// -1.5 becomes -2. MM_TEXT ignores the 600 dpi and passes the point through.
INSTANTIATE_TEST_SUITE_P(
    Modes, CDCMappingCases,
    testing::Values(MappingCase{MM_TEXT, 600, {17, 23}, {17, 23}},
                    MappingCase{MM_LOMETRIC, 254, {100, -100}, {100, 100}},
                    MappingCase{MM_LOMETRIC, 600, {100, -100}, {236, 236}},   // 236.22
                    MappingCase{MM_LOMETRIC, 600, {2, -2}, {5, 5}},           // 4.72 rounds up
                    MappingCase{MM_LOMETRIC, 300, {127, 127}, {150, -150}},   // y up: positive y above the origin
                    MappingCase{MM_HIMETRIC, 600, {2540, -1000}, {600, 236}}, // 236.22
                    MappingCase{MM_HIMETRIC, 96, {1000, -1000}, {38, 38}},    // 37.80
                    // Halves round away from zero on both sides of the origin.
                    MappingCase{MM_LOMETRIC, 127, {1, -1}, {1, 1}},
                    MappingCase{MM_LOMETRIC, 127, {-1, 1}, {-1, -1}},
                    MappingCase{MM_LOMETRIC, 127, {-3, 3}, {-2, -2}}));

TEST(CDCMappingTest, NegativeCoordinatesMapSymmetricallyToPositiveOnes)
{
    CDC dc;
    dc.SetDeviceCaps(600, 600, 1000, 1000);
    dc.SetMapMode(MM_LOMETRIC);
    // Rounding down would break the symmetry: 1 unit is 2.36 pixels and gives 2, but -2.36 would
    // give -3.
    for (int v = 0; v < 400; ++v) {
        CPoint pos(v, v), neg(-v, -v);
        dc.LPtoDP(&pos);
        dc.LPtoDP(&neg);
        ASSERT_EQ(neg.x, -pos.x) << v;
        ASSERT_EQ(neg.y, -pos.y) << v;
    }
}

TEST(CDCMappingTest, LogicalUnitsCoarserThanPixelsSurviveARoundTrip)
{
    CDC dc;
    dc.SetDeviceCaps(600, 600, 5000, 7000);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(37, 55);
    dc.SetWindowOrg(-12, 80);
    // One unit is about 2.36 pixels here. Rounding to a pixel shifts a point by at most half a
    // pixel, about 0.21 units, so rounding back finds the same unit.
    for (int v = -1500; v <= 1500; v += 7) {
        CPoint p(v, -v);
        dc.LPtoDP(&p);
        dc.DPtoLP(&p);
        ASSERT_EQ(p, CPoint(v, -v)) << v;
    }
}

TEST(CDCMappingTest, PixelsCoarserThanLogicalUnitsSurviveARoundTrip)
{
    CDC dc;
    dc.SetDeviceCaps(600, 600, 5000, 7000);
    dc.SetMapMode(MM_HIMETRIC);
    // Starts from device points, unlike the test above: a pixel spans about 4.23 units, so several
    // logical values share one pixel and only this direction can be exact.
    for (int v = -3000; v <= 3000; v += 13) {
        CPoint p(v, v);
        dc.DPtoLP(&p);
        dc.LPtoDP(&p);
        ASSERT_EQ(p, CPoint(v, v)) << v;
    }
}

TEST(CDCMappingTest, OriginsShiftLogicalAndDevicePoints)
{
    CDC dc;
    // At 254 dpi one MM_LOMETRIC unit is one pixel, which leaves only the origins and the flipped
    // y axis to see.
    dc.SetDeviceCaps(254, 254, 1000, 1000);
    dc.SetMapMode(MM_LOMETRIC);
    EXPECT_EQ(dc.SetViewportOrg(100, 200), CPoint(0, 0));
    EXPECT_EQ(dc.SetWindowOrg(10, 20), CPoint(0, 0));
    // The window origin (10, 20) lands on the viewport origin (100, 200). The second point lies 10
    // units lower in logical terms, so its device y grows to 210.
    CPoint points[2] = {CPoint(10, 20), CPoint(20, 10)};
    dc.LPtoDP(points, 2);
    EXPECT_EQ(points[0], CPoint(100, 200));
    EXPECT_EQ(points[1], CPoint(110, 210));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(100, 200));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(10, 20));
}

TEST(CDCMappingTest, RectanglesKeepTheirOrientation)
{
    CDC dc;
    dc.SetDeviceCaps(254, 254, 1000, 1000);
    dc.SetMapMode(MM_LOMETRIC);
    CRect r(10, -10, 50, -90);
    dc.LPtoDP(&r);
    EXPECT_EQ(r, CRect(10, 10, 50, 90));
    dc.DPtoLP(&r);
    EXPECT_EQ(r, CRect(10, -10, 50, -90));
    // Height is bottom minus top, -90 - (-10) = -80. With y growing upwards IsRectEmpty therefore
    // reports true for a rectangle that does cover an area.
    EXPECT_EQ(r.Height(), -80);
    EXPECT_TRUE(r.IsRectEmpty());
}

TEST(CDCMappingTest, SetMapModeReturnsThePreviousMode)
{
    CDC dc;
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
    EXPECT_EQ(dc.SetMapMode(MM_HIMETRIC), MM_LOMETRIC);
    EXPECT_EQ(dc.GetMapMode(), MM_HIMETRIC);
}

TEST(CDCMappingTest, DeviceCapsComeFromTheImageUnlessAPrinterIsPretended)
{
    QImage image = WhiteImage(300, 200, 300);
    CDC dc(&image);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 300);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 200);

    // Pretended values take precedence over those of the image, which stays attached.
    dc.SetDeviceCaps(600, 600, 4760, 6779);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 6779);
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 202); // 201.5 mm
}

TEST(CDCMappingTest, HimetricSizesScaleWithThePixelsPerInch)
{
    CDC dc;
    // Different resolutions per axis show that cx uses the horizontal one and cy the vertical one.
    dc.SetDeviceCaps(600, 300, 1000, 1000);
    SIZE s{2540, 1000};
    dc.HIMETRICtoDP(&s);
    EXPECT_EQ(s.cx, 600);
    EXPECT_EQ(s.cy, 118); // 118.11
    // A size is a length, not a position: its sign is kept and y is not flipped.
    SIZE n{-1000, -1000};
    dc.HIMETRICtoDP(&n);
    EXPECT_EQ(n.cx, -236);
    EXPECT_EQ(n.cy, -118);
}

} // namespace

TEST(CDCMappingTest, PointsToDeviceUnits)
{
    int himetric = 10;
    PointsToHimetric(himetric);
    EXPECT_EQ(himetric, 360);
    int lometric = 10;
    PointsToLometric(lometric);
    EXPECT_EQ(lometric, 30);
}

namespace {

TEST(CDCClipBoxTest, WholeDeviceOrThePaintersClipInLogicalUnits)
{
    QImage image(400, 300, QImage::Format_RGB32);
    // Locals are destroyed in reverse order, so the painter ends before the image it paints on.
    QPainter painter(&image);
    CDC dc(&painter);
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 400, 300));

    painter.setClipRect(QRect(10, 20, 30, 40));
    dc.GetClipBox(&box);
    // QRect takes a width and a height, CRect a right and a bottom edge: 10 + 30 = 40 and 20 + 40
    // = 60.
    EXPECT_EQ(box, CRect(10, 20, 40, 60));

    // Under MM_LOMETRIC at 96 dpi: y grows upwards, 0.1 mm per unit.
    dc.SetMapMode(MM_LOMETRIC);
    dc.GetClipBox(&box);
    CRect expected(10, 20, 40, 60);
    dc.DPtoLP(&expected);
    EXPECT_EQ(box, expected);
    EXPECT_LT(box.bottom, box.top);

    // This clip lies wholly outside the 400 x 300 image, so nothing remains to draw on.
    painter.setClipRect(QRect(500, 500, 10, 10));
    EXPECT_EQ(dc.GetClipBox(&box), NULLREGION);
}

} // namespace
