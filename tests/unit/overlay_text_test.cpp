// drawFlapStats's recorded calls: the rows' texts and places, the number texts, the
// unnarrowed difference row and when the flap messages show.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bird/state.h"
#include "draw/draw.h"
#include "tests/support/bird_state.h"
#include "tests/support/recorder.h"

namespace {
// One DrawText call reduced to what the tests compare. The x argument is not kept, because
// drawnRows already checks that it is 0.
struct Row {
    double y;
    std::string text;
};

class Overlay : public ::testing::Test {
  protected:
    // The recording and the bird variables are globals that outlive a test, so both are reset
    // here. Tests then set only the variables they care about.
    void SetUp() override {
        recorder::reset();
        resetBirdState();
    }

    // The drawn rows after a SetColor(255, 255, 255) that must come first.
    static std::vector<Row> drawnRows() {
        // The recording must be empty before this call. Leftover calls would put a second SetColor
        // among the rows, where only DrawText is accepted.
        drawFlapStats();
        const std::vector<Call>& calls = recorder::calls();
        EXPECT_FALSE(calls.empty());
        // ASSERT macros need a function returning void, so this one uses EXPECT and returns by
        // hand; without the return, front() would be called on an empty vector.
        if (calls.empty())
            return {};
        EXPECT_EQ(calls.front(), (Call{"SetColor", {255, 255, 255}, ""}));
        std::vector<Row> rows;
        // Starts at 1 to skip the SetColor checked above.
        for (std::size_t i = 1; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].name, "DrawText") << "call " << i;
            EXPECT_EQ(calls[i].args.size(), 2u) << "call " << i;
            // Guards the two index reads below. A call with another argument count has already
            // failed the check above and adds no row.
            if (calls[i].args.size() == 2) {
                EXPECT_EQ(calls[i].args[0], 0) << "x of call " << i;
                rows.push_back({calls[i].args[1], calls[i].text});
            }
        }
        return rows;
    }

    // Finds a row by its exact y, which works because rows sit at whole numbers. The first match
    // wins, so a duplicate row goes unnoticed here; FlapMessages also checks the row count for
    // that reason. The fallback text lets a test expect a row's absence with the same comparison.
    static std::string textAt(const std::vector<Row>& rows, double y) {
        for (const Row& row : rows)
            if (row.y == y)
                return row.text;
        return "<no row>";
    }
};

// Compares in drawing order, not just by content. The size assertion leaves this helper before the
// loop can index past the shorter list, but the calling test carries on.
void expectRows(const std::vector<Row>& got, const std::vector<Row>& expected) {
    ASSERT_EQ(got.size(), expected.size()) << "number of rows";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].y, expected[i].y) << "row " << i;
        EXPECT_EQ(got[i].text, expected[i].text) << "row " << i;
    }
}
} // namespace

// Body and wings all start at 480. Equal heights do not count as a wing above the body, so y 120
// and 130 stay empty: twelve value rows plus the hint at 460 make thirteen.
TEST_F(Overlay, FirstFrameShowsThirteenRowsAndNoFlapMessage) {
    expectRows(drawnRows(), {{0, "X: 320.000000"},
                             {10, "Y: 480.000000"},
                             {20, "Target Y: 480.000000"},
                             {30, "Leftwing: 480.000000"},
                             {40, "Right wing: 480.000000"},
                             {50, "Target left: 480.000000"},
                             {60, "Target right: 480.000000"},
                             {70, "Leftcount: 0.00000000"},
                             {80, "Right count: 0.00000000"},
                             {90, "Leftcount T: 0.00000000"},
                             {100, "Right count T: 0.00000000"},
                             {110, "0.00000000"},
                             {460, "Z and M to flap your wings."}});
}

// Each variable has its own row: distinct values show which row reads which variable. Both
// wings lie below the body here, so no message shows.
TEST_F(Overlay, EachValueRowReadsItsOwnVariable) {
    centerx = 1;
    centery = 2;
    targetcenter = 3;
    Leftwing = 4;
    rightwing = 5;
    targetleft = 6;
    targetright = 7;
    leftcount = 8;
    rightcount = 9;
    leftcountt = 10;
    rightcountt = 11;
    // No expected row contains 12, so this also shows that fatigue is not drawn. The row at 110
    // reads -1 because it is 10 - 11, leftcountt minus rightcountt.
    fatigue = 12;
    expectRows(drawnRows(), {{0, "X: 1.00000000"},
                             {10, "Y: 2.00000000"},
                             {20, "Target Y: 3.00000000"},
                             {30, "Leftwing: 4.00000000"},
                             {40, "Right wing: 5.00000000"},
                             {50, "Target left: 6.00000000"},
                             {60, "Target right: 7.00000000"},
                             {70, "Leftcount: 8.00000000"},
                             {80, "Right count: 9.00000000"},
                             {90, "Leftcount T: 10.0000000"},
                             {100, "Right count T: 11.0000000"},
                             {110, "-1.00000000"},
                             {460, "Z and M to flap your wings."}});
}

// The value is a float, so a literal such as 481.3f is already rounded to the nearest float,
// 481.299988, before it is formatted.
struct NumberCase {
    float value;
    const char* text;
};

class NumberText : public Overlay, public ::testing::WithParamInterface<NumberCase> {};

// Uses centerx and its row at y 0 as the channel for any number. Trailing zeros are kept, and a
// leading zero is not a significant digit: 35 gets seven decimals, 0.6f gets nine.
TEST_P(NumberText, WritesTheStoredFloatWithNineSignificantDigits) {
    centerx = GetParam().value;
    EXPECT_EQ(textAt(drawnRows(), 0), std::string("X: ") + GetParam().text)
        << "value " << double(GetParam().value);
}

