// Keyboard over SDL2: window-system events applied to the one key-state table.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <bitset>
#include <vector>

#include "platform/events.h"
#include "platform/platform.h"

namespace {
KeyTable keys;
EventPump eventPump = nullptr; // none until the window opens: nothing to read before

// Letters by their place on a US keyboard, whatever layout is active.
int codeFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode == SDL_SCANCODE_ESCAPE)
        return 27;
    return -1;
}

// The X keycode in the place of a key on a US keyboard: evdev code + 8, as X servers on
// Linux number them; 0 when none.
int xKeycode(int code) {
    static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const int firstEvdev[] = {16, 30, 44};
    if (code == 27)
        return 1 + 8;
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == code)
                return firstEvdev[r] + i + 8;
    return 0;
}

// SDL forgets the keys at a focus loss and does not tell which are still down when the
// focus comes back: ask the X server, so a key let go while away is free again.
void endHoldsLetGoWhileAway(KeyTable& table) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    char keymap[32];
    XQueryKeymap(info.info.x11.display, keymap);
    for (int code = 0; code < KeyTable::codes; ++code) {
        int k = xKeycode(code);
        if (k && !(keymap[k / 8] & (1 << (k % 8))))
            table.release(code);
    }
}
} // namespace

void startKeyTracking() {
    keys.clear();
    eventPump = pumpWindowEvents;
}

void setEventPump(EventPump pump) { eventPump = pump; }

// SDL releases the keys still held just before it reports a focus loss, then forgets them;
// once the focus is back, auto-repeat reports each as a press that looks fresh. Releases
// that come right before the loss therefore go to the table as keys held through it, and
// the focus gain frees those let go meanwhile.
void pumpWindowEvents(KeyTable& table) {
    SDL_PumpEvents();
    SDL_Event events[64];
    std::vector<int> releasedBeforeLoss;
    std::bitset<KeyTable::codes> pressedNow; // a key pressed and let go within one call was let go
    int count;
    while ((count = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i) {
            const SDL_Event& event = events[i];
            if (event.type == SDL_KEYUP) {
                int code = codeFromScancode(event.key.keysym.scancode);
                table.release(code);
                if (code >= 0 && !pressedNow[code])
                    releasedBeforeLoss.push_back(code);
                continue;
            }
            if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                int code = codeFromScancode(event.key.keysym.scancode);
                table.press(code);
                if (code >= 0)
                    pressedNow[code] = true;
            } else if (event.type == SDL_WINDOWEVENT) {
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    table.focusChanged();
                    endHoldsLetGoWhileAway(table);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    for (int code : releasedBeforeLoss)
                        table.heldThroughFocus(code);
                    table.focusChanged();
                }
            }
            releasedBeforeLoss.clear();
            // SDL_QUIT and the close button raise a terminate request nothing reads.
        }
    }
}

int KeyHit(int key) {
    if (eventPump)
        eventPump(keys);
    return keys.hit(key);
}

int KeyDown(int key) {
    if (eventPump)
        eventPump(keys);
    return keys.down(key);
}
