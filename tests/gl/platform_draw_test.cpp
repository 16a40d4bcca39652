#include "tests/gl/gl_fixture.h"

#include "bird/state.h"
#include "draw/draw.h"
#include "platform/platform.h"

namespace {

// Pixels lit in a column or row range, for lines whose interior is the rasteriser's choice.
std::vector<int> litColumns(const Frame& frame, int y) {
    std::vector<int> xs;
    for (int x = 0; x < Frame::width; ++x)
        if (frame.at(x, y) != black)
            xs.push_back(x);
    return xs;
}

std::vector<int> range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i <= to; ++i)
        out.push_back(i);
    return out;
}
} // namespace

TEST_F(GlTest, GraphicsLeavesWhiteOpaqueOnePixelLinesOnBlack) {
    Frame cleared = Frame::read();
    EXPECT_EQ(cleared.count(black), Frame::width * Frame::height);
    DrawLine(10, 20, 30, 20, 1);
    Frame frame = Frame::read();
    EXPECT_EQ(litColumns(frame, 20), range(10, 30));
    EXPECT_EQ(frame.at(20, 20), white);
    EXPECT_EQ(frame.litOutside(10, 20, 30, 20), 0) << "one pixel wide";
}

TEST_F(GlTest, LineLightsItsSecondPointOnlyWhenAsked) {
    DrawLine(10, 20, 30, 20, 0);
    Frame frame = Frame::read();
    EXPECT_EQ(frame.at(30, 20), black);
    EXPECT_EQ(frame.at(29, 20), white);
}

struct LineCase {
    float x, y, x2, y2;
};

class LineEnds : public GlTest, public ::testing::WithParamInterface<LineCase> {};

