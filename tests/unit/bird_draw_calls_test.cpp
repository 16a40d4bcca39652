// drawBird's platform calls, recorded: their order, their exact arguments and the tail's
// sideways shift.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "bird/state.h"
#include "draw/draw.h"
#include "tests/support/bird_state.h"
#include "tests/support/recorder.h"

namespace {
// Sets the global bird state, calls drawBird once and compares what the recorder caught with an
// expected list. The full-sequence tests give the head corner and thirteen named points;
// expectedCalls walks lineOrder to turn them into calls, and expectCalls compares the two lists
// one by one. Bird state and recorder are shared by the whole process, so both are reset before a
// case sets its own values. The parameterised cases look only at the spine and tail base lines.
struct XY {
    double x, y;
};
using Points = std::map<std::string, XY>;

// The lines in drawing order, by the names of their two points.
const std::vector<std::pair<std::string, std::string>> lineOrder = {
    {"spine top", "tail tip"},
    {"tail tip", "left tail base"},
    {"tail tip", "right tail base"},
    {"right tail base", "left tail base"},
    {"body", "right upper joint"},
    {"right upper joint", "right wing tip"},
    {"right wing tip", "right lower joint"},
    {"right lower joint", "body"},
    {"right wing tip", "right far tip"},
    {"right far tip", "right lower joint"},
    {"body", "left upper joint"},
    {"left upper joint", "left wing tip"},
    {"left wing tip", "left lower joint"},
    {"left lower joint", "body"},
    {"left wing tip", "left far tip"},
    {"left far tip", "left lower joint"},
    {"right lower joint", "left lower joint"},
};

// Starts with three state calls and the 8 by 8 head oval, then adds seventeen lines with one width
// change among them, 22 calls in all. points.at throws on a name that is absent, so a misspelt
// point fails the test instead of becoming a line to 0, 0.
std::vector<Call> expectedCalls(XY headCorner, const Points& points) {
    std::vector<Call> calls = {{"SetColor", {255, 255, 255}, ""},
                               {"SetAlpha", {1.0}, ""},
                               {"SetBlend", {3}, ""},
                               {"DrawOval", {headCorner.x, headCorner.y, 8, 8}, ""}};
    for (std::size_t i = 0; i < lineOrder.size(); ++i) {
        // The spine and the three tail lines come before the width is set, the wing lines after
        // it, so SetLineWidth sits at index 8 of the list.
        if (i == 4)
            calls.push_back({"SetLineWidth", {3.0}, ""});
        XY from = points.at(lineOrder[i].first), to = points.at(lineOrder[i].second);
        calls.push_back({"DrawLine", {from.x, from.y, to.x, to.y, 1}, ""});
    }
    return calls;
}

// The size check returns from this function on a mismatch, which keeps the loop from indexing past
// the end of the shorter list.
void expectCalls(const std::vector<Call>& expected) {
    const std::vector<Call>& got = recorder::calls();
    ASSERT_EQ(got.size(), expected.size()) << "number of platform calls";
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << "call " << i;
}

// Clears calls and state left by an earlier test, so each test sets only the values it cares
// about.
class DrawBirdCalls : public ::testing::Test {
  protected:
    void SetUp() override {
        recorder::reset();
        resetBirdState();
    }
};
} // namespace

// The full left counter lowers the left wing tip by 35, from 439 to 474, and the far tip hangs 20
// below that at 494. It also moves the tail tip sideways: 35 / 2 = 17.5, cut to 17, gives x = 337.
TEST_F(DrawBirdCalls, OnTheFloorWithTheLeftCounterFullGivesItsPointsInOrder) {
    centerx = 320;
    targetcenter = 439;
    targetleft = 439;
    targetright = 439;
    leftcountt = 35;
    rightcountt = 0;
    drawBird();
    expectCalls(expectedCalls({316, 431}, {{"spine top", {320, 429}},
                                           {"tail tip", {337, 479}},
                                           {"left tail base", {316, 443}},
                                           {"right tail base", {324, 443}},
                                           {"body", {320, 439}},
                                           {"right upper joint", {340, 439}},
                                           {"right wing tip", {360, 439}},
                                           {"right lower joint", {340, 459}},
                                           {"right far tip", {385, 459}},
                                           {"left upper joint", {300, 439}},
                                           {"left wing tip", {280, 474}},
                                           {"left lower joint", {300, 459}},
                                           {"left far tip", {255, 494}}}));
}

