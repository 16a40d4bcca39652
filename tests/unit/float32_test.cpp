// Float32 stores every double by cutting it toward zero to a 32-bit float.
#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/unit/model_support.h"

namespace {
struct Cut {
    const char* name;
    double exact;
    float expected;
};

std::ostream& operator<<(std::ostream& out, const Cut& cut) { return out << cut.name; }

const double denormMin = std::numeric_limits<float>::denorm_min();
const double inf = std::numeric_limits<double>::infinity();

const Cut cuts[] = {
    // Values that are floats already, and exact sums of floats, keep their bits.
    {"zero", 0.0, 0.0f},
    {"negative_zero", -0.0, -0.0f},
    {"whole", 439.0, 439.0f},
    {"constant_1_3", double(1.3f), 1.3f},
    {"constant_0_65", double(0.65f), 0.65f},
    {"negative_float", -double(437.649994f), -437.649994f},
    {"exact_sum", 438.5 + 0.5, 439.0f},
    {"exact_sum_of_fractions", double(0.6f) + double(0.6f), 0x1.333334p+0f},
    {"largest_float", double(FLT_MAX), FLT_MAX},
    {"smallest_normal", double(FLT_MIN), FLT_MIN},
    {"smallest_subnormal", denormMin, 0x1p-149f},
    // Extra bits are dropped, never rounded up, also where the nearest float lies above.
    {"just_below_one", 1.0 - 0x1p-40, 0x1.fffffep-1f},
    {"just_below_two", 2.0 - 0x1p-40, 0x1.fffffep+0f},
    {"just_below_2_pow_9", 512.0 - 0x1p-30, 0x1.fffffep+8f},
    {"just_above_one", 1.0 + 0x1p-40, 1.0f},
    {"three_quarters_ulp_above_one", 1.0 + 3 * 0x1p-25, 1.0f},
    {"past_2_pow_24", 16777219.0, 16777218.0f},
    {"counter_step_down", double(0x1.166648p+5f) - double(0.6f), 0x1.11997ap+5f},
    {"push_back_below_320", 320.05999755859375 - double(0.6f) / 10, 0x1.3ffffep+8f},
    // Negative values are cut toward zero too: their magnitude shrinks.
    {"negative_just_below_one", -(1.0 - 0x1p-40), -0x1.fffffep-1f},
    {"negative_below_320", -(320.05999755859375 - double(0.6f) / 10), -0x1.3ffffep+8f},
    {"negative_past_2_pow_24", -16777219.0, -16777218.0f},
    {"exact_difference_below_zero", double(0x1.3327fcp-1f) - double(0.6f), -0x1.67p-14f},
    // Beyond the largest float the cut stays at the largest float; infinities stay.
    {"above_largest", double(FLT_MAX) + 0x1p100, FLT_MAX},
    {"halfway_to_infinity", 0x1p128 - 0x1p103, FLT_MAX},
    {"far_above_largest", 1e300, FLT_MAX},
    {"far_below_lowest", -1e300, -FLT_MAX},
    {"infinity", inf, std::numeric_limits<float>::infinity()},
    {"negative_infinity", -inf, -std::numeric_limits<float>::infinity()},
    // Subnormal results lose their extra bits the same way; what is below the smallest
    // subnormal becomes a zero of the same sign.
    {"one_and_a_half_denorm", 1.5 * denormMin, 0x1p-149f},
    {"two_and_three_quarters_denorm", 2.75 * denormMin, 0x1p-148f},
    {"just_below_smallest_normal", double(FLT_MIN) - denormMin / 4, 0x0.fffffep-126f},
    {"three_quarters_denorm", 0.75 * denormMin, 0.0f},
    {"negative_three_quarters_denorm", -0.75 * denormMin, -0.0f},
    {"far_below_denorm", 1e-50, 0.0f},
};

struct Float32Cut : ::testing::TestWithParam<Cut> {};

TEST_P(Float32Cut, ConstructionAndAssignmentStoreTheCut) {
    const Cut& cut = GetParam();
    Float32 built = cut.exact;
    Float32 assigned;
    assigned = cut.exact;
    EXPECT_EQ(bitsOf(built.asFloat()), bitsOf(cut.expected))
        << "built " << nineDigits(built) << ", expected " << nineDigits(cut.expected);
    EXPECT_EQ(bitsOf(assigned.asFloat()), bitsOf(cut.expected))
        << "assigned " << nineDigits(assigned) << ", expected " << nineDigits(cut.expected);
}

INSTANTIATE_TEST_SUITE_P(Values, Float32Cut, ::testing::ValuesIn(cuts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Float32, PushAndPushBackLandJustBelowTheStart) {
    const double push = double(0.6f) / 10; // a smoothed counter of 0.6, divided unstored
    Float32 x = 320.0;
    x = x + push;
    EXPECT_EQ(nineDigits(x), "320.059998");
    x = x - push;
    EXPECT_EQ(nineDigits(x), "319.999969");
    EXPECT_EQ(bitsOf(x.asFloat()), bitsOf(319.999969482421875f));
}

TEST(Float32, ReadsAsDoubleSoExpressionsStayInDouble) {
    Float32 big = 16777216.0;
    Float32 step = 1.0;
    const double sum = big + step; // a float sum would round back to 16777216
    EXPECT_EQ(sum, 16777217.0);
    Float32 stored = sum;
    EXPECT_EQ(double(stored), 16777216.0);

    Float32 seven = double(0.7f);
    EXPECT_EQ(double(seven), 0.699999988079071044921875);
}

TEST(Float32, StartsAtZero) {
    Float32 fresh;
    EXPECT_EQ(bitsOf(fresh.asFloat()), 0u);
}

TEST(Float32, NaNIsKeptAndComparesFalse) {
    Float32 nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(double(nan))) << "got " << nineDigits(nan);
    Float32 one = 1.0;
    EXPECT_FALSE(nan < one);
    EXPECT_FALSE(nan > one);
    EXPECT_FALSE(one < nan);
    EXPECT_FALSE(one > nan);
}
} // namespace
