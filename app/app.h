// Start-up and the frame loop.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/objects.h"

// Scenery handles, written once by programStart and read by nothing.
extern std::int32_t cloudimg;              // handle of "spark.png", 0 when it did not load
extern std::shared_ptr<TList> cloudList;   // for cloud entities; stays empty
extern std::shared_ptr<TList> speckList;   // for speck entities; stays empty
extern std::shared_ptr<TList> featherList; // for feather entities; stays empty

namespace zelvani {
// The frame loop, called once by programStart: until Escape, draw, read keys, step the model.
int main();
} // namespace zelvani

int drawScreen(); // called by the frame loop once per pass: one frame, presented at its slot
