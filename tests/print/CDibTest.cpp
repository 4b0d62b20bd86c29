/*
 * Feeds BMP files built in memory to CDib and checks what it reports and what it paints on a
 * QImage or hands to a recording device context. Two parametrised suites carry most of the cases:
 * well-formed files must come out upright with the right colours, malformed ones must raise the
 * error box, leave the object empty and draw nothing. Rgb24 and Rle8 supply base bitmaps that
 * cases and single tests vary. An expected message box has to be queued before the read that
 * triggers it.
 */
#include "print/CDib.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "tests/print/BmpBuilder.h"
#include "tests/support/MessageBoxQueue.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using korvalin::test::BmpSpec;
using korvalin::test::BuildBmp;
using korvalin::test::Rgb;

// Turns one letter of an expected row into a pixel value. An unknown letter gives a colour that no
// other letter stands for, so a typing error in a row fails instead of matching by chance.
QRgb Colour(char c)
{
    switch (c) {
    case 'K': return qRgb(0, 0, 0);
    case 'W': return qRgb(255, 255, 255);
    case 'R': return qRgb(255, 0, 0);
    case 'G': return qRgb(0, 255, 0);
    case 'B': return qRgb(0, 0, 255);
    case 'Y': return qRgb(255, 255, 0);
    default: return qRgb(1, 2, 3);
    }
}

// The first entries of a colour table: 0 black, 1 red, 2 green, 3 blue; the
// rest black, up to count entries.
std::vector<RGBQUAD> Table(int count)
{
    std::vector<RGBQUAD> t = {Rgb(0, 0, 0), Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)};
    // The resize also shortens: Table(3) drops blue and keeps black, red and green.
    t.resize(size_t(count), Rgb(0, 0, 0));
    return t;
}

