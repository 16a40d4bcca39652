#include "bird/state.h"

Float32 centerx = 320.0;
Float32 centery = 480.0;
Float32 Leftwing = 480.0;
Float32 rightwing = 480.0;
Float32 leftcount = 0.0;
Float32 rightcount = 0.0;
// The smoothed copies get their values from programStart.
Float32 targetcenter;
Float32 targetleft;
Float32 targetright;
Float32 leftcountt;
Float32 rightcountt;
std::int32_t fatigue = 0;
