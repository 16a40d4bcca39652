// Frame sequences of input and model step from the start state, keys held through the key
// table. Frame k is the k-th pass; its values are those that pass leaves.
#include <map>

#include <gtest/gtest.h>

#include "tests/unit/model_support.h"

namespace {
// Each test drives the model frame by frame from the start state, so the key script is installed
// here once and a test only changes which keys are held.
struct SequenceTest : ::testing::Test {
    HeldKeys keys;
    void SetUp() override {
        recorder::reset();
        resetBirdState();
        keys.install();
    }
    void TearDown() override { recorder::reset(); }
};

// A float has 23 fraction bits. Values from 256 up to 512 are therefore 2^(8-23) = 2^-15 apart,
// and those from 32 up to 64 are 2^(5-23) = 2^-18 apart.
constexpr double pixelCreep = 0x1p-15;   // one unit in the last place near y 439
constexpr double counterCreep = 0x1p-18; // near a counter value of 35

TEST_F(SequenceTest, NoKeyDrawnValuesDescendToTheFloor) {
    // Nine significant digits tell any two floats apart, so these texts pin the exact values. The
    // drawn values fall by about 0.7 a frame: 480 - 58 x 0.7 = 439.4. From frame 60 the body goes
    // up 0.3 twice and then down 0.7, while the wings lose only the last digit's worth.
    const std::map<int, std::pair<const char*, const char*>> rows = {
        {1, {"479.299988", "479.299988"}},  {2, {"478.599976", "478.599976"}},
        {3, {"477.899963", "477.899963"}},  {58, {"439.399292", "439.399292"}},
        {59, {"438.699280", "438.699280"}}, {60, {"438.999268", "438.699249"}},
        {61, {"439.299255", "438.699219"}}, {62, {"438.599243", "438.699188"}},
    };
    for (int k = 1; k <= 62; ++k) {
        frame(keys, false, false);
        // The model's own position is at 439 after a single step; only the drawn values take 59
        // frames to get there.
        ASSERT_EQ(double(centery), 439.0) << "frame " << k;
        ASSERT_EQ(double(Leftwing), 439.0) << "frame " << k;
        ASSERT_EQ(double(rightwing), 439.0) << "frame " << k;
        auto row = rows.find(k);
        if (row == rows.end())
            continue;
        EXPECT_EQ(nineDigits(targetcenter), row->second.first) << "frame " << k;
        EXPECT_EQ(nineDigits(targetleft), row->second.second) << "frame " << k;
        EXPECT_EQ(nineDigits(targetright), row->second.second) << "frame " << k;
    }
}

// Each up-and-back of the drawn wings loses one unit in the last place until a whole step
// separates them from the floor; the drawn body keeps to its band until it lands on 439.
TEST_F(SequenceTest, NoKeyCreepEndsExactlyOnTheFloor) {
    // The 0 is never compared: the first use is in frame 60, after frame 59 has stored its value.
    double previousLeft = 0;
    for (int k = 1; k <= 20000; ++k) {
        frame(keys, false, false);
        // Frame 59 still belongs to the first descent, with a drop of about 0.7, so the creep is
        // measured from frame 60.
        if (k >= 60 && k <= 13142) {
            ASSERT_EQ(previousLeft - double(targetleft), pixelCreep)
                << "frame " << k << ": " << nineDigits(previousLeft) << " to "
                << nineDigits(targetleft);
        }
        // The 13083 frames from 60 to 13142 lose 13083 x 2^-15, about 0.39926, which takes
        // 438.699280 down to 438.300018. The next frame lands on 439 and the wings stay there.
        if (k == 13142) {
            EXPECT_EQ(nineDigits(targetleft), "438.300018");
        }
        if (k >= 13143) {
            ASSERT_EQ(double(targetleft), 439.0) << "frame " << k << ": " << nineDigits(targetleft);
        }
        ASSERT_EQ(bitsOf(targetright.asFloat()), bitsOf(targetleft.asFloat())) << "frame " << k;

        // Frame 58 is at 439.399292, still above the band, so the check starts one frame later.
        // Excluding 439.0 itself makes frame 16384 the first exact landing.
        if (k >= 59 && k < 16384) {
            ASSERT_TRUE(targetcenter >= 438.3 && targetcenter <= 439.3 && targetcenter != 439.0)
                << "frame " << k << ": " << nineDigits(targetcenter);
        }
        if (k >= 16384) {
            ASSERT_EQ(double(targetcenter), 439.0)
                << "frame " << k << ": " << nineDigits(targetcenter);
        }

        // The tether never fires and nothing else moves.
        ASSERT_EQ(double(Leftwing), 439.0) << "frame " << k;
        ASSERT_EQ(double(rightwing), 439.0) << "frame " << k;
        ASSERT_EQ(double(centerx), 320.0) << "frame " << k;
        ASSERT_EQ(double(leftcountt), 0.0) << "frame " << k;
        ASSERT_EQ(double(rightcountt), 0.0) << "frame " << k;
        ASSERT_EQ(fatigue, 0) << "frame " << k;
        previousLeft = targetleft;
    }
}

TEST_F(SequenceTest, BothKeysCountersAndFatigue) {
    struct Row {
        double leftcount;
        const char* leftcountt;
        std::int32_t fatigue;
    };
    // The fatigue column follows from the effort, twice the counter. Effort above the fatigue is
    // added, and 1 is taken off in every frame: frame 3 gives 4 + 6 - 1 = 9, frame 4 has effort 8
    // against 9 and gives 8, and frame 5 gives 8 + 10 - 1 = 17.
    const Row rows[] = {
        {1, "0.600000024", 1}, {2, "1.20000005", 4},  {3, "1.80000007", 9},  {4, "2.40000010", 8},
        {5, "3.00000000", 17}, {6, "3.59999990", 16}, {7, "4.19999981", 15}, {8, "4.79999971", 30},
    };
    // With both counters at 35 the effort is 70. Fatigue falls by 1 a frame to 69, then jumps to
    // 69 + 70 - 1 = 138, which repeats every 70 frames.
    const std::map<int, std::int32_t> fatigueAt = {
        {23, 89}, {43, 69}, {44, 138}, {113, 69}, {114, 138}};
    double previousCountt = 0;
    for (int k = 1; k <= 1000; ++k) {
        frame(keys, true, true);
        ASSERT_EQ(bitsOf(rightcountt.asFloat()), bitsOf(leftcountt.asFloat())) << "frame " << k;
        ASSERT_EQ(double(rightcount), double(leftcount)) << "frame " << k;
        if (k <= 8) {
            const Row& row = rows[k - 1];
            EXPECT_EQ(double(leftcount), row.leftcount) << "frame " << k;
            EXPECT_EQ(double(leftcount + rightcount), 2 * row.leftcount) << "effort, frame " << k;
            EXPECT_EQ(nineDigits(leftcountt), row.leftcountt) << "frame " << k;
            EXPECT_EQ(fatigue, row.fatigue) << "frame " << k;
        }
        auto expectedFatigue = fatigueAt.find(k);
        if (expectedFatigue != fatigueAt.end()) {
            EXPECT_EQ(fatigue, expectedFatigue->second) << "frame " << k;
        }
        if (k == 23) {
            EXPECT_EQ(nineDigits(leftcountt), "13.7999935");
        }
        // 58 steps of 0.6 make 34.8, the last multiple below 35. From here the value no longer
        // climbs but loses one float step a frame.
        if (k == 58) {
            EXPECT_EQ(nineDigits(leftcountt), "34.7999420");
        }
        if (k == 59) {
            EXPECT_EQ(nineDigits(leftcountt), "34.7999382");
        }
        if (k >= 59) {
            ASSERT_EQ(previousCountt - double(leftcountt), counterCreep)
                << "frame " << k << ": " << nineDigits(previousCountt) << " to "
                << nineDigits(leftcountt);
        }
        previousCountt = leftcountt;
    }
}

// Both keys raise the wings in every frame that begins with fatigue below 85.
TEST_F(SequenceTest, BothKeysRaiseTheWingsInAFixedPattern) {
    for (int k = 1; k <= 99 + 70 * 20; ++k) {
        keys.z = keys.m = true;
        const double before = Leftwing;
        // The two halves of frame() are called separately here, because the raise has to be
        // observed before updatebird moves the wings.
        getInput();
        const bool raised = double(Leftwing) < before; // nothing else in getInput moves it
        updatebird();
        recorder::calls().clear();
        // Frame 23 leaves fatigue at 89, so frames 24 to 28 begin at 89 down to 85 and frame 29 at
        // 84. Frame 44 leaves 138, which is down to 84 at the start of frame 99. Frames 99 to 114
        // then begin at 84 to 69, 16 raises, before the next jump to 138.
        const bool expected =
            (k >= 1 && k <= 23) || (k >= 29 && k <= 44) || (k >= 99 && (k - 99) % 70 < 16);
        ASSERT_EQ(raised, expected) << "frame " << k << ", fatigue now " << fatigue;
        ASSERT_EQ(bitsOf(rightwing.asFloat()), bitsOf(Leftwing.asFloat())) << "frame " << k;
    }
}

TEST_F(SequenceTest, ZAloneFatigueAndNoLift) {
    // With one key the effort is the frame number itself: frame 4 gives 3 + 4 - 1 = 6, and frame
    // 5, with effort 5 against 6, gives 5.
    const std::int32_t firstFrames[] = {0, 1, 3, 6, 5, 10, 9, 8, 16};
    // Effort stops at 35, so fatigue falls from 68 to 34 and jumps to 34 + 35 - 1 = 68, a cycle of
    // 35 frames.
    const std::map<int, std::int32_t> fatigueAt = {{58, 68}, {92, 34}, {93, 68}};
    for (int k = 1; k <= 200; ++k) {
        frame(keys, true, false);
        if (k <= 9) {
            EXPECT_EQ(fatigue, firstFrames[k - 1]) << "frame " << k;
        }
        auto expected = fatigueAt.find(k);
        if (expected != fatigueAt.end()) {
            EXPECT_EQ(fatigue, expected->second) << "frame " << k;
        }
        // One key alone builds its counter and gives no lift from rest.
        ASSERT_EQ(double(centery), 439.0) << "frame " << k;
        ASSERT_EQ(double(Leftwing), 439.0) << "frame " << k;
        ASSERT_EQ(double(rightcount), 0.0) << "frame " << k;
    }
}

TEST_F(SequenceTest, ZReleasedAfter58FramesRestsJustBelowZero) {
    for (int k = 1; k <= 58; ++k)
        frame(keys, true, false);
    EXPECT_EQ(nineDigits(leftcountt), "34.7999420");
    // k counts from the release. leftcount is 0 at once, while leftcountt goes down by 0.6 a
    // frame: 57 steps leave about 0.6.
    for (int k = 1; k <= 400; ++k) {
        frame(keys, false, false);
        if (k == 1) {
            EXPECT_EQ(nineDigits(leftcountt), "34.1999397");
        }
        if (k == 57) {
            EXPECT_EQ(nineDigits(leftcountt), "0.599914432");
        }
        // Step 58 takes 0.599914432 just past zero, because the rounding losses left slightly less
        // than a full 0.6. A value below zero is not pulled back up, so it stays the same to the
        // last digit.
        if (k >= 58) {
            ASSERT_EQ(nineDigits(leftcountt), "-8.55922699e-05") << "frame " << k << " without Z";
        }
        ASSERT_EQ(double(leftcount), 0.0);
        ASSERT_EQ(double(rightcountt), 0.0);
    }
}
} // namespace
