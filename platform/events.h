// The source of key events behind KeyHit and KeyDown. Graphics installs the window
// system's pump; a harness may install one that wraps it to script keys.
#pragma once

#include "platform/keytable.h"

struct SDL_Window;

using EventPump = void (*)(KeyTable& table);

// Called by Graphics when the window opens: every key up, window-system events from now on.
void startKeyTracking(SDL_Window* window);
void setEventPump(EventPump pump);
// Applies every pending window-system event to the table, in arrival order, without waiting.
void pumpWindowEvents(KeyTable& table);
