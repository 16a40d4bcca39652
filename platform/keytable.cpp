#include "platform/keytable.h"

void KeyTable::clear() {
    presses.fill(0);
    held.fill(false);
    heldThrough.fill(false);
}

void KeyTable::press(int code) {
    if (!valid(code) || heldThrough[code])
        return;
    held[code] = true;
    ++presses[code];
}

void KeyTable::release(int code) {
    if (!valid(code))
        return;
    held[code] = false;
    heldThrough[code] = false;
}

// A key still held keeps counting as released until it is let go and pressed again.
void KeyTable::focusChanged() {
    for (int code = 0; code < codes; ++code)
        heldThrough[code] = heldThrough[code] || held[code];
    presses.fill(0);
    held.fill(false);
}

// The window system reports presses for such a key (on focus gain, or by auto-repeat) that
// look fresh; none of them may count.
void KeyTable::heldThroughFocus(int code) {
    if (!valid(code))
        return;
    held[code] = false;
    heldThrough[code] = true;
}

int KeyTable::hit(int code) {
    if (!valid(code))
        return 0;
    int n = presses[code];
    presses[code] = 0;
    return n;
}

int KeyTable::down(int code) const { return valid(code) && held[code] ? 1 : 0; }
