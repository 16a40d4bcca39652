/*
 * Computes one frame of the bird's motion from the previous state and the keys held, and compares
 * and prints such states. The stages of step run in a fixed order, because some read what an
 * earlier stage has just written and others what the previous frame left. Fractional sums are
 * formed in double and cut back by store, since states are compared exactly and one differing low
 * bit would carry into later frames.
 */
#include "tests/program/reference_model.h"

#include <cmath>
#include <cstdio>

namespace {
// Stores cut toward zero: the nearest float is taken one step back when it overshoots.
float store(double exact) {
    float f = static_cast<float>(exact);
    // 0.1 rounds to the float 0.100000001, which overshoots, so 0.0999999940 is kept. Comparing
    // magnitudes cuts negative values toward zero too.
    if (std::fabs(static_cast<double>(f)) > std::fabs(exact))
        f = std::nextafter(f, 0.0f);
    return f;
}

// Float literals widened to double: rise is 0.699999988, not 0.7, and a plain double literal would
// change the low bits of the sums.
const double g = 1.3f, wingG = 0.65f, rise = 0.7f, countStep = 0.6f;

std::string number(double v) {
    char text[40];
    // Nine significant digits tell any two floats apart, so unequal fields never print alike.
    std::snprintf(text, sizeof text, "%#.9g", v);
    return text;
}
} // namespace

bool BirdState::operator==(const BirdState& o) const {
    return centerx == o.centerx && centery == o.centery && Leftwing == o.Leftwing &&
           rightwing == o.rightwing && leftcount == o.leftcount && rightcount == o.rightcount &&
           targetcenter == o.targetcenter && targetleft == o.targetleft &&
           targetright == o.targetright && leftcountt == o.leftcountt &&
           rightcountt == o.rightcountt && fatigue == o.fatigue;
}

std::string describe(const BirdState& s) {
    return "X " + number(s.centerx) + ", Y " + number(s.centery) + ", target Y " +
           number(s.targetcenter) + ", wings " + number(s.Leftwing) + "/" + number(s.rightwing) +
           ", target wings " + number(s.targetleft) + "/" + number(s.targetright) + ", counts " +
           number(s.leftcount) + "/" + number(s.rightcount) + ", counts T " + number(s.leftcountt) +
           "/" + number(s.rightcountt) + ", fatigue " + std::to_string(s.fatigue);
}

std::string differences(const BirdState& e, const BirdState& s) {
    std::string out;
    auto field = [&](const char* name, double a, double b) {
        if (a != b)
            out += std::string(out.empty() ? "" : "; ") + name + " expected " + number(a) +
                   " got " + number(b);
    };
    field("X", e.centerx, s.centerx);
    field("Y", e.centery, s.centery);
    field("Leftwing", e.Leftwing, s.Leftwing);
    field("Right wing", e.rightwing, s.rightwing);
    field("Leftcount", e.leftcount, s.leftcount);
    field("Right count", e.rightcount, s.rightcount);
    field("Target Y", e.targetcenter, s.targetcenter);
    field("Target left", e.targetleft, s.targetleft);
    field("Target right", e.targetright, s.targetright);
    field("Leftcount T", e.leftcountt, s.leftcountt);
    field("Right count T", e.rightcountt, s.rightcountt);
    field("fatigue", e.fatigue, s.fatigue);
    return out;
}

BirdState step(BirdState s, Keys keys) {
    // Input: counters of consecutive held frames, capped at 35; both keys raise both wings.
    s.leftcount = keys.z ? std::fmin(store(s.leftcount + 1.0), 35.0f) : 0.0f;
    s.rightcount = keys.m ? std::fmin(store(s.rightcount + 1.0), 35.0f) : 0.0f;
    // This reads the fatigue left by the previous frame, as it is updated last.
    if (keys.z && keys.m && s.fatigue < 85) {
        s.rightwing = store(s.rightwing - 2.0);
        s.Leftwing = store(s.Leftwing - 2.0);
    }

    // Body: gravity, floor, ceiling, then lift and push from raised wings.
    s.centery = store(s.centery + g);
    s.Leftwing = store(s.Leftwing + wingG);
    s.rightwing = store(s.rightwing + wingG);
    s.centery = std::fmin(s.centery, 439.0f);
    s.Leftwing = std::fmin(s.Leftwing, 439.0f);
    s.rightwing = std::fmin(s.rightwing, 439.0f);
    // The ceiling binds before the lift, so the body can end above it: from 100 with both counts
    // at 35, y goes 100, 82, 64.
    s.centery = std::fmax(s.centery, 100.0f);
    auto y = static_cast<std::int32_t>(s.centery);
    // Both wing tests use the clamped, still fractional centery, not y, so the first lift cannot
    // affect the second test. The push takes the previous frame's rightcountt, the lift this
    // frame's rightcount.
    if (s.rightwing < s.centery) {
        s.centerx = store(s.centerx + s.rightcountt / 10.0);
        y = static_cast<std::int32_t>(y - s.rightcount / 2.0);
    }
    if (s.Leftwing < s.centery) {
        s.centerx = store(s.centerx - s.leftcountt / 10.0);
        y = static_cast<std::int32_t>(y - s.leftcount / 2.0);
    }
    s.centery = static_cast<float>(y);
    s.centerx = std::fmin(std::fmax(s.centerx, 65.0f), 575.0f);

    // Drawn values chase the model ones; each pair's second test sees the first's result.
    if (s.targetcenter < s.centery)
        s.targetcenter = store(s.targetcenter + 1.0);
    // With 199.5 chasing 200, the first test gives 200.5 and this one brings it back to about
    // 199.8.
    if (s.targetcenter > s.centery)
        s.targetcenter = store(s.targetcenter - rise);
    if (s.targetleft < s.Leftwing)
        s.targetleft = store(s.targetleft + rise);
    if (s.targetleft > s.Leftwing)
        s.targetleft = store(s.targetleft - rise);
    if (s.targetright < s.rightwing)
        s.targetright = store(s.targetright + rise);
    if (s.targetright > s.rightwing)
        s.targetright = store(s.targetright - rise);

    // Tether: a drawn wing more than 10 from the drawn body sets its model wing at 10.
    double above = s.targetcenter - 10.0, below = s.targetcenter + 10.0;
    // The drawn wing is tested but the model wing is moved; the drawn one follows in later frames
    // by its usual steps.
    if (s.targetleft < above)
        s.Leftwing = store(above);
    if (s.targetright < above)
        s.rightwing = store(above);
    if (s.targetleft > below)
        s.Leftwing = store(below);
    if (s.targetright > below)
        s.rightwing = store(below);

    // Runs after the push has used the old value. A value of 0.3 chasing 0 drops to about -0.3, so
    // it can end slightly below zero.
    if (s.leftcountt < s.leftcount)
        s.leftcountt = store(s.leftcountt + countStep);
    if (s.leftcountt > s.leftcount)
        s.leftcountt = store(s.leftcountt - countStep);
    if (s.rightcountt < s.rightcount)
        s.rightcountt = store(s.rightcountt + countStep);
    if (s.rightcountt > s.rightcount)
        s.rightcountt = store(s.rightcountt - countStep);

    auto effort = static_cast<std::int32_t>(static_cast<double>(s.leftcount) + s.rightcount);
    if (effort > s.fatigue)
        s.fatigue += effort;
    // Truncation makes this a loss of 1 per frame that stops at 0, as -0.5 becomes 0. The peak is
    // 138: 69 plus an effort of 70 gives 139, then 138.5 is cut.
    s.fatigue = static_cast<std::int32_t>(s.fatigue - 0.5);
    return s;
}