// The samples cover both signs, zero and the switch to exponent form. 0.0001f is stored slightly
// below 1e-4, so it prints as 9.99999975e-05 rather than as a plain decimal.
INSTANTIATE_TEST_SUITE_P(
    Samples, NumberText,
    ::testing::Values(NumberCase{439, "439.000000"}, NumberCase{35, "35.0000000"},
                      NumberCase{481.3f, "481.299988"}, NumberCase{1.3f, "1.29999995"},
                      NumberCase{0.6f, "0.600000024"}, NumberCase{-0.6f, "-0.600000024"},
                      NumberCase{std::ldexp(1.0f, -21), "4.76837158e-07"},
                      NumberCase{0.0001f, "9.99999975e-05"}, NumberCase{0, "0.00000000"},
                      NumberCase{320, "320.000000"}));

struct DifferenceCase {
    float left, right; // leftcountt, rightcountt
    const char* text;
};

class DifferenceRow : public Overlay, public ::testing::WithParamInterface<DifferenceCase> {};

// The row has no label, so the whole text is the number. Equal counters must give a zero without a
// minus sign.
TEST_P(DifferenceRow, ShowsTheDoublePrecisionDifferenceAlone) {
    leftcountt = GetParam().left;
    rightcountt = GetParam().right;
    EXPECT_EQ(textAt(drawnRows(), 110), GetParam().text)
        << "leftcountt " << double(GetParam().left) << ", rightcountt " << double(GetParam().right);
}

// 30.6f - 0.6f narrowed to a float would read "30.0000000".
INSTANTIATE_TEST_SUITE_P(Counters, DifferenceRow,
                         ::testing::Values(DifferenceCase{30.6f, 0.6f, "30.0000004"},
                                           DifferenceCase{0, 0.6f, "-0.600000024"},
                                           DifferenceCase{12.6f, 12.6f, "0.00000000"},
                                           DifferenceCase{35, 0, "35.0000000"}));

// Heights are screen positions: a smaller value is higher up, so a wing is above the body when its
// value is below 300.
struct WingCase {
    float left, right; // Leftwing, rightwing, against centery 300
    bool leftMessage, rightMessage;
};

class FlapMessages : public Overlay, public ::testing::WithParamInterface<WingCase> {};

TEST_P(FlapMessages, ShowOnlyWhileTheirWingIsStrictlyAboveTheBody) {
    centery = 300;
    Leftwing = GetParam().left;
    rightwing = GetParam().right;
    std::vector<Row> rows = drawnRows();
    EXPECT_EQ(textAt(rows, 120), GetParam().leftMessage ? "Leftwing flap!" : "<no row>")
        << "Leftwing " << double(GetParam().left);
    EXPECT_EQ(textAt(rows, 130), GetParam().rightMessage ? "Rightwing flap!" : "<no row>")
        << "rightwing " << double(GetParam().right);
    // Each bool counts as 0 or 1, giving 13 to 15 rows. This catches extra or repeated rows that
    // the lookups by y would miss.
    std::size_t messages = GetParam().leftMessage + GetParam().rightMessage;
    EXPECT_EQ(rows.size(), 13 + messages);
    EXPECT_EQ(rows.back().y, 460);
}

// nextafter gives the largest float below 300, about 299.99997, so the smallest possible step
// above the body must already show the message, while exactly 300 must not.
INSTANTIATE_TEST_SUITE_P(Wings, FlapMessages,
                         ::testing::Values(WingCase{300, 300, false, false},
                                           WingCase{301, 480, false, false},
                                           WingCase{std::nextafter(300.0f, 0.0f), 300, true, false},
                                           WingCase{300, std::nextafter(300.0f, 0.0f), false, true},
                                           WingCase{250, 250, true, true}));

// The messages compare the model positions: the drawn (smoothed) ones do not count.
TEST_F(Overlay, FlapMessagesIgnoreTheSmoothedPositions) {
    centery = 300;
    Leftwing = 300;
    rightwing = 300;
    targetcenter = 300;
    // Only the smoothed wings are above the body here; the second half swaps the roles, so reading
    // the wrong set of variables fails in both halves.
    targetleft = 200;
    targetright = 200;
    std::vector<Row> rows = drawnRows();
    EXPECT_EQ(textAt(rows, 120), "<no row>");
    EXPECT_EQ(textAt(rows, 130), "<no row>");

    // Clears the first drawing, since drawnRows expects its SetColor to be the first recorded
    // call.
    recorder::reset();
    Leftwing = 200;
    rightwing = 200;
    targetleft = 300;
    targetright = 300;
    rows = drawnRows();
    EXPECT_EQ(textAt(rows, 120), "Leftwing flap!");
    EXPECT_EQ(textAt(rows, 130), "Rightwing flap!");
}

// Each message has a fixed place: the right one stays at 130 instead of moving up when the left
// one is missing.
TEST_F(Overlay, OnlyTheRightWingUpLeavesAGapAt120) {
    centery = 300;
    Leftwing = 300;
    rightwing = 299;
    std::vector<Row> rows = drawnRows();
    // Twelve value rows, one message and the hint. Stops the test before the fixed indexes below
    // could run past the end.
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[11].y, 110);
    EXPECT_EQ(rows[12].y, 130);
    EXPECT_EQ(rows[12].text, "Rightwing flap!");
    EXPECT_EQ(rows[13].y, 460);
}
