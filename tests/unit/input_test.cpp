// getInput: Z and M read through KeyDown into the flap counters, and the both-keys raise.
#include <vector>

#include <gtest/gtest.h>

#include "tests/unit/model_support.h"

namespace {
struct InputTest : ::testing::Test {
    // The script set by keys.install() captures the address of keys, so keys is a fixture member
    // that lives for the whole test body.
    HeldKeys keys;
    void SetUp() override {
        recorder::reset();
        resetBirdState();
    }
    void TearDown() override { recorder::reset(); }
};

// One getInput call: the state and held keys before it, the counters and wings after it. wing and
// wingAfter stand for both wings at once, and fatigue has no after value because the call must
// leave it alone.
struct InputCase {
    double leftcount, rightcount;
    std::int32_t fatigue;
    double wing;
    bool z, m;
    double leftAfter, rightAfter, wingAfter;
};

// GoogleTest describes a row through this operator, found because it sits in the namespace of
// InputCase; without it the row would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const InputCase& c) {
    return out << "counts " << c.leftcount << "/" << c.rightcount << ", fatigue " << c.fatigue
               << ", wings " << c.wing << ", Z " << (c.z ? "held" : "up") << ", M "
               << (c.m ? "held" : "up");
}

// A key that is up sets its counter to 0 whatever it held, so 7 becomes 0 in the second row. A
// raise takes 2 from both wings, 439 to 437, and needs both keys and fatigue of at most 84;
// counters already at 35 do not stop it.
const InputCase inputCases[] = {
    {0, 0, 0, 439, false, false, 0, 0, 439},
    {0, 7, 0, 439, true, false, 1, 0, 439},
    {34, 0, 3, 439, true, false, 35, 0, 439},
    {35, 0, 3, 439, true, false, 35, 0, 439}, // 36 is cut back to 35
    {20, 35, 50, 439, false, true, 0, 35, 439},
    {0, 0, 0, 439, true, true, 1, 1, 437},
    {10, 10, 84, 439, true, true, 11, 11, 437},
    {10, 10, 85, 439, true, true, 11, 11, 439}, // no raise at 85
    {35, 35, 20, 300, true, true, 35, 35, 298},
};

// InputTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct InputTable : InputTest, ::testing::WithParamInterface<InputCase> {};

TEST_P(InputTable, OneCall) {
    const InputCase& c = GetParam();
    leftcount = c.leftcount;
    rightcount = c.rightcount;
    fatigue = c.fatigue;
    Leftwing = c.wing;
    rightwing = c.wing;
    keys.z = c.z;
    keys.m = c.m;
    keys.install();

    EXPECT_EQ(getInput(), 0);

    EXPECT_EQ(double(leftcount), c.leftAfter);
    EXPECT_EQ(double(rightcount), c.rightAfter);
    EXPECT_EQ(double(Leftwing), c.wingAfter);
    EXPECT_EQ(double(rightwing), c.wingAfter);
    EXPECT_EQ(fatigue, c.fatigue);
    // The rest of the bird state is the model step's.
    EXPECT_EQ(double(centerx), 320.0);
    EXPECT_EQ(double(centery), 480.0);
    EXPECT_EQ(double(targetleft), 480.0);
    EXPECT_EQ(double(leftcountt), 0.0);
}

INSTANTIATE_TEST_SUITE_P(SingleCalls, InputTable, ::testing::ValuesIn(inputCases));

