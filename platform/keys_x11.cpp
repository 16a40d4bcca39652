#include "platform/keys_x11.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>

#include <array>
#include <cstring>

#include "platform/keyplaces.h"

namespace {
KeycodeCodes codeOfKeycode;
bool keymapDue = false; // a focus arrival whose key map is the next X event

int codeOf(unsigned keycode) { return keycode < 256 ? codeOfKeycode[keycode] : -1; }

// A key map as X gives it: one bit per keycode, keycode k in byte k / 8.
KeyTable::Keys keysDown(const char keymap[32]) {
    KeyTable::Keys down;
    for (unsigned k = 0; k < 256; ++k) {
        int code = codeOf(k);
        if (code >= 0 && (keymap[k / 8] >> (k % 8) & 1))
            down[code] = true;
    }
    return down;
}
} // namespace

bool readKeyPlaces(Display* display, KeycodeCodes& codes) {
    codes.fill(-1);
    XkbDescPtr xkb = XkbGetMap(display, 0, XkbUseCoreKbd);
    if (!xkb)
        return false;
    bool named = XkbGetNames(display, XkbKeyNamesMask, xkb) == Success && xkb->names;
    for (int k = xkb->min_key_code; named && k <= xkb->max_key_code && k < 256; ++k) {
        const char* name = xkb->names->keys[k].name;
        codes[k] = codeOfKeyPlace({name, strnlen(name, XkbKeyNameLength)});
    }
    XkbFreeKeyboard(xkb, 0, True);
    return named;
}

bool startX11Keys(SDL_Window* window, KeyTable& table) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display* display = info.info.x11.display;
    if (!readKeyPlaces(display, codeOfKeycode))
        return false;
    // Auto-repeat must come as presses alone, never as a release and a press, so that a
    // release always means the key was let go. SDL asks for this too.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    char keymap[32];
    XQueryKeymap(display, keymap);
    keymapDue = false;
    table.focusChanged(keysDown(keymap));
    return true;
}

void applyX11Event(const SDL_Event& event, KeyTable& table) {
    if (event.type == SDL_WINDOWEVENT) {
        // SDL decides what counts as a change of focus; it reports one right after the X
        // event that brought it.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
            event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            table.focusChanged();
            keymapDue = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        }
        return;
    }
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    // X sends a key map right after every focus arrival, and after the pointer enters too.
    bool keymapOfArrival = keymapDue && x.type == KeymapNotify;
    keymapDue = false;
    if (x.type == KeyPress)
        table.press(codeOf(x.xkey.keycode));
    else if (x.type == KeyRelease)
        table.release(codeOf(x.xkey.keycode));
    else if (keymapOfArrival)
        table.focusChanged(keysDown(x.xkeymap.key_vector));
}
