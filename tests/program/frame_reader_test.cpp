// The overlay reader on frames drawn here with the font's own bits, so it needs no X server:
// a frame as the program draws it reads back whole, and one wrong pixel in the text is caught.
#include <gtest/gtest.h>

#include "platform/font.h"
#include "tests/program/frame_reader.h"

namespace {
// The bird lies wholly left of the window, so only the overlay and the bar are read; both
// messages show, so the descenders of the first meet the capitals of the second.
const std::array<std::string, overlayRowCount> drawnRows{"X: -500.000000",
                                                         "Y: 300.000000",
                                                         "Target Y: 310.500000",
                                                         "Leftwing: 250.000000",
                                                         "Right wing: 290.000000",
                                                         "Target left: 260.000000",
                                                         "Target right: 330.000000",
                                                         "Leftcount: 12.0000000",
                                                         "Right count: 3.00000000",
                                                         "Leftcount T: 14.0000000",
                                                         "Right count T: 2.00000000",
                                                         "12.0000000",
                                                         "Leftwing flap!",
                                                         "Rightwing flap!",
                                                         "Z and M to flap your wings."};
constexpr int barHeight = 25;

BirdState drawnState() {
    BirdState s;
    s.centerx = -500, s.centery = 300, s.targetcenter = 310.5f;
    s.Leftwing = 250, s.rightwing = 290, s.targetleft = 260, s.targetright = 330;
    s.leftcount = 12, s.rightcount = 3, s.leftcountt = 14, s.rightcountt = 2;
    s.fatigue = barHeight;
    return s;
}

constexpr Rgb black{}, white{255, 255, 255}, red{255, 0, 0};

// What lies under the text: the fatigue bar at the top left, black elsewhere.
Rgb background(int x, int y) { return x < 10 && y < barHeight ? red : black; }

// The frame as the program draws it, with the text of one row replaced when given.
Capture drawnFrame(int row = -1, const std::string& text = "") {
    Capture c;
    c.width = 640, c.height = 480;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            c.pixels.push_back(background(x, y));
    for (int i = 0; i < overlayRowCount; ++i) {
        const std::string& line = i == row ? text : drawnRows[i];
        for (std::size_t k = 0; k < line.size(); ++k)
            for (int r = 0; r < fontCellHeight; ++r)
                for (int col = 0; col < fontCellWidth; ++col)
                    if (fontGlyphs[line[k] - fontFirstChar][r] & (0x80 >> col))
                        c.pixels[(overlayRowY[i] + r) * c.width + k * fontCellWidth + col] = white;
    }
    return c;
}

std::string allProblems(const Reading& r) {
    std::string out;
    for (const std::string& p : r.problems)
        out += "  " + p + "\n";
    return out;
}

// A frame with something wrong in it, and what the reader must say about it.
struct Fault {
    const char* name;
    int x, y;            // the one pixel turned from text to background or back
    const char* problem; // part of one of the problems reported
};

void PrintTo(const Fault& f, std::ostream* out) { *out << f.name; }

// Pixel rows 12, 22, ..., 132 each hold the bottom of one row's glyphs and the top of the next
// row's; the reader leaves them to the full-pixel check.
const Fault flips[] = {
    {"topOfYWhereXEnds", 1, 12, "first at (1, 12)"},
    {"underTheColonsBetweenXAndY", 11, 12, "first at (11, 12)"},
    {"tailOfGWhereRightwingBegins", 58, 132, "first at (58, 132)"},
    {"insideX", 2, 5, "row y 0 reads \"?: -500.000000\", expected it to begin with \"X: \""},
    {"insideTOfTargetLeft", 3, 55, "row y 50 reads \"?arget left: 260.000000\""},
    {"topOfXWhichNoRowShares", 1, 2, "expected it to begin with \"X: \""},
    {"tailOfGInTheLastRowOfTheBlock", 66, 142, "row y 130: expected \"Rightwing flap!\""},
    {"insideADigit", 84, 36, "holds no number after \"Leftwing: \""},
    {"insideTheDifference", 1, 114, "difference row: expected \"12.0000000\""},
    {"insideTheKeyHint", 5, 463, "row y 460: expected \"Z and M to flap your wings.\""},
    {"rightOfTheText", 400, 25, "first at (400, 25)"},
};

class FrameReaderFlipTest : public ::testing::TestWithParam<Fault> {};

// Characters that differ from the one drawn in one glyph row alone. Where that row is shared,
// the text expected settles the reading and the full-pixel check finds the glyph wrong; where
// no other row reaches it, the reading itself does.
struct Lookalike {
    const char* name;
    int row;
    const char* text;
    const char* problem;
};

void PrintTo(const Lookalike& l, std::ostream* out) { *out << l.name; }

const Lookalike lookalikes[] = {
    {"capitalIForL", 5, "Target Ieft: 260.000000", "first at (60, 52)"},
    {"underscoreForBlank", 9, "Leftcount_T: 14.0000000", "first at (73, 102)"},
    {"qForGAboveAnotherRow", 12, "Leftwinq flap!", "first at (58, 132)"},
    {"qForGInTheKeyHintWhichNoRowShares", hintRow, "Z and M to flap your winqs.",
     "row y 460: expected \"Z and M to flap your wings.\""},
};

class FrameReaderLookalikeTest : public ::testing::TestWithParam<Lookalike> {};

void expectProblem(const Reading& r, const std::string& problem) {
    bool found = false;
    for (const std::string& p : r.problems)
        found = found || p.find(problem) != std::string::npos;
    EXPECT_TRUE(found) << "expected a problem with \"" << problem << "\", got:\n"
                       << allProblems(r) << "rows read:\n"
                       << r.text();
}
} // namespace

TEST(FrameReaderTest, ReadsTheFrameAsDrawn) {
    Reading r = readFrame(drawnFrame());
    EXPECT_TRUE(r.complete);
    EXPECT_TRUE(r.problems.empty()) << allProblems(r);
    EXPECT_EQ(r.rows, drawnRows) << r.text();
    EXPECT_EQ(r.state, drawnState()) << differences(drawnState(), r.state);
}

TEST_P(FrameReaderFlipTest, IsCaught) {
    Capture c = drawnFrame();
    const Fault& f = GetParam();
    Rgb& p = c.pixels[f.y * c.width + f.x];
    p = p == white ? background(f.x, f.y) : white;
    expectProblem(readFrame(c), f.problem);
}

INSTANTIATE_TEST_SUITE_P(Flips, FrameReaderFlipTest, ::testing::ValuesIn(flips),
                         [](const auto& info) { return info.param.name; });

TEST_P(FrameReaderLookalikeTest, IsCaught) {
    const Lookalike& l = GetParam();
    expectProblem(readFrame(drawnFrame(l.row, l.text)), l.problem);
}

INSTANTIATE_TEST_SUITE_P(Lookalikes, FrameReaderLookalikeTest, ::testing::ValuesIn(lookalikes),
                         [](const auto& info) { return info.param.name; });
