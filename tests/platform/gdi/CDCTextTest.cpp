/*
 * Checks how a CDC measures and places text, and how CFont and DeviceFont turn a requested font
 * into a Qt font. Most drawing tests select a font, take the extent, draw, and compare the ink's
 * bounds with numbers worked out from the metrics of Liberation Sans, so these tests depend on the
 * Liberation fonts being installed. Small tolerances absorb side margins of the letters and
 * rounding. Other tests need no image: they read default state, returned previous values, or the
 * LOGFONT and face name that a font ends up with.
 */
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/DeviceFont.h"
#include "tests/platform/gdi/ImageProbe.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using korvalin::test::BoundsWhere;
using korvalin::test::CountPixels;
using korvalin::test::InkBounds;
using korvalin::test::WhiteImage;

// At 254 dpi one MM_LOMETRIC unit is one pixel; the origin is the image's
// top-left corner, so logical (x, -y) is pixel (x, y).
constexpr int kDpi = 254;

// Creates the font in the caller's object and selects it by pointer, so the caller must keep the
// CFont alive while the DC uses it. A negative height asks for the em size, a positive one for the
// whole cell.
void SelectArial(CDC& dc, CFont& font, int height, int weight = FW_NORMAL)
{
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, OUT_STRING_PRECIS, CLIP_LH_ANGLES,
                    DEFAULT_QUALITY, FF_SWISS, "Arial");
    dc.SelectObject(&font);
}

TEST(CDCTextTest, DefaultStateIsGdisDefault)
{
    CDC dc;
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetTextCharacterExtra(), 0);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));
    LOGPEN pen{};
    ASSERT_NE(dc.GetCurrentPen(), nullptr);
    dc.GetCurrentPen()->GetLogPen(&pen);
    EXPECT_EQ(pen.lopnStyle, UINT(PS_SOLID));
    // Width 0 keeps the default pen one pixel thick in any mapping mode.
    EXPECT_EQ(pen.lopnWidth.x, 0);
    EXPECT_EQ(pen.lopnColor, RGB(0, 0, 0));
    LOGBRUSH brush{};
    ASSERT_NE(dc.GetCurrentBrush(), nullptr);
    dc.GetCurrentBrush()->GetLogBrush(&brush);
    EXPECT_EQ(brush.lbStyle, BS_SOLID);
    EXPECT_EQ(brush.lbColor, RGB(255, 255, 255));
}

TEST(CDCTextTest, SettersReturnThePreviousValue)
{
    CDC dc;
    // A setter returns the value it replaces, so the first call yields the default and the second
    // what the first one set. Callers rely on this to put the old value back.
    EXPECT_EQ(dc.SetTextAlign(TA_RIGHT), TA_LEFT);
    EXPECT_EQ(dc.SetTextAlign(TA_CENTER), TA_RIGHT);
    EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.SetBkColor(RGB(1, 2, 3)), RGB(255, 255, 255));
    EXPECT_EQ(dc.SetTextColor(RGB(4, 5, 6)), RGB(0, 0, 0));
    EXPECT_EQ(dc.SetTextCharacterExtra(7), 0);
    EXPECT_EQ(dc.SetTextCharacterExtra(0), 7);
}

TEST(CDCTextTest, NegativeHeightIsTheEmHeightAndTheCellFollowsTheFace)
{
    QImage image = WhiteImage(600, 300, kDpi);
    CDC dc(&image);
    dc.SetMapMode(MM_LOMETRIC);
    CFont font;
    SelectArial(dc, font, -100);
    // Liberation Sans, like Arial: Windows ascent 1854 and descent 434 of 2048 units.
    CSize extent = dc.GetTextExtent("Hg");
    // For an em of 100 pixels the ascent is 1854 * 100 / 2048 = 90.5 and the descent 21.2. Each is
    // rounded by itself, to 91 and 21, before they are added.
    EXPECT_EQ(extent.cy, 91 + 21);
}

// The name serves as the suffix of the generated test, so it must be unique and made of letters,
// digits or underscores.
struct AlignCase {
    UINT align;
    const char* name;
};

class CDCTextAlignCases : public testing::TestWithParam<AlignCase> {};

