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

// The drawn positions chase the model ones; each pair's second test sees the first's result.
void smoothDrawnPositions() {
    if (targetcenter < centery)
        targetcenter = targetcenter + bodyDrop;
    if (targetcenter > centery)
        targetcenter = targetcenter - bodyRise;
    if (targetleft < Leftwing)
        targetleft = targetleft + wingStep;
    if (targetleft > Leftwing)
        targetleft = targetleft - wingStep;
    if (targetright < rightwing)
        targetright = targetright + wingStep;
    if (targetright > rightwing)
        targetright = targetright - wingStep;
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
    if (leftcountt < leftcount)
        leftcountt = leftcountt + countStep;
    if (leftcountt > leftcount)
        leftcountt = leftcountt - countStep;
    if (rightcountt < rightcount)
        rightcountt = rightcountt + countStep;
    if (rightcountt > rightcount)
        rightcountt = rightcountt - countStep;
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
