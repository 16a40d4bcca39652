// The frame loop and the composition of one frame.
#include "app/app.h"
#include "bird/state.h"
#include "draw/draw.h"
#include "platform/platform.h"

// Frame n shows the state left by n - 1 model steps: draw first, then input, then the step.
int zelvani::main() {
    while (!KeyHit(keyEscape)) {
        drawScreen();
        getInput();
        updatebird();
    }
    return 0;
}

int drawScreen() {
    Cls();
    drawBird();
    drawFatigue();
    drawFlapStats();
    Flip(-1);
    return 0;
}