// Under y up the cell hangs below y with TA_TOP: the ink lies at larger pixel
// rows than y, within one cell.
TEST_P(CDCTextAlignCases, TopAlignedTextHangsBelowItsReferencePoint)
{
    const UINT align = GetParam().align;
    QImage image = WhiteImage(800, 300, kDpi);
    {
        CDC dc(&image);
        dc.SetMapMode(MM_LOMETRIC);
        CFont font;
        SelectArial(dc, font, -60);
        dc.SetTextAlign(align);
        dc.SetBkMode(TRANSPARENT);
        CSize extent = dc.GetTextExtent("HHHH");
        // Makes sure the text is much wider than the tolerances below; with a tiny extent the
        // three alignments could not be told apart.
        ASSERT_GT(extent.cx, 100);
        dc.TextOut(400, -100, "HHHH");

        QRect ink = InkBounds(image);
        ASSERT_FALSE(ink.isNull());
        // Cap height of the face is 0.716 em below an ascent of 0.905 em.
        EXPECT_GE(ink.top(), 100 + 9);
        // With an em of 60 the baseline lies 54 pixels below the cell top and the capitals are 43
        // high, so the ink should begin about 11 rows below 100 and end near row 154.
        EXPECT_LE(ink.top(), 100 + 14);
        EXPECT_LE(ink.bottom(), 100 + 55);
        EXPECT_GE(ink.bottom(), 100 + 52);
        // TA_CENTER contains the bit of TA_RIGHT, so it also works as the mask for the horizontal
        // alignment and drops the vertical flags. TA_LEFT is zero and reaches the default branch.
        switch (align & TA_CENTER) {
        case TA_RIGHT:
            EXPECT_LE(ink.right(), 400);
            // The letter H has a blank margin on both sides, so the ink stops a few pixels short
            // of the reference point; 8 pixels allow for that.
            EXPECT_GE(ink.right(), 400 - 8);
            EXPECT_NEAR(ink.left(), 400 - extent.cx, 8);
            break;
        case TA_CENTER:
            EXPECT_NEAR((ink.left() + ink.right()) / 2.0, 400, 3);
            break;
        default:
            EXPECT_GE(ink.left(), 400);
            EXPECT_LE(ink.left(), 400 + 8);
            EXPECT_NEAR(ink.right(), 400 + extent.cx, 8);
            break;
        }
    }
}

