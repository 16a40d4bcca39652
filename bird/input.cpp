// Keyboard input: Z flaps the left wing, M the right; both together raise both wings.
#include "bird/state.h"
#include "platform/platform.h"

namespace {
constexpr int leftFlapKey = 90;  // Z
constexpr int rightFlapKey = 77; // M
constexpr double counterCap = 35.0;
constexpr double wingRaise = 2.0;
constexpr std::int32_t fatigueLimit = 85;
} // namespace

// The left counter is written before M is queried: each query processes the events pending.
int getInput() {
    int leftHeld = 0, rightHeld = 0;
    if (KeyDown(leftFlapKey)) {
        leftcount = leftcount + 1.0;
        if (leftcount > counterCap)
            leftcount = counterCap;
        leftHeld = 1;
    } else {
        leftcount = 0.0;
    }
    if (KeyDown(rightFlapKey)) {
        rightcount = rightcount + 1.0;
        if (rightcount > counterCap)
            rightcount = counterCap;
        rightHeld = 1;
    } else {
        rightcount = 0.0;
    }
    if (leftHeld && rightHeld && fatigue < fatigueLimit) {
        rightwing = rightwing - wingRaise;
        Leftwing = Leftwing - wingRaise;
    }
    return 0;
}
