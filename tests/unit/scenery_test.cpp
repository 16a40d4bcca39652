/*
 * Checks that new scenery entities start zeroed, that the add, update and draw operations for them
 * have no visible effect, and that drawWind draws a bar and a centre line from the global wind.
 * Drawing is observed through the shared recorder, which each drawing test resets first. The wind
 * variable is shared too, so it must be back at 0 after use.
 */
#include "scenery/scenery.h"

#include <gtest/gtest.h>

#include "tests/support/recorder.h"

TEST(Scenery, NewEntitiesHoldZeroInEveryField) {
    // Declared without an initializer, so the zeros must come from the type itself.
    cloud c;
    EXPECT_EQ((std::vector<float>{c.value1, c.value2, c.value3, c.value4}),
              (std::vector<float>{0, 0, 0, 0}));
    speck s;
    EXPECT_EQ((std::vector<float>{s.value1, s.value2, s.value3}), (std::vector<float>{0, 0, 0}));
    feather f;
    EXPECT_EQ(
        (std::vector<std::int32_t>{f.value1, f.value2, f.value3, f.value5, f.value6, f.value7}),
        (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.value4, 0.0f);
}

TEST(Scenery, OperationsThatDoNothingDrawNothing) {
    recorder::reset();
    for (auto operation :
         {updatewind, addCloud, addFeather, addSpeck, drawClouds, drawSpecks, drawFeathers})
        EXPECT_EQ(operation(), 0);
    EXPECT_TRUE(recorder::calls().empty());
    EXPECT_EQ(wind, 0.0f);
    EXPECT_EQ(targetwind, 0.0f);
}

struct WindCase {
    float wind;
    double width;
};

class WindGauge : public ::testing::TestWithParam<WindCase> {};

TEST_P(WindGauge, BarWidthIsWindTimesThreeHundredTruncated) {
    recorder::reset();
    wind = GetParam().wind;
    EXPECT_EQ(drawWind(), 0);
    // Restored before the comparison, so even a failing case leaves 0 for the test that expects
    // it.
    wind = 0;
    const std::vector<Call> expected = {
        {"SetColor", {128, 128, 255}, ""},
        {"DrawRect", {320, 0, GetParam().width, 20}, ""},
        {"SetColor", {0, 0, 0}, ""},
        {"DrawLine", {320, 0, 320, 20, 1}, ""},
    };
    EXPECT_EQ(recorder::calls(), expected);
}

// 0.7f is stored just below 0.7, so the product is about 209.999996 and truncates to 209.
// Truncation goes toward zero, hence -209 and not -210.
INSTANTIATE_TEST_SUITE_P(Winds, WindGauge,
                         ::testing::Values(WindCase{0.0f, 0}, WindCase{1.0f, 300},
                                           WindCase{-1.0f, -300}, WindCase{0.7f, 209},
                                           WindCase{-0.7f, -209}));
