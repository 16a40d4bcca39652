#include "tests/program/model_step.h"

#include <cstdio>

#include "bird/state.h"
#include "platform/platform.h"
#include "tests/support/recorder.h"

namespace {
std::string number(double v) {
    char text[40];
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

// The program's own model code, run here on the recording platform: the unit tests hold
// it to the exact values; these tests check that the running program follows it.
BirdState step(BirdState s, Keys keys) {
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

    recorder::reset();
    if (keys.z)
        recorder::keys().press(keyZ);
    if (keys.m)
        recorder::keys().press(keyM);
    getInput();
    updatebird();
    recorder::reset();

    return {centerx.asFloat(),      centery.asFloat(),     Leftwing.asFloat(),
            rightwing.asFloat(),    leftcount.asFloat(),   rightcount.asFloat(),
            targetcenter.asFloat(), targetleft.asFloat(),  targetright.asFloat(),
            leftcountt.asFloat(),   rightcountt.asFloat(), fatigue};
}
