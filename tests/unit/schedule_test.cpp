#include "platform/schedule.h"

#include <gtest/gtest.h>

namespace {
constexpr std::int64_t ms = 1000000;

// A schedule started at an arbitrary clock reading, so that no test leans on a zero start.
struct ScheduleTest : ::testing::Test {
    static constexpr std::int64_t origin = 123456789;
    FrameSchedule schedule;
    void SetUp() override { schedule.start(origin, 60); }
    std::optional<std::int64_t> flipAt(std::int64_t elapsedMs) {
        return schedule.wakeTime(origin + elapsedMs * ms);
    }
};
} // namespace

TEST_F(ScheduleTest, TargetsAreWholeMillisecondsOfTheSixtiethSecond) {
    const std::int64_t targets[] = {16, 33, 50, 66, 83, 100, 116, 133, 150, 166, 183, 200};
    std::int64_t elapsed = 0;
    for (std::int64_t target : targets) {
        auto wake = flipAt(elapsed);
        ASSERT_TRUE(wake) << "at " << elapsed << " ms";
        EXPECT_EQ(*wake, origin + target * ms);
        elapsed = target;
    }
}

TEST_F(ScheduleTest, OnTimeFramesKeepTheRateForAnHour) {
    std::int64_t elapsed = 0;
    for (std::int64_t k = 1; k <= 60 * 3600; ++k) {
        auto wake = flipAt(elapsed);
        ASSERT_TRUE(wake) << "frame " << k;
        ASSERT_EQ(*wake, origin + k * 1000 / 60 * ms) << "frame " << k;
        elapsed = k * 1000 / 60 + 1; // woke a little late, within the same slot
    }
}

TEST_F(ScheduleTest, LateFramePresentsAtOnceAndRestartsFromItsElapsedTime) {
    ASSERT_TRUE(flipAt(0));
    EXPECT_FALSE(flipAt(33 + 5)); // second target is 33: five late
    auto next = flipAt(40);
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, origin + (38 + 16) * ms); // not the old schedule's 50
    EXPECT_EQ(*flipAt(54), origin + (38 + 33) * ms);
}

TEST_F(ScheduleTest, FrameExactlyOnItsTargetDoesNotSleepAndRestarts) {
    EXPECT_FALSE(flipAt(16));
    EXPECT_EQ(*flipAt(16), origin + (16 + 16) * ms);
}

TEST_F(ScheduleTest, TargetASecondOrMoreAheadRestartsWithoutSleeping) {
    // Only a clock that runs backwards puts a target that far ahead.
    FrameSchedule jumped;
    jumped.start(origin, 60);
    EXPECT_FALSE(jumped.wakeTime(origin - 984 * ms)); // wait 16 + 984 = 1000
    EXPECT_EQ(*jumped.wakeTime(origin - 984 * ms), origin + (-984 + 16) * ms);

    FrameSchedule almost;
    almost.start(origin, 60);
    EXPECT_EQ(*almost.wakeTime(origin - 983 * ms), origin + 16 * ms); // wait 999 still sleeps
}

TEST_F(ScheduleTest, ElapsedTimeCountsWholeMillisecondsOnly) {
    // 15.999 ms elapsed is 15 whole: a wait of one, and the sleep goes to the target itself.
    auto wake = schedule.wakeTime(origin + 16 * ms - 1);
    ASSERT_TRUE(wake);
    EXPECT_EQ(*wake, origin + 16 * ms);
}
