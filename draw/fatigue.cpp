// The fatigue bar: 10 pixels wide, hanging from the top-left corner, fatigue pixels tall.
#include "bird/state.h"
#include "draw/draw.h"
#include "platform/platform.h"

int drawFatigue() {
    SetColor(255, 0, 0);
    DrawRect(0.0f, 0.0f, 10.0f, static_cast<float>(fatigue));
    return 0;
}
