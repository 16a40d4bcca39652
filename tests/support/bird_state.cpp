/*
 * Copies the program-wide bird variables to and from a plain BirdState, and compares and prints
 * such values. A test typically loads a state, runs code that works on the variables, takes
 * birdStateNow() and reports differences() against what it expected. A field added to the struct
 * has to be added to each function here.
 */
#include "tests/support/bird_state.h"

#include "bird/state.h"
#include "tests/support/number_text.h"

// Exact comparison without tolerance; a NaN in any field makes a state unequal even to itself.
bool BirdState::operator==(const BirdState& o) const {
    return centerx == o.centerx && centery == o.centery && Leftwing == o.Leftwing &&
           rightwing == o.rightwing && leftcount == o.leftcount && rightcount == o.rightcount &&
           targetcenter == o.targetcenter && targetleft == o.targetleft &&
           targetright == o.targetright && leftcountt == o.leftcountt &&
           rightcountt == o.rightcountt && fatigue == o.fatigue;
}

std::string describe(const BirdState& s) {
    return "X " + nineDigits(s.centerx) + ", Y " + nineDigits(s.centery) + ", target Y " +
           nineDigits(s.targetcenter) + ", wings " + nineDigits(s.Leftwing) + "/" +
           nineDigits(s.rightwing) + ", target wings " + nineDigits(s.targetleft) + "/" +
           nineDigits(s.targetright) + ", counts " + nineDigits(s.leftcount) + "/" +
           nineDigits(s.rightcount) + ", counts T " + nineDigits(s.leftcountt) + "/" +
           nineDigits(s.rightcountt) + ", fatigue " + std::to_string(s.fatigue);
}

std::string differences(const BirdState& e, const BirdState& s) {
    std::string out;
    // Floats and the 32-bit fatigue both fit a double exactly, so widening hides no difference.
    // The fields and the test match operator==, so the text is empty exactly when the states are
    // equal.
    auto field = [&](const char* name, double a, double b) {
        if (a != b)
            out += std::string(out.empty() ? "" : "; ") + name + " expected " + nineDigits(a) +
                   " got " + nineDigits(b);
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

// Sets the smoothed copies and targets too, so nothing from an earlier step leaks into the next.
void loadBirdState(const BirdState& s) {
    centerx = s.centerx;
    centery = s.centery;
    Leftwing = s.Leftwing;
    rightwing = s.rightwing;
    leftcount = s.leftcount;
    rightcount = s.rightcount;
    targetcenter = s.targetcenter;
    targetleft = s.targetleft;
    targetright = s.targetright;
    leftcountt = s.leftcountt;
    rightcountt = s.rightcountt;
    fatigue = s.fatigue;
}

BirdState birdStateNow() {
    // Filled by position: the order must follow the declaration in BirdState, as two swapped
    // floats would still compile.
    return {centerx.asFloat(),      centery.asFloat(),     Leftwing.asFloat(),
            rightwing.asFloat(),    leftcount.asFloat(),   rightcount.asFloat(),
            targetcenter.asFloat(), targetleft.asFloat(),  targetright.asFloat(),
            leftcountt.asFloat(),   rightcountt.asFloat(), fatigue};
}
