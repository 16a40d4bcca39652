// The model's step, used to predict what the running program must show: from one frame's
// state and the keys held, every later frame.
#pragma once

#include "bird/state.h"
#include "tests/support/bird_state.h"

// Which flap keys one frame's input sees held.
struct Keys {
    bool z = false, m = false;
};

// One pass of the frame loop after the frame is drawn: the input, then the model step.
BirdState step(BirdState s, Keys keys);
