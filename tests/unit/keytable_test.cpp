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

// The window system reports presses for a key held through a focus change that look fresh:
// on focus gain, and by auto-repeat while the key stays down.
TEST(KeyTable, KeyHeldThroughFocusStaysUpUntilLetGoAndPressedAgain) {
    KeyTable keys;
    keys.heldThroughFocus(z);
    keys.press(z);
    keys.press(z);
    EXPECT_EQ(keys.down(z), 0);
    EXPECT_EQ(keys.hit(z), 0);
    keys.release(z);
    EXPECT_EQ(keys.down(z), 0);
    keys.press(z);
    EXPECT_EQ(keys.down(z), 1);
    EXPECT_EQ(keys.hit(z), 1);
}

TEST(KeyTable, KeyStillHeldAtAFocusChangeIsHeldThroughIt) {
    KeyTable keys;
    keys.press(z);
    keys.press(m);
    keys.release(m);
    keys.focusChanged();
    keys.press(z); // auto-repeat after the focus came back
    keys.press(m); // a fresh press of a key let go before the change
    EXPECT_EQ(keys.down(z), 0);
    EXPECT_EQ(keys.hit(z), 0);
    EXPECT_EQ(keys.down(m), 1);
    EXPECT_EQ(keys.hit(m), 1);
    keys.release(z);
    keys.press(z);
    EXPECT_EQ(keys.down(z), 1);
}

TEST(KeyTable, ClearEndsEveryHoldThroughFocus) {
    KeyTable keys;
    keys.heldThroughFocus(z);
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
        keys.heldThroughFocus(code);
        keys.release(code);
        EXPECT_EQ(keys.hit(code), 0) << code;
        EXPECT_EQ(keys.down(code), 0) << code;
    }
}
