// Long seeded key scripts: whatever the keys do, the model keeps its ranges and its pairs.
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "tests/unit/model_support.h"

namespace {
// Each key alternates held and released runs whose lengths mix taps, flaps and long holds.
struct KeyRuns {
    std::mt19937& random;
    bool held = false;
    int left = 0;

    bool next(bool flapping) {
        if (left == 0) {
            held = !held;
            left = flapping ? flapRun() : anyRun();
        }
        --left;
        return held;
    }
    int anyRun() {
        const int kind = std::uniform_int_distribution<int>(0, 9)(random);
        const int longest = kind < 4 ? 3 : kind < 8 ? 40 : 400;
        return std::uniform_int_distribution<int>(1, longest)(random);
    }
    // Long beats and short pauses: the way up to the ceiling.
    int flapRun() { return std::uniform_int_distribution<int>(1, held ? 60 : 8)(random); }
};

// Stretches of independent keys, of both keys moved together and of both keys flapped
// follow one another, so that the ceiling and the fatigue peak are reached as well.
struct KeyScript {
    enum Mode { independent, together, flapping };
    std::mt19937 random;
    KeyRuns z{random}, m{random};
    Mode mode = flapping;
    int stretch = 0;

    explicit KeyScript(unsigned seed) : random(seed) {}

    std::pair<bool, bool> next() {
        if (stretch == 0) {
            mode = Mode((mode + 1) % 3);
            stretch = std::uniform_int_distribution<int>(500, 5000)(random);
        }
        --stretch;
        const bool zHeld = z.next(mode == flapping);
        return {zHeld, mode == independent ? m.next(false) : zHeld};
    }
};

bool whole(double value) { return std::floor(value) == value; }

struct InvariantTest : ::testing::TestWithParam<unsigned> {
    HeldKeys keys;
    void SetUp() override {
        recorder::reset();
        resetBirdState();
        keys.install();
    }
    void TearDown() override { recorder::reset(); }
};

TEST_P(InvariantTest, RandomKeyScriptKeepsTheModelInItsRanges) {
    KeyScript script(GetParam());
    int zRun = 0, mRun = 0;
    double lowestY = 439, highestFatigue = 0;
    for (int k = 1; k <= 125000; ++k) {
        const auto [zHeld, mHeld] = script.next();
        zRun = zHeld ? zRun + 1 : 0;
        mRun = mHeld ? mRun + 1 : 0;
        frame(keys, zHeld, mHeld);

        const auto where = [&] {
            return ::testing::Message() << "seed " << GetParam() << ", frame " << k;
        };
        ASSERT_EQ(double(leftcount), std::min(zRun, 35)) << where();
        ASSERT_EQ(double(rightcount), std::min(mRun, 35)) << where();
        ASSERT_TRUE(whole(centery) && centery >= 64 && centery <= 439)
            << where() << ": centery " << nineDigits(centery);
        ASSERT_TRUE(centerx >= 65 && centerx <= 575)
            << where() << ": centerx " << nineDigits(centerx);
        ASSERT_TRUE(fatigue >= 0 && fatigue <= 138) << where() << ": fatigue " << fatigue;
        ASSERT_EQ(bitsOf(Leftwing.asFloat()), bitsOf(rightwing.asFloat()))
            << where() << ": wings " << nineDigits(Leftwing) << " and " << nineDigits(rightwing);
        ASSERT_EQ(bitsOf(targetleft.asFloat()), bitsOf(targetright.asFloat()))
            << where() << ": drawn wings " << nineDigits(targetleft) << " and "
            << nineDigits(targetright);
        ASSERT_TRUE(leftcountt > -0.6 && leftcountt <= 35)
            << where() << ": leftcountt " << nineDigits(leftcountt);
        ASSERT_TRUE(rightcountt > -0.6 && rightcountt <= 35)
            << where() << ": rightcountt " << nineDigits(rightcountt);
        lowestY = std::min<double>(lowestY, centery);
        highestFatigue = std::max<double>(highestFatigue, fatigue);
    }
    // The script must have driven the model to its extremes to mean anything.
    EXPECT_EQ(highestFatigue, 138) << "seed " << GetParam();
    EXPECT_EQ(lowestY, 64) << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Seeds, InvariantTest,
                         ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u));
} // namespace
