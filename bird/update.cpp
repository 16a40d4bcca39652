// The model step, once per frame: body motion, then smoothing, wing tether and fatigue.
// Constants are 32-bit floats widened to double, as the state stores them.
#include "bird/state.h"

namespace {
constexpr double bodyGravity = 1.3f;
constexpr double wingGravity = 0.65f;
constexpr double floorY = 439, ceilingY = 100;
constexpr double leftBound = 65, rightBound = 640 - 65;
constexpr double bodyDrop = 1.0f, bodyRise = 0.7f, wingStep = 0.7f;
constexpr double tether = 10;
constexpr double countStep = 0.6f;

void moveBody() {
    centery = centery + bodyGravity;
    Leftwing = Leftwing + wingGravity;
    rightwing = rightwing + wingGravity;

    if (centery > floorY)
        centery = floorY;
    if (Leftwing > floorY)
        Leftwing = floorY;
    if (rightwing > floorY)
        rightwing = floorY;
    if (centery < ceilingY)
        centery = ceilingY;

    // A raised wing lifts by half its raw counter and pushes by a tenth of its smoothed one.
    // Both tests read centery as the ceiling left it; yInt takes the lifts unstored.
    auto yInt = static_cast<std::int32_t>(centery);
    if (rightwing < centery) {
        centerx = centerx + rightcountt / 10;
        yInt = static_cast<std::int32_t>(yInt - rightcount / 2);
    }
    if (Leftwing < centery) {
        centerx = centerx - leftcountt / 10;
        yInt = static_cast<std::int32_t>(yInt - leftcount / 2);
    }
    centery = yInt;

    if (centerx < leftBound)
        centerx = leftBound;
    if (centerx > rightBound)
        centerx = rightBound;
}

// Steps a smoothed value toward its target. The second test sees the first's result, so a
// step past the target is taken back in the same frame.
void chase(Float32& value, double target, double stepUp, double stepDown) {
    if (value < target)
        value = value + stepUp;
    if (value > target)
        value = value - stepDown;
}

// The drawn body drops faster than it rises; the drawn wings move alike either way.
void smoothDrawnPositions() {
    chase(targetcenter, centery, bodyDrop, bodyRise);
    chase(targetleft, Leftwing, wingStep, wingStep);
    chase(targetright, rightwing, wingStep, wingStep);
}

// A drawn wing more than 10 pixels from the drawn body pulls its model wing to 10 pixels.
void tetherWings() {
    if (targetleft < targetcenter - tether)
        Leftwing = targetcenter - tether;
    if (targetright < targetcenter - tether)
        rightwing = targetcenter - tether;
    if (targetleft > targetcenter + tether)
        Leftwing = targetcenter + tether;
    if (targetright > targetcenter + tether)
        rightwing = targetcenter + tether;
}

void smoothCounters() {
    chase(leftcountt, leftcount, countStep, countStep);
    chase(rightcountt, rightcount, countStep, countStep);
}

// Effort is added, not assigned, when it exceeds fatigue; then fatigue decays by one,
// never below zero (the half truncates toward zero).
void updateFatigue() {
    auto effort = static_cast<std::int32_t>(leftcount + rightcount);
    if (effort > fatigue)
        fatigue = fatigue + effort;
    fatigue = static_cast<std::int32_t>(fatigue - 0.5);
}
} // namespace

int updatebird() {
    moveBody();
    smoothDrawnPositions();
    tetherWings();
    smoothCounters();
    updateFatigue();
    return 0;
}
