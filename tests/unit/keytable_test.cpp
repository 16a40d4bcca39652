#include "platform/keytable.h"

#include <gtest/gtest.h>

#include "platform/platform.h"

TEST(KeyTable, PressAndReleaseWithinOneQueryCountAsAPressButNotAsHeld) {
    KeyTable keys;
    keys.press(keyEscape);
    keys.release(keyEscape);
    EXPECT_EQ(keys.down(keyEscape), 0);
    EXPECT_EQ(keys.hit(keyEscape), 1);
    EXPECT_EQ(keys.hit(keyEscape), 0) << "hit resets the count";
}

TEST(KeyTable, EveryPressCountsUntilReadAndHeldLastsUntilRelease) {
    KeyTable keys;
    keys.press(keyZ);
    keys.release(keyZ);
    keys.press(keyZ);
    EXPECT_EQ(keys.down(keyZ), 1);
    EXPECT_EQ(keys.down(keyZ), 1) << "down does not consume anything";
    EXPECT_EQ(keys.hit(keyZ), 2);
    EXPECT_EQ(keys.down(keyZ), 1) << "reading presses leaves the key held";
    keys.release(keyZ);
    EXPECT_EQ(keys.down(keyZ), 0);
}

TEST(KeyTable, KeysAreIndependent) {
    KeyTable keys;
    keys.press(keyZ);
    EXPECT_EQ(keys.down(keyM), 0);
    EXPECT_EQ(keys.hit(keyM), 0);
    EXPECT_EQ(keys.down(keyZ), 1);
}

TEST(KeyTable, FocusChangeReleasesEveryKeyAndDropsPendingPresses) {
    KeyTable keys;
    keys.press(keyEscape);
    keys.press(keyZ);
    keys.focusChanged();
    EXPECT_EQ(keys.hit(keyEscape), 0);
    EXPECT_EQ(keys.down(keyZ), 0);
    EXPECT_EQ(keys.hit(keyZ), 0);
}

// Auto-repeat while a key is held reaches the table as further presses.
TEST(KeyTable, PressesOfAKeyAlreadyDownDoNotCount) {
    KeyTable keys;
    keys.press(keyZ);
    keys.press(keyZ);
    keys.press(keyZ);
    EXPECT_EQ(keys.hit(keyZ), 1);
    keys.release(keyZ);
    EXPECT_EQ(keys.down(keyZ), 0) << "one release lets go of a key pressed once";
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
        keys.press(keyZ);
    keys.press(keyM);
    keys.release(keyM);
    KeyTable::Keys downNow;
    downNow[keyZ] = c.zDownAtChange;
    if (c.givenByTheWindowSystem)
        keys.focusChanged(downNow);
    else
        keys.focusChanged();
    EXPECT_EQ(keys.hit(keyM), 0) << "a press before the change is dropped";
    keys.press(keyZ); // auto-repeat, or the window system catching up: looks like a fresh press
    keys.press(keyM); // a fresh press of a key let go before the change
    EXPECT_EQ(keys.down(keyM), 1);
    EXPECT_EQ(keys.hit(keyM), 1);
    if (!c.zDownAtChange) {
        EXPECT_EQ(keys.down(keyZ), 1) << "Z was up at the change: its press counts";
        EXPECT_EQ(keys.hit(keyZ), 1);
        return;
    }
    EXPECT_EQ(keys.down(keyZ), 0) << "Z held through the change counts as released";
    EXPECT_EQ(keys.hit(keyZ), 0);
    keys.release(keyZ);
    EXPECT_EQ(keys.down(keyZ), 0);
    keys.press(keyZ);
    EXPECT_EQ(keys.down(keyZ), 1) << "let go and pressed again, Z counts";
    EXPECT_EQ(keys.hit(keyZ), 1);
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
    keys.press(keyZ);
    keys.focusChanged();
    keys.focusChanged(); // an arrival with no account of its own
    keys.press(keyZ);
    EXPECT_EQ(keys.down(keyZ), 0);
    KeyTable::Keys downNow;
    downNow[keyZ] = true;
    keys.focusChanged(downNow);
    keys.press(keyZ);
    EXPECT_EQ(keys.down(keyZ), 0);
}

TEST(KeyTable, ClearEndsEveryHoldThroughAChange) {
    KeyTable keys;
    KeyTable::Keys downNow;
    downNow[keyZ] = true;
    keys.focusChanged(downNow);
    keys.clear();
    keys.press(keyZ);
    EXPECT_EQ(keys.down(keyZ), 1);
}

TEST(KeyTable, ClearForgetsEverything) {
    KeyTable keys;
    keys.press(keyEscape);
    keys.press(keyM);
    keys.clear();
    EXPECT_EQ(keys.hit(keyEscape), 0);
    EXPECT_EQ(keys.down(keyM), 0);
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
