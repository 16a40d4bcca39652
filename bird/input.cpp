// Keyboard input: Z flaps the left wing, M the right; both together raise both wings.
#include "bird/state.h"
#include "platform/platform.h"

namespace {
constexpr double counterCap = 35.0;
constexpr double wingRaise = 2.0;
constexpr std::int32_t fatigueLimit = 85;

// A held frame adds one to its counter, up to the cap; a frame seen released starts it again.
int countHeldFrame(Float32& counter, int key) {
    if (!KeyDown(key)) {
        counter = 0.0;
        return 0;
    }
    counter = counter + 1.0;
    if (counter > counterCap)
        counter = counterCap;
    return 1;
}
} // namespace

// The left counter is written before M is queried: each query processes the events pending.
int getInput() {
    int leftHeld = countHeldFrame(leftcount, keyZ);
    int rightHeld = countHeldFrame(rightcount, keyM);
    if (leftHeld && rightHeld && fatigue < fatigueLimit) {
        rightwing = rightwing - wingRaise;
        Leftwing = Leftwing - wingRaise;
    }
    return 0;
}
