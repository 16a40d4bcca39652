// Inside the platform: the window systems the environment names, for SDL to try.
#pragma once

#include <string>

// Called by initPlatform when SDL_VIDEODRIVER is not set: the SDL video drivers to try, in
// order ("x11", "wayland" or "x11,wayland": SDL tries a list in turn); empty when no display
// can be reached.
std::string namedVideoDrivers();

// Why no window could open, in one phrase: which displays were named and not reached.
std::string unreachedDisplays();