// 24 bits, 3 x 2, bottom-up: top row red green blue, bottom row white black yellow.
BmpSpec Rgb24()
{
    BmpSpec s;
    s.width = 3;
    s.height = 2;
    s.bitCount = 24;
    // BMP stores blue, green, red, so 0, 255, 255 is yellow. A row of 3 x 3 = 9 bytes is padded to
    // a multiple of four, here 12, which gives 24 pixel bytes and a file of 14 + 40 + 24 = 78
    // bytes.
    s.pixels = {255, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0, // bottom row + 3 padding bytes
                0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
    return s;
}

// RLE8, 4 x 3: bottom row four reds, middle row green red green and one
// black, top row two greens and the end code (the rest stays index 0).
BmpSpec Rle8()
{
    BmpSpec s;
    s.width = 4;
    s.height = 3;
    s.bitCount = 8;
    s.compression = BI_RLE8;
    // With three colours declared the table holds three entries instead of the 256 that 0 would
    // mean for 8 bits.
    s.clrUsed = 3;
    s.colours = Table(3);
    // Pairs of count and index: 4, 1 is four reds and 0, 0 ends the line. 0, 3 opens a literal run
    // of three indices 2, 1, 2, followed by a 0 that pads the run to an even length; 1, 0 is then
    // one black. After the next line end, 2, 2 gives two greens and 0, 1 ends the bitmap.
    s.pixels = {4, 1, 0, 0, 0, 3, 2, 1, 2, 0, 1, 0, 0, 0, 2, 2, 0, 1};
    return s;
}

// One well-formed bitmap with its expected look. The rows also supply the expected width and
// height, so they must all be equally long; colours is the expected table size, 0 for direct
// colour. The name becomes part of the test name and may hold just letters, digits and
// underscores.
struct GoodCase {
    const char* name;
    std::function<BmpSpec()> spec;
    std::vector<std::string> rows; // top to bottom as seen
    int colours;
};

std::vector<GoodCase> GoodCases()
{
    return {
        {"OneBit",
         [] {
             BmpSpec s;
             s.width = 9;
             s.height = 2;
             s.bitCount = 1;
             s.colours = {Rgb(0, 0, 0), Rgb(255, 255, 255)};
             // Nine pixels need two bytes, padded to four. The highest bit is the leftmost pixel:
             // 0xAA is 10101010, so the second stored row, which is the top one, starts WKWKWKWK,
             // and the first bit of 0x80 adds the last W.
             s.pixels = {0x00, 0x80, 0, 0, 0xAA, 0x80, 0, 0};
             return s;
         },
         {"WKWKWKWKW", "KKKKKKKKW"},
         2},
        {"FourBit",
         [] {
             BmpSpec s;
             s.width = 3;
             s.height = 2;
             s.bitCount = 4;
             s.colours = Table(16);
             // The high half of a byte is the left pixel: 0x32, 0x10 reads 3, 2, 1, hence BGR in
             // the bottom row. The unused low half and two more bytes are padding.
             s.pixels = {0x32, 0x10, 0, 0, 0x12, 0x30, 0, 0};
             return s;
         },
         {"RGB", "BGR"},
         16},
        {"EightBitTopDown",
         [] {
             BmpSpec s;
             s.width = 3;
             // A negative height means the rows are stored from the top down, so the first four
             // bytes are the upper row RGB and its padding.
             s.height = -2;
             s.bitCount = 8;
             s.colours = Table(256);
             s.pixels = {1, 2, 3, 0, 0, 1, 0, 0};
             return s;
         },
         {"RGB", "KRK"},
         256},
        {"TwentyFourBit", Rgb24, {"RGB", "WKY"}, 0},
        {"ThirtyTwoBitTopDown",
         [] {
             BmpSpec s;
             s.width = 2;
             s.height = -2;
             s.bitCount = 32;
             // Four bytes a pixel need no row padding. The fourth byte is 0 here, yet the expected
             // colours are opaque, so it must not act as transparency.
             s.pixels = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
             return s;
         },
         {"RG", "BW"},
         0},
        {"SixteenBit",
         [] {
             BmpSpec s;
             s.width = 2;
             s.height = 1;
             s.bitCount = 16;
             // Little-endian words with five bits a colour: 0x7C00 has just the red bits set,
             // 0x7FFF all of them. The full value 31 has to scale to 255 for the comparison to
             // hold.
             s.pixels = {0x00, 0x7C, 0xFF, 0x7F};
             return s;
         },
         {"RW"},
         0},
        {"Rle8", Rle8, {"GGKK", "GRGK", "RRRR"}, 3},
        {"Rle4",
         [] {
             BmpSpec s;
             s.width = 4;
             s.height = 2;
             s.bitCount = 4;
             s.compression = BI_RLE4;
             s.clrUsed = 3;
             s.colours = Table(3);
             // 4, 0x12 alternates the two halves over four pixels, giving RGRG for the bottom row.
             // After the line end, 0, 4 announces four literal pixels in 0x21, 0x12, that is 2, 1,
             // 1, 2 or GRRG; those two bytes are already even, so no padding follows.
             s.pixels = {4, 0x12, 0, 0, 0, 4, 0x21, 0x12, 0, 1};
             return s;
         },
         {"GRRG", "RGRG"},
         3},
        {"LastRowPaddingMissing",
         [] {
             BmpSpec s = Rgb24();
             // Drops the three padding bytes of the last stored row. All nine of its colour bytes
             // are still there, so the file must be accepted; the malformed case that cuts four
             // bytes loses a colour byte and must be refused.
             s.pixels.resize(s.pixels.size() - 3);
             return s;
         },
         {"RGB", "WKY"},
         0},
    };
}

class CDibGoodFiles : public testing::TestWithParam<GoodCase> {};

TEST_P(CDibGoodFiles, ReadsAndDrawsEveryPixelUpright)
{
    const GoodCase& c = GetParam();
    std::vector<BYTE> bytes = BuildBmp(c.spec());
    CDib dib;
    ASSERT_TRUE(dib.ReadBytes(bytes.data(), bytes.size()));
    const int w = int(c.rows[0].size()), h = int(c.rows.size());
    EXPECT_EQ(dib.GetDimensions(), CSize(w, h));
    EXPECT_EQ(dib.GetColorCount(), c.colours);

    // Each bitmap pixel is drawn as a 10 x 10 block and sampled near its middle, so pixel (2, 1)
    // is read at (25, 15) and rounding at the block edges does not matter. The grey fill matches
    // no expected colour, so an unpainted block fails.
    QImage image(w * 10, h * 10, QImage::Format_RGB32);
    image.fill(qRgb(9, 9, 9));
    {
        // The inner scope ends the device context before the image is read.
        CDC dc(&image);
        ASSERT_TRUE(dib.Draw(&dc, 0, 0, w * 10, h * 10));
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            EXPECT_EQ(image.pixel(10 * x + 5, 10 * y + 5), Colour(c.rows[size_t(y)][size_t(x)]))
                << "pixel " << x << "," << y;
}

// The generator names each test after its case instead of its index.
INSTANTIATE_TEST_SUITE_P(Formats, CDibGoodFiles, testing::ValuesIn(GoodCases()),
                         [](const testing::TestParamInfo<GoodCase>& info) { return info.param.name; });

TEST(CDibTest, ImageSizeOfAnUndeclaredSizeCountsPaddedRows)
{
    std::vector<BYTE> bytes = BuildBmp(Rgb24());
    CDib dib;
    ASSERT_TRUE(dib.ReadBytes(bytes.data(), bytes.size()));
    // The header declares an image size of 0, which BI_RGB allows, so the size is worked out: two
    // rows of 12 padded bytes.
    EXPECT_EQ(dib.GetImageSize(), 24u);
}

TEST(CDibTest, EightBitBitmapsGetAFullPaletteAndDirectColourOnesNone)
{
    // Keeps the 3 x 2 size and swaps the rest: at one byte a pixel a row is three indices and one
    // padding byte.
    BmpSpec paletted = Rgb24();
    paletted.bitCount = 8;
    paletted.colours = Table(256);
    paletted.pixels = {1, 2, 3, 0, 3, 2, 1, 0};
    std::vector<BYTE> bytes = BuildBmp(paletted);
    CDib dib;
    CDC dc;
    ASSERT_TRUE(dib.ReadBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(dib.UsePalette(&dc, FALSE), 256u);

    std::vector<BYTE> direct = BuildBmp(Rgb24());
    // Reads into the same object, so the 256 palette entries of the first bitmap must not survive
    // the second read.
    ASSERT_TRUE(dib.ReadBytes(direct.data(), direct.size()));
    EXPECT_EQ(dib.UsePalette(&dc, FALSE), 0u);
}

TEST(CDibTest, DrawsUprightUnderLometricWithTheTopEdgeAndANegativeHeight)
{
    std::vector<BYTE> bytes = BuildBmp(Rgb24());
    CDib dib;
    ASSERT_TRUE(dib.ReadBytes(bytes.data(), bytes.size()));
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 10000 dots per metre are ten per millimetre. A MM_LOMETRIC unit is a tenth of a millimetre,
    // so one logical unit is exactly one pixel.
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    {
        CDC dc(&image);
        dc.SetMapMode(MM_LOMETRIC);
        // In MM_LOMETRIC y grows upwards, so the top edge -100 lies 100 pixels down and the height
        // -20 extends further down. The target covers pixels 100 to 129 across and 100 to 119
        // down, ten for each bitmap pixel.
        ASSERT_TRUE(dib.Draw(&dc, 100, -100, 30, -20));
    }
    EXPECT_EQ(image.pixel(105, 105), Colour('R'));
    EXPECT_EQ(image.pixel(125, 105), Colour('B'));
    EXPECT_EQ(image.pixel(105, 115), Colour('W'));
    EXPECT_EQ(image.pixel(125, 115), Colour('Y'));
    EXPECT_EQ(image.pixel(105, 121), Colour('W'));
}

TEST(CDibTest, DrawsTheWholeBitmapNearestNeighbourWithItsPaletteInTheBackground)
{
    BmpSpec s = Rgb24();
    s.bitCount = 8;
    s.colours = Table(256);
    s.pixels = {1, 2, 3, 0, 3, 2, 1, 0};
    std::vector<BYTE> bytes = BuildBmp(s);
    CDib dib;
    ASSERT_TRUE(dib.ReadBytes(bytes.data(), bytes.size()));
    CRecordingDC dc;
    dc.SetMapMode(MM_LOMETRIC);
    ASSERT_TRUE(dib.Draw(&dc, 100, -200, 300, -200));
    EXPECT_EQ(dc.GetStretchBltMode(), COLORONCOLOR);
    // The palette is still selected after Draw, so realising it again reports all 256 entries.
    EXPECT_EQ(dc.RealizePalette(), 256u);
    ASSERT_EQ(dc.Bitmaps().size(), 1u);
    // Logical corners: 100 + 300 = 400 and -200 - 200 = -400. The negative height is passed on
    // unchanged instead of being normalised.
    EXPECT_EQ(dc.Bitmaps()[0].dest, CRect(100, -200, 400, -400));
    EXPECT_EQ(dc.Bitmaps()[0].source, CSize(3, 2));
}

TEST(CDibTest, EmptyDibDrawsNothing)
{
    CDib dib;
    CDC dc;
    EXPECT_TRUE(dib.IsEmpty());
    // Drawing an empty object reports failure through the return value; no message box is queued
    // for it here.
    EXPECT_FALSE(dib.Draw(&dc, 0, 0, 10, 10));
    EXPECT_EQ(dib.GetDimensions(), CSize(0, 0));
    EXPECT_EQ(dib.UsePalette(&dc, TRUE), 0u);
}

TEST(CDibTest, ReadsFromTheFileItIsGiven)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath("Logo.bmp");
    std::vector<BYTE> bytes = BuildBmp(Rle8());
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    // Closing flushes Qt's write buffer, so the whole file is on disk before CFile opens it.
    out.close();

    CFile file;
    ASSERT_TRUE(file.Open(path.toUtf8().constData(), CFile::modeRead | CFile::typeBinary));
    CDib dib;
    EXPECT_TRUE(dib.Read(file));
    EXPECT_EQ(dib.GetDimensions(), CSize(4, 3));
}

TEST(CDibTest, ATruncatedFileOnDiskShowsLesefehler)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath("Logor.bmp");
    std::vector<BYTE> bytes = BuildBmp(Rgb24());
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // Forty of the 78 bytes: the 14-byte file header and 26 bytes of the 40-byte info header.
    out.write(reinterpret_cast<const char*>(bytes.data()), 40);
    out.close();

    CFile file;
    ASSERT_TRUE(file.Open(path.toUtf8().constData(), CFile::modeRead | CFile::typeBinary));
    CDib dib;
    // Queued before the read, which raises the box and gets IDOK as its answer.
    korvalin::test::ExpectMessageBox("Lesefehler", IDOK, MB_OK);
    EXPECT_FALSE(dib.Read(file));
    EXPECT_TRUE(dib.IsEmpty());
}

// One malformed file, given as finished bytes rather than a spec, because some cases cut the file
// after it has been built.
struct BadCase {
    const char* name;
    std::function<std::vector<BYTE>()> bytes;
};

// Works on its own copy. The size must not exceed the present length, since resize would then
// append zeros instead of cutting.
std::vector<BYTE> Cut(std::vector<BYTE> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

// Changes the spec before the file is built, so the size and the default pixel offset still fit
// the changed contents and just the intended field is wrong. The RLE cases pass Rle8 as base.
std::vector<BYTE> With(std::function<void(BmpSpec&)> change, BmpSpec (*base)() = Rgb24)
{
    BmpSpec s = base();
    change(s);
    return BuildBmp(s);
}

std::vector<BadCase> BadCases()
{
    // The cuts fall at chosen borders: 10 lies inside the 14-byte file header, 14 leaves that
    // header alone, 30 ends inside the info header. A pixel offset of 40 points into the headers,
    // which end at 54. For RLE, one byte less splits the final 0, 1 and two bytes less remove it
    // whole.
    return {
        {"EmptyFile", [] { return std::vector<BYTE>(); }},
        {"NotBM", [] { return With([](BmpSpec& s) { s.type = 0x4142; }); }},
        {"ShortFileHeader", [] { return Cut(BuildBmp(Rgb24()), 10); }},
        {"FileHeaderOnly", [] { return Cut(BuildBmp(Rgb24()), 14); }},
        {"InfoHeaderCut", [] { return Cut(BuildBmp(Rgb24()), 30); }},
        {"PixelOffsetBeyondFile", [] { return With([](BmpSpec& s) { s.offBits = 100000; }); }},
        {"PixelOffsetInsideInfoHeader", [] { return With([](BmpSpec& s) { s.offBits = 40; }); }},
        {"CoreHeader", [] { return With([](BmpSpec& s) { s.infoSize = 12; }); }},
        {"V5Header", [] { return With([](BmpSpec& s) { s.infoSize = 124; }); }},
        {"ZeroWidth", [] { return With([](BmpSpec& s) { s.width = 0; }); }},
        {"NegativeWidth", [] { return With([](BmpSpec& s) { s.width = -3; }); }},
        {"ZeroHeight", [] { return With([](BmpSpec& s) { s.height = 0; }); }},
        {"HugeDimensions", [] { return With([](BmpSpec& s) { s.width = s.height = 100000; }); }},
        {"TallerThanTheDrawingLimit",
         [] {
             return With([](BmpSpec& s) {
                 s.height = 40000;
                 // All 12 x 40000 bytes are present, so the refusal has to come from the height
                 // and not from missing data.
                 s.pixels.assign(size_t(12) * 40000, 0);
             });
         }},
        {"MostNegativeHeight", [] { return With([](BmpSpec& s) { s.height = LONG(0x80000000u); }); }},
        {"HugeDeclaredImageSize", [] { return With([](BmpSpec& s) { s.sizeImage = 0x7FFFFFFF; }); }},
        {"TruncatedPixels", [] { return With([](BmpSpec& s) { s.pixels.resize(s.pixels.size() - 4); }); }},
        {"PixelsMissing", [] { return With([](BmpSpec& s) { s.pixels.clear(); }); }},
        {"UnknownDepth", [] { return With([](BmpSpec& s) { s.bitCount = 7; }); }},
        {"Bitfields", [] { return With([](BmpSpec& s) { s.compression = BI_BITFIELDS; }); }},
        {"TooManyColoursForEightBits",
         [] {
             return With([](BmpSpec& s) {
                 s.bitCount = 8;
                 s.clrUsed = 300;
                 // The table really holds 300 entries, so what is wrong is the count itself, above
                 // the 256 that eight bits can address.
                 s.colours = Table(300);
             });
         }},
        {"TooManyColoursForFourBits",
         [] {
             return With([](BmpSpec& s) {
                 s.bitCount = 4;
                 s.clrUsed = 17;
                 // Likewise complete, but one entry more than the 16 that four bits can address.
                 s.colours = Table(17);
             });
         }},
        {"ColourTableBeyondHeaderBlock",
         [] {
             return With([](BmpSpec& s) {
                 s.bitCount = 8;
                 // 256 entries would take 1024 bytes and end at 1078, while the four written ones
                 // put the pixel offset at 54 + 16 = 70.
                 s.colours = Table(4); // 256 announced by colours-used 0
                 s.pixels = {1, 2, 3, 0, 3, 2, 1, 0};
             });
         }},
        {"HugeColourCount", [] { return With([](BmpSpec& s) { s.clrUsed = 0xFFFFFFFF; }); }},
        {"RleCutInsideACode", [] { return Cut(BuildBmp(Rle8()), BuildBmp(Rle8()).size() - 1); }},
        {"RleWithoutEndCode", [] { return Cut(BuildBmp(Rle8()), BuildBmp(Rle8()).size() - 2); }},
        {"RleAbsoluteRunBeyondData",
         [] { return With([](BmpSpec& s) { s.pixels = {0, 200, 1, 2}; }, Rle8); }},
        {"RleTopDown", [] { return With([](BmpSpec& s) { s.height = -3; }, Rle8); }},
        {"RleOnTwentyFourBits", [] { return With([](BmpSpec& s) { s.compression = BI_RLE8; }); }},
        {"RleDeclaredSizeBeyondFile", [] { return With([](BmpSpec& s) { s.sizeImage = 1000; }, Rle8); }},
    };
}

class CDibBadFiles : public testing::TestWithParam<BadCase> {};

TEST_P(CDibBadFiles, ShowLesefehlerAndDrawNothing)
{
    std::vector<BYTE> good = BuildBmp(Rgb24());
    std::vector<BYTE> bytes = GetParam().bytes();
    CDib dib;
    // A good bitmap is loaded first, so the checks for emptiness prove that a failed read discards
    // the earlier contents.
    ASSERT_TRUE(dib.ReadBytes(good.data(), good.size()));

    korvalin::test::ExpectMessageBox("Lesefehler", IDOK, MB_OK);
    // For the empty file the size is 0 and data() may be null; the call must cope with both.
    EXPECT_FALSE(dib.ReadBytes(bytes.data(), bytes.size()));
    EXPECT_TRUE(dib.IsEmpty());
    EXPECT_EQ(dib.GetDimensions(), CSize(0, 0));

    QImage image(50, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc(&image);
        EXPECT_FALSE(dib.Draw(&dc, 0, 0, 50, 50));
    }
    // ASSERT stops at the first wrong pixel instead of reporting up to 2500 of them.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Malformed, CDibBadFiles, testing::ValuesIn(BadCases()),
                         [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

} // namespace
