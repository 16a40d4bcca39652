#include "platform/keytable.h"

#include <gtest/gtest.h>

namespace {
constexpr int escape = 27, z = 90, m = 77;
}

TEST(KeyTable, PressAndReleaseWithinOneQueryCountAsAPressButNotAsHeld) {
    KeyTable keys;
    keys.press(escape);
    keys.release(escape);
    EXPECT_EQ(keys.down(escape), 0);
    EXPECT_EQ(keys.hit(escape), 1);
    EXPECT_EQ(keys.hit(escape), 0) << "hit resets the count";
}

TEST(KeyTable, EveryPressCountsUntilReadAndHeldLastsUntilRelease) {
    KeyTable keys;
    keys.press(z);
    keys.release(z);
    keys.press(z);
    EXPECT_EQ(keys.down(z), 1);
    EXPECT_EQ(keys.down(z), 1) << "down does not consume anything";
    EXPECT_EQ(keys.hit(z), 2);
    EXPECT_EQ(keys.down(z), 1) << "reading presses leaves the key held";
    keys.release(z);
    EXPECT_EQ(keys.down(z), 0);
}

TEST(KeyTable, KeysAreIndependent) {
    KeyTable keys;
    keys.press(z);
    EXPECT_EQ(keys.down(m), 0);
    EXPECT_EQ(keys.hit(m), 0);
    EXPECT_EQ(keys.down(z), 1);
}

TEST(KeyTable, FocusChangeReleasesEveryKeyAndDropsPendingPresses) {
    KeyTable keys;
    keys.press(escape);
    keys.press(z);
    keys.focusChanged();
    EXPECT_EQ(keys.hit(escape), 0);
    EXPECT_EQ(keys.down(z), 0);
    EXPECT_EQ(keys.hit(z), 0);
}

// Auto-repeat while a key is held reaches the table as further presses.
TEST(KeyTable, PressesOfAKeyAlreadyDownDoNotCount) {
    KeyTable keys;
    keys.press(z);
    keys.press(z);
    keys.press(z);
    EXPECT_EQ(keys.hit(z), 1);
    keys.release(z);
    EXPECT_EQ(keys.down(z), 0) << "one release lets go of a key pressed once";
}

// The window system's account of the keys down at a change: at the window's opening, at a
// focus arrival (Z pressed while the window was away), or the table's own at a loss.
struct Change {
    const char* name;
    bool zDownBefore; // held in the table before the change
    bool zDownAtChange;
    bool givenByTheWindowSystem;
};

class KeyTableChange : public ::testing::TestWithParam<Change> {};

TEST_P(KeyTableChange, KeyDownAtTheChangeStaysUpUntilLetGoAndPressedAgain) {
    const Change c = GetParam();
    KeyTable keys;
    if (c.zDownBefore)
        keys.press(z);
    keys.press(m);
    keys.release(m);
    KeyTable::Keys downNow;
    downNow[z] = c.zDownAtChange;
    if (c.givenByTheWindowSystem)
        keys.focusChanged(downNow);
    else
        keys.focusChanged();
    EXPECT_EQ(keys.hit(m), 0) << "a press before the change is dropped";
    keys.press(z); // auto-repeat, or the window system catching up: looks like a fresh press
    keys.press(m); // a fresh press of a key let go before the change
    EXPECT_EQ(keys.down(m), 1);
    EXPECT_EQ(keys.hit(m), 1);
    if (!c.zDownAtChange) {
        EXPECT_EQ(keys.down(z), 1) << "Z was up at the change: its press counts";
        EXPECT_EQ(keys.hit(z), 1);
        return;
    }
    EXPECT_EQ(keys.down(z), 0) << "Z held through the change counts as released";
    EXPECT_EQ(keys.hit(z), 0);
    keys.release(z);
    EXPECT_EQ(keys.down(z), 0);
    keys.press(z);
    EXPECT_EQ(keys.down(z), 1) << "let go and pressed again, Z counts";
    EXPECT_EQ(keys.hit(z), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyTableChange,
                         ::testing::Values(Change{"heldAtALoss", true, true, false},
                                           Change{"letGoBeforeALoss", false, false, false},
                                           Change{"heldThroughAnArrival", true, true, true},
                                           Change{"pressedWhileAway", false, true, true},
                                           Change{"letGoWhileAway", true, false, true},
                                           Change{"heldAtTheOpening", false, true, true}),
                         [](const ::testing::TestParamInfo<Change>& info) {
                             return info.param.name;
                         });

// A key held at a loss and still held at the arrival stays released through both.
TEST(KeyTable, HoldLastsThroughALossAndAnArrival) {
    KeyTable keys;
    keys.press(z);
    keys.focusChanged();
    keys.focusChanged(); // an arrival with no account of its own
    keys.press(z);
    EXPECT_EQ(keys.down(z), 0);
    KeyTable::Keys downNow;
    downNow[z] = true;
    keys.focusChanged(downNow);
    keys.press(z);
    EXPECT_EQ(keys.down(z), 0);
}

TEST(KeyTable, ClearEndsEveryHoldThroughAChange) {
    KeyTable keys;
    KeyTable::Keys downNow;
    downNow[z] = true;
    keys.focusChanged(downNow);
    keys.clear();
    keys.press(z);
    EXPECT_EQ(keys.down(z), 1);
}

TEST(KeyTable, ClearForgetsEverything) {
    KeyTable keys;
    keys.press(escape);
    keys.press(m);
    keys.clear();
    EXPECT_EQ(keys.hit(escape), 0);
    EXPECT_EQ(keys.down(m), 0);
}

TEST(KeyTable, CodesOutsideTheTableAreIgnored) {
    KeyTable keys;
    for (int code : {-1, KeyTable::codes, 100000}) {
        keys.press(code);
        keys.release(code);
        EXPECT_EQ(keys.hit(code), 0) << code;
        EXPECT_EQ(keys.down(code), 0) << code;
    }
}
