// updatebird, one call at a time: body motion, drawn-value steps, wing tether and fatigue.
#include <gtest/gtest.h>

#include "tests/unit/model_support.h"

namespace {
struct UpdateTest : ::testing::Test {
    void SetUp() override {
        recorder::reset();
        resetBirdState();
    }
    void TearDown() override { recorder::reset(); }
};

// Body at rest on the floor: the body motion leaves body and wings at 439.
void restOnFloor() {
    centery = 439.0;
    Leftwing = 439.0;
    rightwing = 439.0;
    targetcenter = 439.0;
    targetleft = 439.0;
    targetright = 439.0;
}

struct BodyCase {
    const char* name;
    double centerx, centery, leftWing, rightWing, leftcount, rightcount, leftcountt, rightcountt;
    const char* centerxAfter;
    double centeryAfter;
    const char* leftWingAfter;
    const char* rightWingAfter;
};

std::ostream& operator<<(std::ostream& out, const BodyCase& c) { return out << c.name; }

// Wing heights before a call are the floats nearest to the decimals; after it, nine digits.
const BodyCase bodyCases[] = {
    {"first_call_from_start", 320, 480, 480, 480, 0, 0, 0, 0, "320.000000", 439, "439.000000",
     "439.000000"},
    {"resting_on_floor", 320, 439, 439, 439, 0, 0, 0, 0, "320.000000", 439, "439.000000",
     "439.000000"},
    {"z_alone_on_floor", 320, 439, 439, 439, 10, 0, 5.4f, 0, "320.000000", 439, "439.000000",
     "439.000000"},
    {"first_frame_both_keys", 320, 439, 437, 437, 1, 1, 0, 0, "320.000000", 437, "437.649994",
     "437.649994"},
    {"second_frame_both_keys", 320, 437, 435.65f, 435.65f, 2, 2, 0.6f, 0.6f, "319.999969", 436,
     "436.299988", "436.299988"},
    {"lift_and_push", 300, 250, 240.5, 240.5, 0, 7, 2.5, 5, "300.250000", 247, "241.149994",
     "241.149994"},
    {"both_counters_odd", 320, 300, 200, 200, 3, 3, 0, 0, "320.000000", 297, "200.649994",
     "200.649994"},
    {"wings_below_body", 320, 300, 310, 310, 35, 35, 20, 20, "320.000000", 301, "310.649994",
     "310.649994"},
    {"wings_half_below_body", 320, 300, 300.5, 300.5, 10, 10, 5, 5, "320.000000", 291, "301.149994",
     "301.149994"},
    {"at_ceiling", 320, 100, 90, 90, 35, 35, 20, 20, "320.000000", 65, "90.6499939", "90.6499939"},
    {"above_ceiling", 320, 65, 90, 90, 35, 35, 20, 20, "320.000000", 64, "90.6499939",
     "90.6499939"},
    {"falling_onto_ceiling", 320, 98, 310, 310, 0, 0, 0, 0, "320.000000", 100, "310.649994",
     "310.649994"},
    {"one_above_floor", 320, 438, 439, 439, 0, 0, 0, 0, "320.000000", 439, "439.000000",
     "439.000000"},
    {"wings_alone_at_floor", 320, 200, 438.5, 438.5, 0, 0, 0, 0, "320.000000", 201, "439.000000",
     "439.000000"},
    {"right_bound", 574, 300, 290, 290, 0, 35, 0, 30, "575.000000", 283, "290.649994",
     "290.649994"},
    {"left_bound", 66, 300, 290, 290, 35, 0, 30, 0, "65.0000000", 283, "290.649994", "290.649994"},
    {"on_left_bound", 65, 300, 310, 310, 0, 0, 0, 0, "65.0000000", 301, "310.649994", "310.649994"},
    {"on_right_bound", 575, 300, 310, 310, 0, 0, 0, 0, "575.000000", 301, "310.649994",
     "310.649994"},
    {"unequal_wings", 320, 310, 305, 290, 4, 35, 0, 0, "320.000000", 291, "305.649994",
     "290.649994"},
    // A tenth of 0.312500030 lies just above 1/32 in double; stored as a float first it
    // would be 1/32 and the push would end one unit higher, at 319.968750.
    {"push_quotient_stays_double", 320, 300, 290, 290, 0, 0, 0x1.400002p-2f, 0, "319.968719", 301,
     "290.649994", "290.649994"},
};

struct BodyTable : UpdateTest, ::testing::WithParamInterface<BodyCase> {};

TEST_P(BodyTable, OneCall) {
    const BodyCase& c = GetParam();
    centerx = c.centerx;
    centery = c.centery;
    Leftwing = c.leftWing;
    rightwing = c.rightWing;
    leftcount = c.leftcount;
    rightcount = c.rightcount;
    leftcountt = c.leftcountt;
    rightcountt = c.rightcountt;
    // Drawn values near the wings, so that the tether leaves the model wings alone.
    targetleft = c.leftWing;
    targetright = c.rightWing;
    targetcenter = (c.leftWing + c.rightWing) / 2;

    EXPECT_EQ(updatebird(), 0);

    EXPECT_EQ(nineDigits(centerx), c.centerxAfter);
    EXPECT_EQ(double(centery), c.centeryAfter) << "centery " << nineDigits(centery);
    EXPECT_EQ(nineDigits(Leftwing), c.leftWingAfter);
    EXPECT_EQ(nineDigits(rightwing), c.rightWingAfter);
    EXPECT_TRUE(recorder::calls().empty()) << "the model step calls no platform operation";
}

INSTANTIATE_TEST_SUITE_P(SingleCalls, BodyTable, ::testing::ValuesIn(bodyCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DrawnCase {
    const char* name;
    double targetcenter, targetwing;
    const char* targetcenterAfter;
    const char* targetwingAfter;
};

std::ostream& operator<<(std::ostream& out, const DrawnCase& c) { return out << c.name; }

// Model body and wings rest at 439; the drawn values step toward them.
const DrawnCase drawnCases[] = {
    {"on_target", 439, 439, "439.000000", "439.000000"},
    {"wing_overshoot_taken_back", 439, 438.5, "439.000000", "438.499969"},
    {"body_overshoot_taken_back_in_part", 438.5, 439, "438.799988", "439.000000"},
    {"body_a_whole_step_above", 438, 439, "439.000000", "439.000000"},
    {"body_below", 440, 439, "439.299988", "439.000000"},
};

struct DrawnTable : UpdateTest, ::testing::WithParamInterface<DrawnCase> {};

TEST_P(DrawnTable, OneCall) {
    const DrawnCase& c = GetParam();
    restOnFloor();
    targetcenter = c.targetcenter;
    targetleft = c.targetwing;
    targetright = c.targetwing;
    updatebird();
    EXPECT_EQ(nineDigits(targetcenter), c.targetcenterAfter);
    EXPECT_EQ(nineDigits(targetleft), c.targetwingAfter);
    EXPECT_EQ(bitsOf(targetright.asFloat()), bitsOf(targetleft.asFloat()));
    EXPECT_EQ(double(Leftwing), 439.0);
    EXPECT_EQ(double(centery), 439.0);
}

INSTANTIATE_TEST_SUITE_P(SingleCalls, DrawnTable, ::testing::ValuesIn(drawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct TetherCase {
    const char* name;
    double centery, targetcenter, leftWing, rightWing, targetleft, targetright;
    const char* leftWingAfter;
    const char* rightWingAfter;
    const char* targetleftAfter;
    const char* targetrightAfter;
    const char* targetcenterAfter;
};

std::ostream& operator<<(std::ostream& out, const TetherCase& c) { return out << c.name; }

// The body ends its motion at 400. Each model wing starts where gravity takes it exactly
// onto its drawn wing, or far from it, so that the drawn wings reach the tether as listed.
const TetherCase tetherCases[] = {
    {"left_more_than_10_above", 399, 400, 0x1.84d99ap+8, 0x1.99599ap+8, 389.5, 410, "390.000000",
     "410.000000", "389.500000", "410.000000", "400.000000"},
    {"right_more_than_10_above", 399, 400, 0x1.99599ap+8, 0x1.84d99ap+8, 410, 389.5, "410.000000",
     "390.000000", "410.000000", "389.500000", "400.000000"},
    // Drawn wings that step onto exactly 10 above and 10 below; the model wings stay at 380.
    {"left_10_above_right_10_below", 399, 400, 379.35f, 379.35f, 390.7f, 410.7f, "380.000000",
     "380.000000", "390.000000", "410.000000", "400.000000"},
    {"left_10_below_right_10_above", 399, 400, 379.35f, 379.35f, 410.7f, 390.7f, "380.000000",
     "380.000000", "410.000000", "390.000000", "400.000000"},
    // The bound 255.999985 + 10 lies halfway between two floats: 266 is above it, and
    // the stored bound is the float below it.
    {"below_by_a_fraction_across_256", 255, 0x1.fdfffep+7, 0x1.09599ap+8, 0x1.09599ap+8, 266, 266,
     "265.999969", "265.999969", "266.000000", "266.000000", "255.999985"},
};

struct TetherTable : UpdateTest, ::testing::WithParamInterface<TetherCase> {};

TEST_P(TetherTable, OneCall) {
    const TetherCase& c = GetParam();
    centery = c.centery;
    targetcenter = c.targetcenter;
    Leftwing = c.leftWing;
    rightwing = c.rightWing;
    targetleft = c.targetleft;
    targetright = c.targetright;
    updatebird();
    EXPECT_EQ(nineDigits(targetcenter), c.targetcenterAfter);
    EXPECT_EQ(nineDigits(targetleft), c.targetleftAfter);
    EXPECT_EQ(nineDigits(targetright), c.targetrightAfter);
    EXPECT_EQ(nineDigits(Leftwing), c.leftWingAfter);
    EXPECT_EQ(nineDigits(rightwing), c.rightWingAfter);
}

INSTANTIATE_TEST_SUITE_P(SingleCalls, TetherTable, ::testing::ValuesIn(tetherCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FatigueCase {
    std::int32_t fatigue;
    double leftcount, rightcount;
    std::int32_t after;
};

std::ostream& operator<<(std::ostream& out, const FatigueCase& c) {
    return out << "fatigue " << c.fatigue << ", counters " << c.leftcount << " and "
               << c.rightcount;
}

const FatigueCase fatigueCases[] = {
    {70, 35, 35, 69}, // 70 is not greater than 70
    {8, 10, 0, 17},   // added, not assigned: 8 + 10 - 1
    {8, 5, 5, 17},    {44, 23, 23, 89}, {69, 35, 35, 138}, {1, 0, 0, 0}, {0, 0, 0, 0}, // never -1
};

struct FatigueTable : UpdateTest, ::testing::WithParamInterface<FatigueCase> {};

TEST_P(FatigueTable, OneCall) {
    const FatigueCase& c = GetParam();
    restOnFloor();
    fatigue = c.fatigue;
    leftcount = c.leftcount;
    rightcount = c.rightcount;
    updatebird();
    EXPECT_EQ(fatigue, c.after);
}

INSTANTIATE_TEST_SUITE_P(SingleCalls, FatigueTable, ::testing::ValuesIn(fatigueCases));
} // namespace
