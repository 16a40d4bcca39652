// What only pixels show of drawBird: the 12-sided head, the clipping at the window's right
// edge, the lit second point of every line and the body lines' width carried across calls.
#include <utility>

#include "bird/state.h"
#include "draw/draw.h"
#include "platform/platform.h"
#include "tests/gl/gl_fixture.h"
#include "tests/support/bird_state.h"

namespace {
class BirdPixels : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        resetBirdState();
    }

    // The bird on its floor, drawn with the left counter at its cap and the right one at 0.
    static void onTheFloorLeftCounterFull() {
        targetcenter = 439;
        targetleft = 439;
        targetright = 439;
        leftcountt = 35;
        rightcountt = 0;
    }

    // Wings held 100 pixels above the body, so nothing of them comes near the body lines.
    static void wingsHighAbove() {
        targetcenter = 200;
        targetleft = 100;
        targetright = 100;
    }
};
} // namespace

// The head's 12-gon inscribed in (316, 431, 8, 8) lights rows of 4, 6, 8, 8, 8, 8, 6 and 4
// pixels; with equal counters the spine runs straight down column 320 through it, 1 pixel wide
// in a first call. The wings' row 438 is left out.
TEST_F(BirdPixels, HeadIsTheTwelveSidedPolygonOnTheBodyPoint) {
    onTheFloorLeftCounterFull();
    leftcountt = 0;
    drawBird();
    Frame frame = Frame::read();
    const std::pair<int, int> headRows[] = {{318, 321}, {317, 322}, {316, 323}, {316, 323},
                                            {316, 323}, {316, 323}, {317, 322}};
    for (int y = 428; y <= 437; ++y)
        for (int x = 314; x <= 325; ++x) {
            bool head = y >= 431 && x >= headRows[y - 431].first && x <= headRows[y - 431].second;
            bool spine = x == 320 && y >= 429;
            EXPECT_EQ(frame.at(x, y), head || spine ? white : black)
                << "pixel (" << x << ", " << y << ")";
        }
}

TEST_F(BirdPixels, SecondPointOfEveryLineIsLit) {
    onTheFloorLeftCounterFull();
    drawBird();
    Frame frame = Frame::read();
    // Second points of lines 1 to 17 that lie inside the window (the left far tip does not).
    const std::pair<int, int> ends[] = {{337, 479}, {316, 443}, {324, 443}, {316, 443},
                                        {340, 439}, {360, 439}, {340, 459}, {320, 439},
                                        {385, 459}, {340, 459}, {300, 439}, {280, 474},
                                        {300, 459}, {320, 439}, {300, 459}, {300, 459}};
    for (auto [x, y] : ends)
        EXPECT_EQ(frame.at(x, y), white) << "pixel (" << x << ", " << y << ")";
}

// At centerx 575 the right far tip lands on x 640, just past the last column: the wing still
// reaches column 639 and nothing shows up at the other edge.
TEST_F(BirdPixels, FarTipAtX640IsClippedAndTheWingReachesTheLastColumn) {
    centerx = 575;
    wingsHighAbove();
    drawBird();
    Frame frame = Frame::read();
    EXPECT_EQ(frame.at(639, 120), white) << "far tip row at the last column";
    EXPECT_EQ(frame.at(638, 120), white);
    EXPECT_EQ(frame.litInside(0, 0, 509, 479), 0) << "lit pixels left of the left far tip";
    EXPECT_EQ(frame.at(510, 120), white) << "left far tip (510, 120)";
}

TEST_F(BirdPixels, FarTipAtX0LightsTheFirstColumn) {
    centerx = 65;
    wingsHighAbove();
    drawBird();
    Frame frame = Frame::read();
    EXPECT_EQ(frame.at(0, 120), white) << "left far tip (0, 120)";
    EXPECT_EQ(frame.litInside(131, 0, 639, 479), 0) << "lit pixels right of the right far tip";
}

// The body is drawn before SetLineWidth(3.0): 1 pixel wide in the very first call, 3 in every
// later one. The wings are 3 wide in both.
TEST_F(BirdPixels, BodyLinesTakeTheWidthLeftByThePreviousCall) {
    wingsHighAbove();
    // Tail base (324, 204)-(316, 204), and the spine down column 320 at row 210.
    const std::pair<int, int> beside[] = {{318, 203}, {318, 205}, {322, 203},
                                          {322, 205}, {319, 210}, {321, 210}};
    const std::pair<int, int> onLine[] = {{318, 204}, {322, 204}, {320, 210}};
    for (int call = 1; call <= 2; ++call) {
        Cls();
        drawBird();
        Frame frame = Frame::read();
        for (auto [x, y] : onLine)
            EXPECT_EQ(frame.at(x, y), white)
                << "call " << call << " pixel (" << x << ", " << y << ")";
        for (auto [x, y] : beside)
            EXPECT_EQ(frame.at(x, y), call == 1 ? black : white)
                << "call " << call << " pixel (" << x << ", " << y << ")";
        // The cross bar at y 120 under the body covers rows 119 to 121 in both calls.
        for (int y = 118; y <= 122; ++y)
            EXPECT_EQ(frame.at(320, y), y >= 119 && y <= 121 ? white : black)
                << "call " << call << " cross bar pixel (320, " << y << ")";
    }
}
