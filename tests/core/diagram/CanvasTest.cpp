#include <gtest/gtest.h>

#include "diagram/Canvas.h"
#include "diagram/Glyphs.h"
#include "platform/FileUtil.h"

namespace tolvane {
namespace {

constexpr unsigned kBlack = 0x000000;
constexpr unsigned kWhite = 0xFFFFFF;

TEST(DiagramCanvas, TextWidthIsEightPixelsPerByteAndSixteenPerDoubleByteCharacter) {
    struct Case {
        const char* text;
        const char* codePage;
        int scale;
        int width;
    };
    const Case cases[] = {
        {"", "CP1252", 1, 0},
        {"CShape", "CP1252", 1, 48},
        {"CShape", "CP1252", 2, 96},
        {"\xD6\xD0\xCE\xC4", "CP1252", 1, 32}, // no lead bytes in the English code page
        {"\xD6\xD0\xCE\xC4", "GBK", 1, 32},    // two characters of 16
        {"A\xD6\xD0Z", "GBK", 1, 32},
        {"A\xA4\xA4Z", "BIG5", 1, 32},
        {"A\xA4\xA4Z", "BIG5", 2, 64},
        {"\x80", "GBK", 1, 8},   // below the lead-byte range
        {"A\xD6", "GBK", 1, 16}, // a lead byte without its second byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextWidth(c.text, c.codePage, c.scale), c.width) << c.text << " " << c.codePage;
}

TEST(DiagramCanvas, FillsFramesAndLinesCoverExactlyTheirPixels) {
    CCanvas canvas;
    ASSERT_TRUE(canvas.Create(40, 30));
    EXPECT_EQ(canvas.PixelAt(0, 0), kWhite);
    canvas.FillRect(CRect{-5, -5, 200, 200}, 0x00336699); // clipped to the picture
    EXPECT_EQ(canvas.PixelAt(39, 29), 0x00336699u);
    canvas.FillRect(CRect{0, 0, 40, 30}, kWhite);

    canvas.FrameRect(CRect{5, 5, 15, 10});
    EXPECT_EQ(canvas.PixelAt(5, 5), kBlack);
    EXPECT_EQ(canvas.PixelAt(14, 9), kBlack);
    EXPECT_EQ(canvas.PixelAt(6, 6), kWhite);
    EXPECT_EQ(canvas.PixelAt(15, 9), kWhite);
    EXPECT_EQ(canvas.PixelAt(14, 10), kWhite);

    // Lines leave out their end point, in either direction.
    canvas.Line(20, 2, 20, 6);
    EXPECT_EQ(canvas.PixelAt(20, 2), kBlack);
    EXPECT_EQ(canvas.PixelAt(20, 5), kBlack);
    EXPECT_EQ(canvas.PixelAt(20, 6), kWhite);
    canvas.Line(30, 20, 25, 20);
    EXPECT_EQ(canvas.PixelAt(30, 20), kBlack);
    EXPECT_EQ(canvas.PixelAt(26, 20), kBlack);
    EXPECT_EQ(canvas.PixelAt(25, 20), kWhite);
    canvas.Line(-10, 25, 100, 25); // clipped, no crash
    EXPECT_EQ(canvas.PixelAt(0, 25), kBlack);
    EXPECT_EQ(canvas.PixelAt(39, 25), kBlack);
}

TEST(DiagramCanvas, CheckerboardShadowDarkensEveryOtherPixelAndKeepsTheRest) {
    CCanvas canvas;
    ASSERT_TRUE(canvas.Create(20, 20));
    canvas.FillRect(CRect{0, 0, 20, 20}, 0x000000FF);
    canvas.AndCheckerboard(CRect{3, 4, 9, 8});
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = x >= 3 && x < 9 && y >= 4 && y < 8;
            unsigned expected = inside && (x + y) % 2 == 0 ? kBlack : 0x000000FFu;
            ASSERT_EQ(canvas.PixelAt(x, y), expected) << x << "," << y;
        }
}

TEST(DiagramCanvas, RefusesPicturesItCannotHold) {
    CCanvas canvas;
    std::string error;
    EXPECT_FALSE(canvas.Create(0, 10, &error));
    EXPECT_FALSE(canvas.Create(100000, 100000, &error));
    EXPECT_EQ(error, "a chart of 100000 x 100000 pixels is too large to draw");
}

// Unifont's "A" (0041:0000000018242442427E424242420000): row 4 is 0x18, row 9 is 0x7E.
TEST(DiagramCanvas, TextUsesUnifontGlyphsCentredAndClipped) {
    CCanvas canvas;
    ASSERT_TRUE(canvas.Create(60, 40));
    canvas.DrawText(CRect{10, 0, 60, 20}, "A", "CP1252");
    // Centred in 20 rows: the glyph starts at y = 2.
    EXPECT_EQ(canvas.PixelAt(12, 6), kWhite);
    EXPECT_EQ(canvas.PixelAt(13, 6), kBlack);
    EXPECT_EQ(canvas.PixelAt(14, 6), kBlack);
    EXPECT_EQ(canvas.PixelAt(15, 6), kWhite);
    for (int x = 11; x <= 16; ++x)
        EXPECT_EQ(canvas.PixelAt(x, 11), kBlack) << x;

    canvas.DrawText(CRect{30, 20, 34, 40}, "A", "CP1252"); // clipped at x = 34
    EXPECT_EQ(canvas.PixelAt(33, 31), kBlack);
    EXPECT_EQ(canvas.PixelAt(34, 31), kWhite);
}

TEST(DiagramCanvas, TitleFontDoublesTheGlyphAndAddsAStrokeOnePixelRight) {
    CCanvas canvas;
    ASSERT_TRUE(canvas.Create(40, 40));
    canvas.DrawText(CRect{0, 0, 40, 40}, "A", "CP1252", 2);
    // Centred in 40 rows: starts at y = 4; glyph row 4 covers y 12 and 13, its columns 3
    // and 4 cover x 6..9, and the bold stroke adds x = 10.
    for (int y : {12, 13}) {
        EXPECT_EQ(canvas.PixelAt(5, y), kWhite);
        for (int x = 6; x <= 10; ++x)
            EXPECT_EQ(canvas.PixelAt(x, y), kBlack) << x << "," << y;
        EXPECT_EQ(canvas.PixelAt(11, y), kWhite);
    }
    EXPECT_EQ(canvas.PixelAt(7, 11), kWhite);
}

TEST(DiagramCanvas, DoubleByteCharactersComeFromTheSystemFont) {
    if (!FileExists("/usr/share/unifont/unifont.hex"))
        GTEST_SKIP() << "unifont is not installed";
    // U+4E00 (GBK D2 BB, Big5 A4 40): row 7 is FFFE, fifteen pixels wide.
    for (auto [bytes, codePage] : {std::pair{"\xD2\xBB", "GBK"}, std::pair{"\xA4\x40", "BIG5"}}) {
        CCanvas canvas;
        ASSERT_TRUE(canvas.Create(40, 20));
        canvas.DrawText(CRect{0, 0, 40, 20}, bytes, codePage);
        for (int x = 0; x < 15; ++x)
            EXPECT_EQ(canvas.PixelAt(x, 9), kBlack) << codePage << " " << x;
        EXPECT_EQ(canvas.PixelAt(15, 9), kWhite);
        EXPECT_EQ(canvas.PixelAt(7, 10), kWhite);
    }
}

TEST(DiagramCanvas, MissingGlyphDrawsAnEmptyBoxOfTheCharacterWidth) {
    SetUnifontPath("/nonexistent/unifont.hex");
    CCanvas canvas;
    ASSERT_TRUE(canvas.Create(40, 20));
    canvas.DrawText(CRect{0, 0, 40, 20},
                    "\xD2\xBB"
                    "A",
                    "GBK");
    SetUnifontPath("/usr/share/unifont/unifont.hex");
    // Outline of columns 1..14, rows 2..13 of the 16-pixel cell (y starts at 2).
    EXPECT_EQ(canvas.PixelAt(1, 4), kBlack);
    EXPECT_EQ(canvas.PixelAt(14, 4), kBlack);
    EXPECT_EQ(canvas.PixelAt(14, 15), kBlack);
    EXPECT_EQ(canvas.PixelAt(0, 4), kWhite);
    EXPECT_EQ(canvas.PixelAt(15, 4), kWhite);
    EXPECT_EQ(canvas.PixelAt(7, 9), kWhite);
    // The built-in "A" still follows, 16 pixels on.
    EXPECT_EQ(canvas.PixelAt(16 + 3, 6), kBlack);
}

} // namespace
} // namespace tolvane