TEST_F(InputTest, AsksKeyDownForZThenMAndNothingElse) {
    const bool held[][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
    keys.install();
    for (const auto& pair : held) {
        keys.z = pair[0];
        keys.m = pair[1];
        // Without this the second pair would be compared with four calls instead of two.
        recorder::calls().clear();
        getInput();
        const std::vector<Call> expected = {{"KeyDown", {keyZ}, {}}, {"KeyDown", {keyM}, {}}};
        EXPECT_EQ(recorder::calls(), expected) << "Z " << pair[0] << ", M " << pair[1];
    }
}

TEST_F(InputTest, LeftCounterIsWrittenBeforeMIsAsked) {
    std::vector<double> leftSeen;
    recorder::setScript([&](KeyTable& table) {
        // The script runs before a query is answered, so the first value is the count at Z's query
        // and the second the count at M's, by then already 1.
        leftSeen.push_back(leftcount);
        HeldKeys::follow(table, keyZ, true);
    });
    getInput();
    EXPECT_EQ(leftSeen, (std::vector<double>{0, 1}));
}

// Each query processes what is pending: an M press between the two queries counts at once,
// while a Z press at the same moment waits for the next call.
TEST_F(InputTest, PressesArrivingBetweenTheQueries) {
    int queries = 0;
    recorder::setScript([&](KeyTable& table) {
        // Query 1 was Z's and query 2 is M's, so Z has already been read as up when both go down.
        if (++queries == 2) {
            table.press(keyM);
            table.press(keyZ);
        }
    });
    getInput();
    EXPECT_EQ(double(leftcount), 0.0);
    EXPECT_EQ(double(rightcount), 1.0);
    EXPECT_EQ(double(Leftwing), 480.0) << "no raise without Z";

    getInput();
    EXPECT_EQ(double(leftcount), 1.0);
    EXPECT_EQ(double(rightcount), 2.0);
    EXPECT_EQ(double(Leftwing), 478.0);
    EXPECT_EQ(double(rightwing), 478.0);
}

TEST_F(InputTest, ReleaseOfMBetweenTheQueriesCountsInTheSameCall) {
    int queries = 0;
    recorder::keys().press(keyZ);
    recorder::keys().press(keyM);
    recorder::setScript([&](KeyTable& table) {
        if (++queries == 2)
            table.release(keyM);
    });
    getInput();
    EXPECT_EQ(double(leftcount), 1.0);
    EXPECT_EQ(double(rightcount), 0.0);
    EXPECT_EQ(double(Leftwing), 480.0) << "no raise with M seen released";
}

TEST_F(InputTest, TapBetweenTwoQueriesIsNeverSeen) {
    // This runs before every query, so KeyDown finds Z up again each time while the table's press
    // count grows.
    recorder::setScript([](KeyTable& table) {
        table.press(keyZ);
        table.release(keyZ);
    });
    for (int call = 1; call <= 5; ++call) {
        getInput();
        EXPECT_EQ(double(leftcount), 0.0) << "call " << call;
    }
    EXPECT_GT(recorder::keys().hit(keyZ), 0) << "the taps did reach the key table";
}

TEST_F(InputTest, HoldingZCountsUpToThirtyFiveAndAReleaseResets) {
    keys.install();
    for (int k = 1; k <= 42; ++k) {
        const bool held = k != 41;
        frame(keys, held, false);
        // Frames 36 to 40 stay at 35, the release in frame 41 gives 0, and frame 42 starts again
        // at 1.
        const double expected = k <= 35 ? k : k <= 40 ? 35 : k == 41 ? 0 : 1;
        ASSERT_EQ(double(leftcount), expected) << "frame " << k;
        ASSERT_EQ(double(rightcount), 0.0) << "frame " << k;
    }
}

// A key held through a change of focus counts as released until it is pressed again.
TEST_F(InputTest, ZHeldThroughAFocusChangeCountsFromItsNextPress) {
    // Z is asked first of the two queries in a call, so queries 1, 5 and 11 are the Z queries of
    // calls 1, 3 and 6.
    int queries = 0;
    recorder::setScript([&](KeyTable& table) {
        ++queries;
        if (queries == 1)
            table.press(keyZ);
        if (queries == 5) {       // the third call's Z query: focus leaves and comes back
            table.focusChanged(); // Z is still held
        }
        if (queries == 11) { // the sixth call's Z query: let go and pressed again
            // A press without this release would be taken for the key still held through the
            // change and would not count.
            table.release(keyZ);
            table.press(keyZ);
        }
    });
    const double expected[] = {1, 2, 0, 0, 0, 1, 2};
    for (int call = 0; call < 7; ++call) {
        getInput();
        EXPECT_EQ(double(leftcount), expected[call]) << "call " << call + 1;
    }
}
} // namespace
