#include "platform/keytable.h"

void KeyTable::clear() {
    presses.fill(0);
    held.fill(false);
}

void KeyTable::press(int code) {
    if (!valid(code))
        return;
    held[code] = true;
    ++presses[code];
}

void KeyTable::release(int code) {
    if (valid(code))
        held[code] = false;
}

void KeyTable::focusChanged() { clear(); }

// The window system reports such a key as a press that looks fresh; it must not count,
// and the key's release, still to come, needs nothing more than release().
void KeyTable::heldThroughFocus(int code) {
    if (valid(code))
        held[code] = false;
}

int KeyTable::hit(int code) {
    if (!valid(code))
        return 0;
    int n = presses[code];
    presses[code] = 0;
    return n;
}

int KeyTable::down(int code) const { return valid(code) && held[code] ? 1 : 0; }
