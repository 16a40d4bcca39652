// The built-in font's table: every printable glyph tells itself apart from every other, and
// the glyphs the overlay draws keep to the rows that let overlay rows 10 pixels apart meet in
// one pixel row at most.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "platform/font.h"

namespace {
const std::uint8_t* glyph(char c) {
    return fontGlyphs[static_cast<unsigned char>(c) - fontFirstChar];
}

std::string name(int c) { return "'" + std::string(1, static_cast<char>(c)) + "'"; }

// Lowest and highest lit row of a glyph, or -1 for both when nothing is lit.
struct Span {
    int top = -1, bottom = -1;
};

Span litRows(char c) {
    Span span;
    for (int row = 0; row < fontCellHeight; ++row)
        if (glyph(c)[row]) {
            if (span.top < 0)
                span.top = row;
            span.bottom = row;
        }
    return span;
}

std::string picture(char c) {
    std::ostringstream out;
    for (int row = 0; row < fontCellHeight; ++row) {
        for (int col = 0; col < fontCellWidth; ++col)
            out << (glyph(c)[row] & (0x80 >> col) ? '#' : '.');
        out << '\n';
    }
    return out.str();
}

// Every character any overlay row can contain: the labels, the messages, the hint and the
// number texts (digits, point, sign, exponent).
const std::string overlayCharacters = "X: Y: Target Y: Leftwing: Right wing: Target left: "
                                      "Target right: Leftcount: Right count: Leftcount T: "
                                      "Right count T: Leftwing flap! Rightwing flap! "
                                      "Z and M to flap your wings. 0123456789.-+e";
} // namespace

TEST(FontGlyphs, EveryPrintableGlyphDiffersFromEveryOther) {
    for (int a = 33; a <= 126; ++a)
        for (int b = a + 1; b <= 126; ++b) {
            bool same = true;
            for (int row = 0; row < fontCellHeight; ++row)
                same = same && glyph(char(a))[row] == glyph(char(b))[row];
            EXPECT_FALSE(same) << name(a) << " and " << name(b) << " share the glyph\n"
                               << picture(char(a));
        }
}

TEST(FontGlyphs, SpaceIsBlankAndEveryOtherPrintableGlyphLightsSomething) {
    EXPECT_EQ(litRows(' ').top, -1) << picture(' ');
    for (int c = 33; c <= 126; ++c)
        EXPECT_GE(litRows(char(c)).top, 0) << name(c) << " lights no pixel";
}

TEST(FontGlyphs, OverlayCharactersStayWithinRows2To12) {
    for (char c : std::set<char>(overlayCharacters.begin(), overlayCharacters.end())) {
        if (c == ' ')
            continue;
        Span span = litRows(c);
        EXPECT_GE(span.top, 2) << name(c) << "\n" << picture(c);
        EXPECT_LE(span.bottom, 12) << name(c) << "\n" << picture(c);
    }
}

struct ShapeCase {
    const char* characters;
    int top, bottom; // lit rows every one of them must span exactly
};

class FontShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(FontShape, LettersOfOneKindShareTheirTopAndBottomRows) {
    for (const char* c = GetParam().characters; *c; ++c) {
        Span span = litRows(*c);
        EXPECT_EQ(span.top, GetParam().top) << name(*c) << " top\n" << picture(*c);
        EXPECT_EQ(span.bottom, GetParam().bottom) << name(*c) << " bottom\n" << picture(*c);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FontShape,
                         ::testing::Values(ShapeCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 2,
                                                     10},                     // capitals
                                           ShapeCase{"0123456789", 2, 10},    // digits
                                           ShapeCase{"bdfhkl", 2, 10},        // tall small letters
                                           ShapeCase{"acemnorsuvwxz", 4, 10}, // small letters
                                           ShapeCase{"gpqy", 4, 12}));        // descenders

// The font spaces characters by an empty last column, so neighbours never touch.
TEST(FontGlyphs, LastColumnIsEmptySoNeighboursNeverTouch) {
    for (int c = fontFirstChar; c <= fontLastChar; ++c)
        for (int row = 0; row < fontCellHeight; ++row)
            EXPECT_EQ(fontGlyphs[c - fontFirstChar][row] & 0x01, 0)
                << name(c) << " row " << row << "\n"
                << picture(char(c));
}
