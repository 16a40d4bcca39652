// The keyboard as the X server itself reports it, for a window on X11.
//
// SDL 2.26 does not give the keys down at a change of focus: it reads the key state when it
// processes events, not at the change, sends no press for a letter already held when the
// focus arrives, then takes the first auto-repeat for a fresh press, and drops a release
// followed at once by a press as auto-repeat. The X server's own events are in exact order,
// and the key map it sends right after each focus arrival is the state at that moment.
#pragma once

#include <SDL.h>
#include <X11/Xlib.h>

#include <array>

#include "platform/keytable.h"

// The code of each X keycode, by the key's place as XKB names it, so whatever layout is
// active; -1 where a key has none. False when the server's keyboard has no names.
using KeycodeCodes = std::array<int, 256>;
bool readKeyPlaces(Display* display, KeycodeCodes& codes);

// Called by Graphics once the window exists: false when it is not on X11. Otherwise X's own
// key events are delivered from now on, and the keys down at this moment stay released
// until let go and pressed again.
bool startX11Keys(SDL_Window* window, KeyTable& table);
// Applies one event of SDL's queue: the X server's key events and key maps, SDL's focus
// changes; SDL's own key events are ignored.
void applyX11Event(const SDL_Event& event, KeyTable& table);
