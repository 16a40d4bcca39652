// The bird state: program-wide, read by the drawing; programStart gives the smoothed copies
// their first values, then getInput and updatebird alone write it, once a frame.
// Screen pixels, y down: a smaller y is higher on the screen.
#pragma once

#include <cstdint>

#include "bird/float32.h"

extern Float32 centerx;      // body x, pushed sideways by a raised wing, 65..575
extern Float32 centery;      // body y, a whole number, 64..439 after the first step
extern Float32 Leftwing;     // left wing height (y)
extern Float32 rightwing;    // right wing height (y); always equal to Leftwing
extern Float32 leftcount;    // frames Z has been held, 0..35
extern Float32 rightcount;   // frames M has been held, 0..35
extern Float32 targetcenter; // body y as drawn, chasing centery
extern Float32 targetleft;   // left wing y as drawn, chasing Leftwing
extern Float32 targetright;  // right wing y as drawn, chasing rightwing
extern Float32 leftcountt;   // leftcount as drawn, chasing it by 0.6 a frame
extern Float32 rightcountt;  // rightcount as drawn, chasing it by 0.6 a frame
extern std::int32_t fatigue; // effort level, 0..138; also the fatigue bar's height in pixels

// Called by the frame loop once per pass, in this order.
int getInput();   // reads Z and M into the counters; both held below fatigue 85 raise the wings
int updatebird(); // one fixed model step of the whole bird state