// Whatever the direction, both the first and the second point's pixels are lit, and nothing
// beyond the bounding box of the two.
TEST_P(LineEnds, BothEndPixelsAreLitAndNothingOutsideTheirBox) {
    LineCase c = GetParam();
    for (float width : {1.0f, 3.0f}) {
        Cls();
        SetLineWidth(width);
        DrawLine(c.x, c.y, c.x2, c.y2, 1);
        Frame frame = Frame::read();
        EXPECT_EQ(frame.at(int(c.x2), int(c.y2)), white) << "second point, width " << width;
        if (width == 1) {
            EXPECT_EQ(frame.at(int(c.x), int(c.y)), white) << "first point";
            EXPECT_EQ(frame.litOutside(std::min(c.x, c.x2), std::min(c.y, c.y2),
                                       std::max(c.x, c.x2), std::max(c.y, c.y2)),
                      0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Directions, LineEnds,
    ::testing::Values(LineCase{100, 100, 120, 100}, LineCase{120, 100, 100, 100},
                      LineCase{100, 100, 100, 120}, LineCase{100, 120, 100, 100},
                      LineCase{100, 100, 117, 109}, LineCase{117, 109, 100, 100},
                      LineCase{100, 109, 117, 100}, LineCase{117, 100, 100, 109},
                      LineCase{300, 200, 300, 200}));

TEST_F(GlTest, WideHorizontalLineCoversTheRowsAroundIt) {
    SetLineWidth(3);
    DrawLine(200, 100, 240, 100, 1);
    Frame frame = Frame::read();
    for (int y : {99, 100, 101})
        EXPECT_EQ(frame.at(220, y), white) << "row " << y;
    EXPECT_EQ(frame.at(220, 98), black);
    EXPECT_EQ(frame.at(220, 102), black);
    EXPECT_EQ(frame.at(240, 100), white) << "the end pixel";
    EXPECT_EQ(frame.at(240, 99), black) << "the end point is one pixel, whatever the width";
}

TEST_F(GlTest, SmallOvalIsATwelveSidedDisc) {
    DrawOval(316, 431, 8, 8);
    Frame frame = Frame::read();
    struct Row {
        int y, x0, x1;
    };
    const Row rows[] = {{431, 318, 321}, {432, 317, 322}, {433, 316, 323}, {434, 316, 323},
                        {435, 316, 323}, {436, 316, 323}, {437, 317, 322}, {438, 318, 321}};
    for (const Row& row : rows)
        EXPECT_EQ(litColumns(frame, row.y), range(row.x0, row.x1)) << "row " << row.y;
    EXPECT_EQ(frame.count(white), 52);
}

TEST_F(GlTest, OvalIgnoresTheLineWidthAndFillsItsRectangle) {
    SetLineWidth(3);
    DrawOval(100, 100, 60, 30);
    Frame frame = Frame::read();
    EXPECT_EQ(frame.litOutside(100, 100, 159, 129), 0);
    EXPECT_EQ(frame.at(130, 115), white);
    EXPECT_EQ(frame.at(101, 115), white) << "left end of the long axis";
    EXPECT_EQ(frame.at(100, 100), black) << "corner outside the ellipse";
}

struct RectCase {
    float x, y, w, h;
    int x0, y0, x1, y1; // covered pixels, inclusive; x1 < x0 for none
};

class Rects : public GlTest, public ::testing::WithParamInterface<RectCase> {};

TEST_P(Rects, CoverExactlyTheirColumnsAndRows) {
    RectCase c = GetParam();
    SetColor(255, 0, 0);
    DrawRect(c.x, c.y, c.w, c.h);
    Frame frame = Frame::read();
    int expected = c.x1 < c.x0 ? 0 : (c.x1 - c.x0 + 1) * (c.y1 - c.y0 + 1);
    EXPECT_EQ(frame.count(red), expected);
    if (expected) {
        EXPECT_EQ(frame.litInside(c.x0, c.y0, c.x1, c.y1), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Spans, Rects,
                         ::testing::Values(RectCase{0, 0, 10, 5, 0, 0, 9, 4},
                                           RectCase{0, 0, 10, 1, 0, 0, 9, 0},
                                           RectCase{0, 0, 10, 138, 0, 0, 9, 137},
                                           RectCase{0, 0, 10, 0, 0, 0, -1, -1},
                                           RectCase{320, 0, 0, 20, 0, 0, -1, -1},
                                           RectCase{320, 0, -300, 20, 20, 0, 319, 19},
                                           RectCase{320, 0, 300, 20, 320, 0, 619, 19},
                                           RectCase{50, 60, 4, -3, 50, 57, 53, 59},
                                           RectCase{630, 470, 20, 20, 630, 470, 639, 479}));

TEST_F(GlTest, BlendModesMixAsTheyShould) {
    struct Case {
        int mode;
        float alpha;
        Rgb expected; // red drawn over blue
    };
    const Case cases[] = {
        {alphaBlend, 1.0f, {255, 0, 0}},      {alphaBlend, 0.5f, {128, 0, 127}},
        {additiveBlend, 1.0f, {255, 0, 255}}, {additiveBlend, 0.5f, {128, 0, 255}},
        {maskBlend, 0.6f, {255, 0, 0}},       {maskBlend, 0.4f, {0, 0, 255}},
    };
    for (const Case& c : cases) {
        Cls();
        SetBlend(alphaBlend);
        SetAlpha(1);
        SetColor(0, 0, 255);
        DrawRect(10, 10, 20, 20);
        SetBlend(c.mode);
        SetAlpha(c.alpha);
        SetColor(255, 0, 0);
        DrawRect(10, 10, 20, 20);
        Rgb got = Frame::read().at(20, 20);
        EXPECT_NEAR(got.r, c.expected.r, 1) << "mode " << c.mode << " alpha " << c.alpha;
        EXPECT_EQ(got.g, c.expected.g) << "mode " << c.mode << " alpha " << c.alpha;
        EXPECT_NEAR(got.b, c.expected.b, 1) << "mode " << c.mode << " alpha " << c.alpha;
    }
}

TEST_F(GlTest, DrawingStateOutlivesClsAndFlip) {
    SetColor(255, 0, 0);
    SetAlpha(0.5f);
    SetBlend(additiveBlend);
    SetLineWidth(3);
    Flip(0);
    Cls();
    DrawLine(100, 100, 140, 100, 0);
    Frame frame = Frame::read();
    EXPECT_EQ(frame.at(120, 99), (Rgb{128, 0, 0}));
    EXPECT_EQ(frame.at(120, 101), (Rgb{128, 0, 0}));
}

class FatigueBar : public GlTest, public ::testing::WithParamInterface<int> {};

// Drawn as in a frame: after the bird has left alpha blending at full opacity.
TEST_P(FatigueBar, IsTenPixelsWideAndFatiguePixelsTall) {
    fatigue = GetParam();
    SetBlend(alphaBlend);
    SetAlpha(1);
    drawFatigue();
    Frame frame = Frame::read();
    EXPECT_EQ(frame.count(red), 10 * fatigue);
    if (fatigue > 0) {
        EXPECT_EQ(frame.at(0, 0), red);
        EXPECT_EQ(frame.at(9, fatigue - 1), red);
    }
    EXPECT_EQ(frame.at(10, 0), black);
    EXPECT_EQ(frame.at(0, fatigue), black);
    fatigue = 0;
}

INSTANTIATE_TEST_SUITE_P(Heights, FatigueBar, ::testing::Values(0, 1, 138));