// The generator takes the test suffix from the case's name, so a failure shows the alignment
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Alignments, CDCTextAlignCases,
                         testing::Values(AlignCase{TA_LEFT | TA_TOP, "Left"}, AlignCase{TA_RIGHT | TA_TOP, "Right"},
                                         AlignCase{TA_CENTER | TA_TOP, "Center"}),
                         [](const testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

TEST(CDCTextTest, BaselineAlignedTextSitsOnItsReferencePoint)
{
    QImage image = WhiteImage(600, 300, kDpi);
    CDC dc(&image);
    dc.SetMapMode(MM_LOMETRIC);
    CFont font;
    SelectArial(dc, font, -60);
    dc.SetTextAlign(TA_LEFT | TA_BASELINE);
    dc.TextOut(100, -150, "HHH");
    QRect ink = InkBounds(image);
    // H has no descender, so its lowest ink row marks the baseline, here row 150. The top follows
    // from the cap height, 0.716 * 60 = 43 pixels higher.
    EXPECT_GE(ink.bottom(), 148);
    EXPECT_LE(ink.bottom(), 150);
    EXPECT_NEAR(ink.top(), 150 - 43, 2);
}

TEST(CDCTextTest, TopAlignedTextUnderMmTextHangsBelowY)
{
    QImage image = WhiteImage(400, 200, 96);
    CDC dc(&image);
    CFont font;
    SelectArial(dc, font, -40);
    dc.TextOut(50, 60, "HH");
    QRect ink = InkBounds(image);
    // Here y runs down and the cell hangs below 60. At an em of 40 the ascent is 36.2 and the cap
    // height 28.6, so the ink starts about 7.6 rows further down.
    EXPECT_GE(ink.top(), 60 + 6);
    EXPECT_LE(ink.top(), 60 + 9);
    EXPECT_GE(ink.left(), 50);
}

TEST(CDCTextTest, OpaqueModeFillsTheTextCellWithTheBackgroundColour)
{
    QImage image = WhiteImage(600, 300, kDpi);
    CDC dc(&image);
    dc.SetMapMode(MM_LOMETRIC);
    CFont font;
    SelectArial(dc, font, -50);
    dc.SetBkColor(RGB(255, 0, 0));
    CSize extent = dc.GetTextExtent("Wert 1,5");
    dc.TextOut(100, -100, "Wert 1,5");

    QRect red = BoundsWhere(image, [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; });
    // The fill must match the measured extent exactly, with its corner on the reference point, so
    // measuring and painting have to share one cell size. The black letters lie inside and do not
    // move the bounds of the red.
    EXPECT_EQ(red, QRect(100, 100, extent.cx, extent.cy));
}

TEST(CDCTextTest, TransparentModeLeavesTheBackgroundAlone)
{
    QImage image = WhiteImage(600, 300, kDpi);
    CDC dc(&image);
    dc.SetMapMode(MM_LOMETRIC);
    CFont font;
    SelectArial(dc, font, -50);
    dc.SetBkColor(RGB(255, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(100, -100, "Wert 1,5");
    // The red background colour is set but must not show in this mode. The second check keeps the
    // test from passing when no text is drawn at all.
    EXPECT_EQ(CountPixels(image, qRgb(255, 0, 0)), 0);
    EXPECT_FALSE(InkBounds(image).isNull());
}

TEST(CDCTextTest, CharacterExtraWidensTheExtentAndStaysOnTheDc)
{
    QImage image = WhiteImage(800, 300, kDpi);
    CDC dc(&image);
    dc.SetMapMode(MM_LOMETRIC);
    CFont font;
    SelectArial(dc, font, -50);
    const CSize plain = dc.GetTextExtent("ABCD");
    dc.SetTextCharacterExtra(5);
    const CSize spaced = dc.GetTextExtent("ABCD");
    // The extra is added after each character, the last one included: four letters give 20 units.
    // The ink grows by 15 only, as the space after the last letter is blank.
    EXPECT_EQ(spaced.cx, plain.cx + 4 * 5);
    EXPECT_EQ(spaced.cy, plain.cy);

    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(100, -100, "ABCD");
    // Drawing must not use up or reset the extra; it stays in force until it is set again.
    EXPECT_EQ(dc.GetTextCharacterExtra(), 5);
    EXPECT_EQ(dc.GetTextExtent("ABCD"), spaced);
    const int spacedInk = InkBounds(image).width();
    QImage plainImage = WhiteImage(800, 300, kDpi);
    CDC plainDc(&plainImage);
    plainDc.SetMapMode(MM_LOMETRIC);
    plainDc.SelectObject(&font);
    plainDc.TextOut(100, -100, "ABCD");
    // Three gaps between four letters are each 5 pixels wider.
    EXPECT_NEAR(spacedInk - InkBounds(plainImage).width(), 3 * 5, 1);
}

TEST(CDCTextTest, ExtentIsInLogicalUnitsOfTheMappingMode)
{
    CDC dc;
    // Without an image the DC has to be told its resolution, here 600 dpi both ways, followed by
    // the size of the page in pixels.
    dc.SetDeviceCaps(600, 600, 4000, 6000);
    CFont font;
    font.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "Arial");
    dc.SelectObject(&font);
    const CSize pixels = dc.GetTextExtent("Auswertung");
    dc.SetMapMode(MM_LOMETRIC);
    // The same font is now 200 tenths of a millimetre high: 472 pixels.
    const CSize lometric = dc.GetTextExtent("Auswertung");
    // The width in MM_TEXT is scaled from an em of 200 to one of 472 pixels, and 254 / 600 then
    // turns pixels into tenths of a millimetre. Multiplying before dividing keeps the integer
    // arithmetic precise.
    EXPECT_NEAR(lometric.cx, pixels.cx * 472 / 200 * 254 / 600, 3);
    EXPECT_NEAR(lometric.cy, 224, 1);
    dc.SetMapMode(MM_HIMETRIC);
    const CSize himetric = dc.GetTextExtent("Auswertung");
    // A tenth of the size in units ten times finer.
    EXPECT_NEAR(himetric.cx, lometric.cx, lometric.cx / 50);
}

// A preview page: drawn on a screen-resolution image through a painter scaled
// from printer pixels, with the DC told the printer's resolution, it measures
// as the printer does and places text at the same millimetres.
TEST(CDCTextTest, PreviewAtPrinterResolutionMeasuresAsThePrinter)
{
    CFont font;
    font.CreateFont(-30, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "Arial");
    CDC printer;
    printer.SetDeviceCaps(600, 600, 4760, 6779);
    printer.SetMapMode(MM_LOMETRIC);
    printer.SelectObject(&font);

    QImage page = WhiteImage(794, 1123, 96);
    QPainter painter(&page);
    // The DC goes on working in printer pixels and the painter shrinks them: 600 of them, one
    // inch, become 96 image pixels.
    painter.scale(96.0 / 600, 96.0 / 600);
    CDC preview(&painter);
    preview.m_bPrinting = TRUE;
    preview.SetDeviceCaps(600, 600, 4760, 6779);
    preview.SetMapMode(MM_LOMETRIC);
    preview.SelectObject(&font);
    preview.SetBkMode(TRANSPARENT);

    EXPECT_TRUE(preview.IsPrinting());
    EXPECT_EQ(preview.GetDeviceCaps(LOGPIXELSY), 600);
    // Equal extents are what keep line breaks and columns in the preview the same as on paper,
    // although the image has only 96 dpi.
    EXPECT_EQ(preview.GetTextExtent("Prüfbericht 12,5"), printer.GetTextExtent("Prüfbericht 12,5"));
    preview.TextOut(500, -500, "HHHH");
    painter.end();
    // 50 mm from the top-left corner is 189 pixels at 96 dpi; the cap height
    // starts 0.19 em (0.57 mm, 2 pixels) below the cell top.
    QRect ink = InkBounds(page);
    EXPECT_NEAR(ink.left(), 189, 2);
    EXPECT_NEAR(ink.top(), 191, 2);
}

TEST(CDCTextTest, ClippedTextDrawsNothingOutsideItsRectangle)
{
    QImage image = WhiteImage(600, 300, kDpi);
    CDC dc(&image);
    dc.SetMapMode(MM_LOMETRIC);
    CFont font;
    SelectArial(dc, font, -50);
    // With y up the bottom, -140, is the smaller number. On the image the rectangle covers columns
    // 100 to 179 and rows 100 to 139, far too narrow for the whole text.
    CRect clip(100, -100, 180, -140);
    dc.ExtTextOut(100, -100, ETO_CLIPPED, &clip, "Ein sehr langer Text", nullptr);
    // Any pixel that is not pure white counts here, so even a faint smoothed edge outside the clip
    // rectangle would fail the test.
    QRect ink = BoundsWhere(image, [](QRgb p) { return p != qRgb(255, 255, 255); });
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(QRect(100, 100, 80, 40).contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                                      << ink.height();
}

TEST(CDCTextTest, EscapementOf900RunsTheTextUpwards)
{
    QImage image = WhiteImage(400, 600, kDpi);
    CDC dc(&image);
    dc.SetMapMode(MM_LOMETRIC);
    CFont font;
    // Angles are in tenths of a degree, counterclockwise, so 900 is a quarter turn and the text
    // climbs from its reference point at row 500.
    font.CreateFont(-50, 0, 900, 900, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "Arial");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(200, -500, "Schichtdicke");
    QRect ink = InkBounds(image);
    EXPECT_GT(ink.height(), 3 * ink.width());
    EXPECT_LE(ink.bottom(), 500);
    // The ink has to reach more than 200 rows up from the start, which shows that the whole word
    // runs upwards and not only its first letters.
    EXPECT_LT(ink.top(), 300);
    // Full turns are no turn.
    CFont turned;
    turned.CreateFont(-50, 0, 3600, 3600, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, "Arial");
    QImage flat = WhiteImage(600, 300, kDpi);
    CDC flatDc(&flat);
    flatDc.SetMapMode(MM_LOMETRIC);
    flatDc.SelectObject(&turned);
    flatDc.TextOut(50, -50, "Schichtdicke");
    QRect flatInk = InkBounds(flat);
    EXPECT_GT(flatInk.width(), 3 * flatInk.height());
}

struct FaceCase {
    const char* face;
    BYTE family;
    const char* mapped;
};

class FaceMappingCases : public testing::TestWithParam<FaceCase> {};

TEST_P(FaceMappingCases, ProgramFacesMapToInstalledMetricCompatibleFaces)
{
    const FaceCase& c = GetParam();
    // The mapping is checked on its own first, then through Qt: QFontInfo reports the font really
    // used and not the one requested, so the second check fails where the mapped face is not
    // installed.
    EXPECT_EQ(MapFaceName(c.face, c.family).toStdString(), c.mapped);
    LOGFONT log{};
    log.lfHeight = -40;
    log.lfPitchAndFamily = c.family;
    std::snprintf(log.lfFaceName, sizeof log.lfFaceName, "%s", c.face);
    DeviceFont font = DeviceFont::Realize(log, -40, 0);
    EXPECT_EQ(QFontInfo(font.font).family().toStdString(), c.mapped);
}

// The table covers three rules: known faces match regardless of case, unknown faces fall back by
// family, and an unknown face without a family gets the sans serif one.
INSTANTIATE_TEST_SUITE_P(Faces, FaceMappingCases,
                         testing::Values(FaceCase{"Arial", FF_SWISS, "Liberation Sans"},
                                         FaceCase{"arial", FF_DONTCARE, "Liberation Sans"},
                                         FaceCase{"Courier New", FF_MODERN, "Liberation Mono"},
                                         FaceCase{"MS Sans Serif", FF_SWISS, "Liberation Sans"},
                                         FaceCase{"Times New Roman", FF_ROMAN, "Liberation Serif"},
                                         FaceCase{"Briefkopf Zierschrift", FF_SWISS, "Liberation Sans"},
                                         FaceCase{"Briefkopf Zierschrift", FF_DONTCARE, "Liberation Sans"},
                                         FaceCase{"Unbekannt Mono", FF_MODERN, "Liberation Mono"}));

TEST(DeviceFontTest, HeightsWeightAndStylesReachTheQtFont)
{
    LOGFONT log{};
    std::snprintf(log.lfFaceName, sizeof log.lfFaceName, "%s", "Arial");
    log.lfWeight = FW_BOLD;
    log.lfItalic = 1;
    log.lfUnderline = 1;
    log.lfStrikeOut = 1;
    // The height comes from the argument: lfHeight in the LOGFONT is still zero, yet the font gets
    // 100 pixels.
    DeviceFont em = DeviceFont::Realize(log, -100, 0);
    EXPECT_EQ(em.font.pixelSize(), 100);
    EXPECT_EQ(em.font.weight(), QFont::Bold);
    EXPECT_TRUE(em.font.italic());
    EXPECT_TRUE(em.font.underline());
    EXPECT_TRUE(em.font.strikeOut());
    // A positive height is the cell: 112 pixels of cell are an em of 100.
    DeviceFont cell = DeviceFont::Realize(log, 112, 0);
    EXPECT_EQ(cell.font.pixelSize(), 100);
    EXPECT_EQ(cell.CellHeight(), 112);
}

TEST(CFontTest, LogFontReturnsWhatWasCreated)
{
    CFont font;
    // After the weight come italic, underline and strikeout, so 1, 0, 1 asks for an italic,
    // struck-out font without underline.
    ASSERT_TRUE(font.CreateFont(-27, 0, 0, 0, FW_BOLD, 1, 0, 1, ANSI_CHARSET, OUT_STRING_PRECIS, CLIP_LH_ANGLES,
                                DEFAULT_QUALITY, FF_SWISS, "Arial"));
    LOGFONT log{};
    ASSERT_EQ(font.GetLogFont(&log), int(sizeof(LOGFONT)));
    EXPECT_EQ(log.lfHeight, -27);
    EXPECT_EQ(log.lfWeight, FW_BOLD);
    EXPECT_EQ(log.lfItalic, 1);
    EXPECT_EQ(log.lfStrikeOut, 1);
    EXPECT_EQ(log.lfClipPrecision, CLIP_LH_ANGLES);
    EXPECT_STREQ(log.lfFaceName, "Arial");

    CFont copy;
    ASSERT_TRUE(copy.CreateFontIndirect(&log));
    LOGFONT again{};
    copy.GetLogFont(&again);
    EXPECT_EQ(again.lfHeight, -27);
    EXPECT_TRUE(copy.DeleteObject());
    EXPECT_EQ(copy.GetSafeHandle(), nullptr);
    // Once deleted, the font has no handle, and GetLogFont reports this by returning 0 instead of
    // the structure's size.
    EXPECT_EQ(copy.GetLogFont(&again), 0);
}

TEST(CFontTest, LongFaceNamesAreCutWithoutSplittingACharacter)
{
    CFont font;
    // 30 ASCII letters, then two-byte characters: the cut must fall between them.
    font.CreateFont(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "abcdefghijklmnopqrstuvwxyzabcdäöü");
    LOGFONT log{};
    font.GetLogFont(&log);
    // The name field has 32 bytes, of which 31 can hold text. The 31st would be the first half of
    // the two-byte letter, so the name ends after 30.
    EXPECT_STREQ(log.lfFaceName, "abcdefghijklmnopqrstuvwxyzabcd");
}

TEST(CDCTextTest, SelectObjectHandsBackThePreviousFont)
{
    CDC dc;
    CFont first, second;
    first.CreateFont(-10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    second.CreateFont(-20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    CFont* original = dc.SelectObject(&first);
    // A new DC already has a font, so there is a valid pointer to select again later. The calls
    // below compare addresses: the DC hands back the caller's own object, not a copy.
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(dc.SelectObject(&second), &first);
    EXPECT_EQ(dc.SelectObject(original), &second);
    EXPECT_EQ(dc.GetCurrentFont(), original);
}

} // namespace
