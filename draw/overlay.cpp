// The text overlay: the model's variables, the flap messages and the key hint.
#include <cstdio>
#include <string>

#include "bird/state.h"
#include "draw/draw.h"
#include "platform/platform.h"

namespace {
// Nine significant digits tell any two 32-bit floats apart (0.6f shows as 0.600000024).
std::string numberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%#.9g", value);
    return text;
}

void valueRow(const char* label, double value, float y) {
    DrawText(label + numberText(value), 0, y);
}
} // namespace

// Flap messages compare the model positions, not the drawn ones.
int drawFlapStats() {
    SetColor(255, 255, 255);
    valueRow("X: ", centerx, 0);
    valueRow("Y: ", centery, 10);
    valueRow("Target Y: ", targetcenter, 20);
    valueRow("Leftwing: ", Leftwing, 30);
    valueRow("Right wing: ", rightwing, 40);
    valueRow("Target left: ", targetleft, 50);
    valueRow("Target right: ", targetright, 60);
    valueRow("Leftcount: ", leftcount, 70);
    valueRow("Right count: ", rightcount, 80);
    valueRow("Leftcount T: ", leftcountt, 90);
    valueRow("Right count T: ", rightcountt, 100);
    // The difference stays in double precision: narrowing it would hide its last digits.
    valueRow("", leftcountt - rightcountt, 110);
    if (Leftwing < centery)
        DrawText("Leftwing flap!", 0, 120);
    if (rightwing < centery)
        DrawText("Rightwing flap!", 0, 130);
    DrawText("Z and M to flap your wings.", 0, 460);
    return 0;
}
