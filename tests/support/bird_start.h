// Puts the bird state back to its start values, smoothed copies included, as programStart
// leaves it before the first frame.
#pragma once

#include "bird/state.h"

inline void resetBirdState() {
    centerx = 320.0;
    centery = 480.0;
    Leftwing = 480.0;
    rightwing = 480.0;
    leftcount = 0.0;
    rightcount = 0.0;
    targetcenter = centery;
    targetleft = Leftwing;
    targetright = rightwing;
    leftcountt = leftcount;
    rightcountt = rightcount;
    fatigue = 0;
}
