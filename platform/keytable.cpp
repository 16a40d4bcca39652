#include "platform/keytable.h"

void KeyTable::clear() {
    presses.fill(0);
    held.reset();
    heldThrough.reset();
}

// A press of a key already down is auto-repeat; one held through a change is the window
// system catching up with a key that was never pressed here.
void KeyTable::press(int code) {
    if (!valid(code) || held[code] || heldThrough[code])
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

void KeyTable::focusChanged(const Keys& downNow) {
    presses.fill(0);
    held.reset();
    heldThrough = downNow;
}

KeyTable::Keys KeyTable::downOrHeldThrough() const { return held | heldThrough; }

int KeyTable::hit(int code) {
    if (!valid(code))
        return 0;
    int n = presses[code];
    presses[code] = 0;
    return n;
}

int KeyTable::down(int code) const { return valid(code) && held[code] ? 1 : 0; }
