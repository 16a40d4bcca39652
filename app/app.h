// Start-up and the frame loop.
#pragma once

namespace zelvani {
// The frame loop, called once by programStart: until Escape, draw, read keys, step the model.
int main();
} // namespace zelvani

int drawScreen(); // called by the frame loop once per pass: one frame, presented at its slot
