/*
 * Runs the program's frame loop from start to end, and drawScreen on its own, against recorded
 * platform calls. A script feeds in key events by query number, the loop reads them through KeyHit
 * and KeyDown, and the tests then search the recorded calls for order, counts and drawn text. The
 * loop ends when KeyHit reports a press of Escape, so each test that calls zelvani::main must
 * press it at some point or the call would not return.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/app.h"
#include "bird/state.h"
#include "platform/platform.h"
#include "tests/support/bird_state.h"
#include "tests/support/recorder.h"

namespace {

// Each pass queries the keys three times: KeyHit(27), then KeyDown(90) and KeyDown(77).
// The script sees the query's index, counted from 0 since the loop was entered.
struct LoopTest : ::testing::Test {
    int query = 0;
    void SetUp() override {
        recorder::reset();
        resetBirdState();
    }
    void TearDown() override { recorder::reset(); }
    void script(std::function<void(KeyTable&, int)> step) {
        // step is copied into the script because the script runs after this function has returned;
        // the post-increment hands it 0 for the first query.
        recorder::setScript([this, step](KeyTable& keys) { step(keys, query++); });
    }
    // pass(1) is 0 and pass(3) is 6; adding 1 or 2 gives the same pass's KeyDown(90) or
    // KeyDown(77).
    static int pass(int n) { return 3 * (n - 1); } // index of pass n's KeyHit
    static std::vector<std::string> names(const std::set<std::string>& kept) {
        std::vector<std::string> out;
        for (const Call& call : recorder::calls())
            if (kept.count(call.name))
                out.push_back(call.name);
        return out;
    }
    static std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const Call& call : recorder::calls())
            if (call.name == "DrawText")
                out.push_back(call.text);
        return out;
    }
};
} // namespace

TEST_F(LoopTest, EachPassTestsThenDrawsThenReadsKeysThenSteps) {
    script([](KeyTable& keys, int q) {
        if (q == pass(3))
            keys.press(keyEscape);
    });
    zelvani::main();
    const std::vector<std::string> onePass = {"KeyHit",   "Cls",  "DrawOval", "DrawRect",
                                              "DrawText", "Flip", "KeyDown",  "KeyDown"};
    std::vector<std::string> expected = onePass;
    // Two whole passes of 8 names and the KeyHit that ends the third make 17 entries.
    expected.insert(expected.end(), onePass.begin(), onePass.end());
    expected.push_back("KeyHit");

    // One DrawText stands for the overlay: keep only the first of each run.
    std::vector<std::string> compact;
    for (const Call& call : recorder::calls()) {
        bool kept = std::set<std::string>{"KeyHit", "Cls",     "DrawOval", "DrawRect",
                                          "Flip",   "KeyDown", "DrawText"}
                        .count(call.name);
        // Names outside the set are skipped before this test, so a call such as SetColor between
        // two texts does not split a run.
        if (kept && !(call.name == "DrawText" && !compact.empty() && compact.back() == "DrawText"))
            compact.push_back(call.name);
    }
    EXPECT_EQ(compact, expected);
    // This looks at the unfiltered list: once KeyHit has seen Escape, nothing more is drawn or
    // asked.
    EXPECT_EQ(recorder::calls().back(), (Call{"KeyHit", {keyEscape}, ""}));
}

TEST_F(LoopTest, TheFirstFrameShowsTheStartStateAndTheNextOneStep) {
    script([](KeyTable& keys, int q) {
        if (q == pass(3))
            keys.press(keyEscape);
    });
    zelvani::main();
    std::vector<std::string> rows = texts();
    ASSERT_EQ(rows.size(), 26u) << "two frames of 13 rows";
    EXPECT_EQ(rows[1], "Y: 480.000000");
    // Y is row 1 of each frame, so the second frame has it at index 14. The frame is drawn before
    // the step, which is why 480 shows first and 439 only here.
    EXPECT_EQ(rows[13 + 1], "Y: 439.000000");
    EXPECT_EQ(centery, 439.0) << "two model steps ran";
}

TEST_F(LoopTest, EscapeBeforeTheFirstTestEndsTheLoopWithoutAFrame) {
    recorder::keys().press(keyEscape);
    zelvani::main();
    EXPECT_EQ(names({"KeyHit", "Cls", "Flip", "KeyDown"}), std::vector<std::string>{"KeyHit"});
    EXPECT_EQ(centery, 480.0) << "no model step";
}

// A press that arrives while getInput queries the keys reaches the next test.
TEST_F(LoopTest, EscapeTappedDuringTheInputQueriesEndsTheLoopAtTheNextTest) {
    script([](KeyTable& keys, int q) {
        if (q == pass(1) + 2) { // before KeyDown(77) of pass 1
            keys.press(keyEscape);
            // Escape is up again before the next test, yet it still ends the loop because KeyHit
            // counts presses and not the held state.
            keys.release(keyEscape);
        }
    });
    zelvani::main();
    EXPECT_EQ(names({"Flip"}).size(), 1u);
    EXPECT_EQ(names({"KeyHit"}).size(), 2u);
    EXPECT_EQ(centery, 439.0) << "pass 1 still took its model step";
}

TEST_F(LoopTest, EscapeHeldForManyFramesEndsTheLoopOnce) {
    script([](KeyTable& keys, int q) {
        // pass(2) - 1 is 2, the last query of pass 1, so the KeyHit of pass 2 ends the loop before
        // a second Flip.
        if (q == pass(2) - 1)
            keys.press(keyEscape); // and never released
    });
    zelvani::main();
    EXPECT_EQ(names({"Flip"}).size(), 1u);
}

TEST_F(LoopTest, EscapeDroppedByAFocusChangeDoesNotEndTheLoop) {
    script([](KeyTable& keys, int q) {
        if (q == pass(1) + 1) {
            keys.press(keyEscape);
            // The release must come before the focus change. A key held through the change does
            // not count until it is let go, so the press at pass 4 would be ignored and the loop
            // would run on.
            keys.release(keyEscape);
            keys.focusChanged();
        }
        if (q == pass(4))
            keys.press(keyEscape);
    });
    zelvani::main();
    EXPECT_EQ(names({"Flip"}).size(), 3u);
}

TEST_F(LoopTest, FrameComposesBirdThenRedBarThenOverlayThenPresents) {
    fatigue = 7;
    drawScreen();
    const std::vector<Call>& calls = recorder::calls();
    // front() and back() below need a list that is not empty.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), (Call{"Cls", {}, ""}));
    EXPECT_EQ(calls.back(), (Call{"Flip", {-1}, ""}));
    auto rect = std::find_if(calls.begin(), calls.end(),
                             [](const Call& c) { return c.name == "DrawRect"; });
    ASSERT_NE(rect, calls.end());
    EXPECT_EQ(*rect, (Call{"DrawRect", {0, 0, 10, 7}, ""}));
    EXPECT_EQ(*(rect - 1), (Call{"SetColor", {255, 0, 0}, ""}));
    auto firstText = std::find_if(calls.begin(), calls.end(),
                                  [](const Call& c) { return c.name == "DrawText"; });
    auto lastLine = std::find_if(calls.rbegin(), calls.rend(),
                                 [](const Call& c) { return c.name == "DrawLine"; });
    // base() points one past the last DrawLine, which leaves room for the bar's SetColor: a line
    // at index 5, the colour at 6 and the bar at 7 compare as 6 < 7.
    EXPECT_LT(lastLine.base() - calls.begin(), rect - calls.begin())
        << "the bar lies over the bird";
    EXPECT_LT(rect, firstText) << "the overlay lies over the bar";
}
