/*
 * Sets the global wind, has drawWind paint the gauge, and checks the frame read back for the bar's
 * extent, the black tick and the colour left current.
 */
#include "tests/gl/gl_fixture.h"

#include "platform/platform.h"
#include "scenery/scenery.h"

namespace {
constexpr Rgb gauge{128, 128, 255};

struct WindPixels {
    float wind;
    int x0, x1; // the bar's columns, inclusive; x1 < x0 for none
};

class WindGaugePixels : public GlTest, public ::testing::WithParamInterface<WindPixels> {};
} // namespace

TEST_P(WindGaugePixels, BarFromTheTopCentreWithABlackTickOverItsEnd) {
    WindPixels c = GetParam();
    SetBlend(alphaBlend);
    wind = c.wind;
    drawWind();
    // The global outlives the test, and the last test draws without setting it, so it is cleared
    // before any check.
    wind = 0;
    Frame frame = Frame::read();
    int barPixels = c.x1 < c.x0 ? 0 : (c.x1 - c.x0 + 1) * 20;
    // The tick's column 320 is the bar's first column on the right; on the left the bar ends
    // at 319, beside it.
    int tickOverBar = barPixels && c.x0 == 320 ? 20 : 0;
    // The tick hides 20 bar pixels on the right only: wind 1 gives 300 * 20 - 20 = 5980, wind -1
    // the full 6000.
    EXPECT_EQ(frame.count(gauge), barPixels - tickOverBar);
    for (int y = 0; y <= 20; ++y)
        EXPECT_EQ(frame.at(320, y), black) << "tick row " << y;
    if (barPixels) {
        // The bar's end farthest from the centre, clear of the tick.
        int inner = c.x0 < 320 ? c.x0 : c.x1;
        EXPECT_EQ(frame.at(inner, 10), gauge);
        EXPECT_EQ(frame.at(inner, 20), black) << "20 rows tall";
    }
}

INSTANTIATE_TEST_SUITE_P(Winds, WindGaugePixels,
                         ::testing::Values(WindPixels{0.0f, 0, -1}, WindPixels{1.0f, 320, 619},
                                           WindPixels{-1.0f, 20, 319}, WindPixels{0.7f, 320, 528},
                                           WindPixels{-0.7f, 111, 319}));

TEST_F(GlTest, WindGaugeLeavesTheColourBlack) {
    SetBlend(alphaBlend);
    SetColor(255, 255, 255);
    DrawRect(0, 100, 50, 50);
    drawWind();
    // Drawn with no SetColor of its own, so it shows the colour drawWind left; the white around it
    // proves the first rectangle was drawn.
    DrawRect(10, 110, 10, 10);
    Frame frame = Frame::read();
    EXPECT_EQ(frame.at(15, 115), black);
    EXPECT_EQ(frame.at(5, 105), white);
}
