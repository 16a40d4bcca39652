// The bird state as the overlay shows it, and the model's step, used to predict what the
// running program must show: from one frame's state and the keys held, every later frame.
#pragma once

#include <cstdint>
#include <string>

struct BirdState {
    float centerx = 320, centery = 480, Leftwing = 480, rightwing = 480;
    float leftcount = 0, rightcount = 0;
    float targetcenter = 480, targetleft = 480, targetright = 480;
    float leftcountt = 0, rightcountt = 0;
    std::int32_t fatigue = 0;

    bool operator==(const BirdState& o) const;
    bool operator!=(const BirdState& o) const { return !(*this == o); }
};
std::string describe(const BirdState& s);
// Names the fields in which two states differ, with both values.
std::string differences(const BirdState& expected, const BirdState& got);

// Which flap keys one frame's input sees held.
struct Keys {
    bool z = false, m = false;
};

// One pass of the frame loop after the frame is drawn: the input, then the model step.
BirdState step(BirdState s, Keys keys);
