// The bird state as a plain value, for tests to set, step and compare: by default the state
// that programStart leaves before the first frame.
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

void loadBirdState(const BirdState& s); // into the program-wide variables
BirdState birdStateNow();               // out of them
inline void resetBirdState() { loadBirdState(BirdState{}); }
