#include "tests/program/model_step.h"

#include "bird/state.h"
#include "platform/platform.h"
#include "tests/support/recorder.h"

// The program's own model code, run here on the recording platform: the unit tests hold
// it to the exact values; these tests check that the running program follows it.
BirdState step(BirdState s, Keys keys) {
    loadBirdState(s);
    recorder::reset();
    if (keys.z)
        recorder::keys().press(keyZ);
    if (keys.m)
        recorder::keys().press(keyM);
    getInput();
    updatebird();
    recorder::reset();

    return birdStateNow();
}
