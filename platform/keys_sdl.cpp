// Keyboard over SDL2: window-system events applied to the one key-state table. On X11 the
// X server's own events feed it (platform/keys_x11.h says why); elsewhere SDL's.
#include <SDL.h>

#include "platform/events.h"
#include "platform/keys_x11.h"
#include "platform/platform.h"

namespace {
KeyTable keys;
bool tracking = false; // until the window opens there is nothing to read
bool fromX11 = false;

// Letters by their place on a US keyboard, whatever layout is active.
int codeFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode == SDL_SCANCODE_ESCAPE)
        return keyEscape;
    return -1;
}

// SDL's own account: it releases the keys held at a focus loss before it reports it, and
// the window systems other than X send no press for a key already held when the focus comes.
void applySdlEvent(const SDL_Event& event, KeyTable& table) {
    if (event.type == SDL_KEYDOWN && !event.key.repeat)
        table.press(codeFromScancode(event.key.keysym.scancode));
    else if (event.type == SDL_KEYUP)
        table.release(codeFromScancode(event.key.keysym.scancode));
    else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                                               event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
        table.focusChanged();
    // SDL_QUIT and the close button raise a terminate request nothing reads.
}

// Applies every pending window-system event to the table, in arrival order, without waiting.
void pumpWindowEvents() {
    SDL_PumpEvents();
    // An X event's copy lasts only until SDL's queue is read again: one at a time.
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        if (fromX11)
            applyX11Event(event, keys);
        else
            applySdlEvent(event, keys);
    }
}
} // namespace

void startKeyTracking(SDL_Window* window) {
    keys.clear();
    fromX11 = startX11Keys(window, keys);
    tracking = true;
}

int KeyHit(int key) {
    if (tracking)
        pumpWindowEvents();
    return keys.hit(key);
}

int KeyDown(int key) {
    if (tracking)
        pumpWindowEvents();
    return keys.down(key);
}
