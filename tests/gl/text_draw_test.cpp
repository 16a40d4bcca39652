// DrawText on a real context: cells anchored at their top-left corner, 8 pixels apart, the
// font table's lit pixels in the current colour and alpha, unlit ones leaving what is beneath.
#include <string>

#include "platform/font.h"
#include "platform/platform.h"
#include "tests/gl/gl_fixture.h"

namespace {
bool lit(int c, int col, int row) { return fontGlyphs[c - fontFirstChar][row] & (0x80 >> col); }

// Compares the cell at (left, top) with character c's glyph; returns the mismatches.
int cellMismatches(const Frame& frame, int left, int top, int c, Rgb on, Rgb off) {
    int wrong = 0;
    for (int row = 0; row < fontCellHeight; ++row)
        for (int col = 0; col < fontCellWidth; ++col) {
            Rgb want = lit(c, col, row) ? on : off, got = frame.at(left + col, top + row);
            if (got != want && ++wrong <= 3)
                ADD_FAILURE() << "char " << c << " cell (" << left << ", " << top << ") pixel ("
                              << col << ", " << row << "): want " << want << ", got " << got;
        }
    return wrong;
}

int litPixels(int c) {
    int n = 0;
    for (int row = 0; row < fontCellHeight; ++row)
        for (int col = 0; col < fontCellWidth; ++col)
            n += lit(c, col, row);
    return n;
}
} // namespace

// Six lines of sixteen characters each, at odd places, so an anchor off by a pixel or an
// advance other than 8 shows.
TEST_F(GlTest, EveryCharacterDrawsItsGlyphFromTheTopLeftCorner) {
    const int left = 13, top = 7, lineStep = 21;
    int expectedLit = 0;
    for (int line = 0; line < 6; ++line) {
        std::string text;
        for (int i = 0; i < 16; ++i)
            text += static_cast<char>(fontFirstChar + line * 16 + i);
        DrawText(text, left, top + line * lineStep);
        for (char c : text)
            expectedLit += litPixels(static_cast<unsigned char>(c));
    }
    Frame frame = Frame::read();
    for (int line = 0; line < 6; ++line)
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(cellMismatches(frame, left + 8 * i, top + line * lineStep,
                                     fontFirstChar + line * 16 + i, white, black),
                      0);
    EXPECT_EQ(frame.count(white), expectedLit) << "white pixels in the frame";
    EXPECT_EQ(frame.litOutside(left, top, left + 16 * 8 - 1, top + 5 * lineStep + 15), 0);
}

// A character the font lacks still takes its cell, so what follows stays in place.
TEST_F(GlTest, CharacterOutsideTheFontDrawsNothingButTakesItsCell) {
    DrawText(std::string("A") + '\x01' + "B" + '\xC8' + "C", 100, 50);
    Frame frame = Frame::read();
    EXPECT_EQ(cellMismatches(frame, 100, 50, 'A', white, black), 0);
    EXPECT_EQ(frame.litInside(108, 50, 115, 65), 0);
    EXPECT_EQ(cellMismatches(frame, 116, 50, 'B', white, black), 0);
    EXPECT_EQ(frame.litInside(124, 50, 131, 65), 0);
    EXPECT_EQ(cellMismatches(frame, 132, 50, 'C', white, black), 0);
}

struct BlendCase {
    int blend;
    int red, green, blue;
    float alpha;
    Rgb lit; // a lit pixel over the grey background
};

class TextBlend : public GlTest, public ::testing::WithParamInterface<BlendCase> {};

// Over a grey field: lit pixels take the colour as the blend mode mixes it, unlit pixels
// leave the grey, in the mask mode too.
TEST_P(TextBlend, LitPixelsTakeTheColourAndUnlitOnesLeaveTheBackground) {
    const Rgb grey{100, 100, 100};
    SetBlend(alphaBlend);
    SetAlpha(1);
    SetColor(grey.r, grey.g, grey.b);
    DrawRect(0, 0, 640, 480);
    const BlendCase& p = GetParam();
    SetBlend(p.blend);
    SetAlpha(p.alpha);
    SetColor(p.red, p.green, p.blue);
    DrawText("Wg@", 200, 300);
    Frame frame = Frame::read();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cellMismatches(frame, 200 + 8 * i, 300, "Wg@"[i], p.lit, grey), 0)
            << "blend " << p.blend << ", alpha " << p.alpha;
    }
    EXPECT_EQ(frame.count(grey), 640 * 480 - litPixels('W') - litPixels('g') - litPixels('@'));
}

INSTANTIATE_TEST_SUITE_P(Modes, TextBlend,
                         ::testing::Values(BlendCase{3, 255, 255, 255, 1.0f, {255, 255, 255}},
                                           BlendCase{3, 0, 200, 0, 0.5f, {50, 150, 50}},
                                           BlendCase{1, 255, 0, 0, 1.0f, {255, 0, 0}},
                                           BlendCase{1, 0, 0, 255, 0.75f, {0, 0, 255}},
                                           BlendCase{4, 100, 0, 50, 1.0f, {200, 100, 150}}));