// Nothing is set after the reset, so this pins the starting state: x 320, heights 480 and both
// counters 0, which leaves the tail tip straight below the body.
TEST_F(DrawBirdCalls, FirstFrameDrawsTheBirdAtTheBottomEdge) {
    drawBird();
    expectCalls(expectedCalls({316, 472}, {{"spine top", {320, 470}},
                                           {"tail tip", {320, 520}},
                                           {"left tail base", {316, 484}},
                                           {"right tail base", {324, 484}},
                                           {"body", {320, 480}},
                                           {"right upper joint", {340, 480}},
                                           {"right wing tip", {360, 480}},
                                           {"right lower joint", {340, 500}},
                                           {"right far tip", {385, 500}},
                                           {"left upper joint", {300, 480}},
                                           {"left wing tip", {280, 480}},
                                           {"left lower joint", {300, 500}},
                                           {"left far tip", {255, 500}}}));
}

// Joints take the other side's height and tips their own side's, which only shows when the
// two smoothed wing heights differ; fractional values must reach the platform unrounded.
TEST_F(DrawBirdCalls, JointsTakeTheOtherSidesHeightAndFractionsPassThrough) {
    // The right upper joint is at targetleft, 150.75, while the right wing tip is at 170.125 +
    // 7.25 = 177.375; the left side mirrors this with 170.125 and 150.75 + 3.5 = 154.25. The tail
    // shift is -3.75 / 2 = -1.875, cut to -1, so its x is 99.25. These inputs are exact in binary,
    // so the calls can be compared with ==.
    centerx = 100.25;
    targetcenter = 200.5;
    targetleft = 150.75;
    targetright = 170.125;
    leftcountt = 3.5;
    rightcountt = 7.25;
    drawBird();
    expectCalls(expectedCalls({96.25, 192.5}, {{"spine top", {100.25, 190.5}},
                                               {"tail tip", {99.25, 240.5}},
                                               {"left tail base", {96.25, 204.5}},
                                               {"right tail base", {104.25, 204.5}},
                                               {"body", {100.25, 200.5}},
                                               {"right upper joint", {120.25, 150.75}},
                                               {"right wing tip", {140.25, 177.375}},
                                               {"right lower joint", {120.25, 170.75}},
                                               {"right far tip", {165.25, 197.375}},
                                               {"left upper joint", {80.25, 170.125}},
                                               {"left wing tip", {60.25, 154.25}},
                                               {"left lower joint", {80.25, 190.125}},
                                               {"left far tip", {35.25, 174.25}}}));
}

// Only centerx, the smoothed heights and the smoothed counters shape the bird.
TEST_F(DrawBirdCalls, ModelOnlyValuesChangeNothingDrawn) {
    drawBird();
    // This must be a copy: calls() returns a reference to the recorder's own list, which the reset
    // below empties.
    std::vector<Call> before = recorder::calls();
    recorder::reset();
    centery = 300;
    Leftwing = 250;
    rightwing = 250;
    leftcount = 20;
    rightcount = 5;
    fatigue = 90;
    drawBird();
    expectCalls(before);
}

struct TailCase {
    float left, right; // leftcountt, rightcountt
    int shift;         // tail tip x minus centerx
};

// Does not derive from DrawBirdCalls, so the test body does both resets itself.
class TailShift : public ::testing::TestWithParam<TailCase> {};

TEST_P(TailShift, HalvesTheCounterDifferenceThenTruncatesTowardZero) {
    recorder::reset();
    resetBirdState();
    leftcountt = GetParam().left;
    rightcountt = GetParam().right;
    drawBird();
    const std::vector<Call>& calls = recorder::calls();
    ASSERT_GE(calls.size(), 5u);
    // Index 4 is the first line, after three state calls and the oval. It runs from the spine top
    // at centerx to the tail tip, so args[2] - args[0] is the shift.
    const Call& spine = calls[4];
    ASSERT_EQ(spine.name, "DrawLine");
    EXPECT_EQ(spine.args[2] - spine.args[0], GetParam().shift)
        << "leftcountt " << GetParam().left << ", rightcountt " << GetParam().right;
    // The tail base is fixed: only the tip moves.
    EXPECT_EQ(calls[5].args[2], 316);
    // 316 and 324 are 4 either side of the starting centerx, 320.
    EXPECT_EQ(calls[6].args[2], 324);
}

// 1.8 halves to 0.9 and must give 0 on both sides, where rounding would give 1 or -1 and flooring
// -1 for the negative one. The 20.6 and 18.8 pair shows that the difference is taken before the
// cut: halving and cutting each counter first would give 10 - 9 = 1. Equal counters cancel out.
INSTANTIATE_TEST_SUITE_P(Counters, TailShift,
                         ::testing::Values(TailCase{35, 0, 17}, TailCase{0, 35, -17},
                                           TailCase{1.8f, 0, 0}, TailCase{0, 1.8f, 0},
                                           TailCase{3.6f, 0, 1}, TailCase{0, 3.6f, -1},
                                           TailCase{20.6f, 18.8f, 0}, TailCase{0, 0, 0},
                                           TailCase{12.5f, 12.5f, 0}));
