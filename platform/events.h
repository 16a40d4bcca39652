// What Graphics needs of the keyboard glue in platform/keys_sdl.cpp.
#pragma once

struct SDL_Window;

// Called by Graphics when the window opens: every key up, window-system events from now on.
void startKeyTracking(SDL_Window* window);
