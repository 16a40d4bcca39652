// Helpers for the bird model tests: exact texts and bit patterns, and keys held through the
// recorder's key table the way the window system would deliver them.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "bird/state.h"
#include "platform/platform.h"
#include "tests/support/bird_state.h"
#include "tests/support/number_text.h"
#include "tests/support/recorder.h"

inline std::uint32_t bitsOf(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

inline float fromBits(std::uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The keys a player holds; before every key query the table is brought to this state with
// one press or release per changed key, as real events would arrive.
struct HeldKeys {
    bool z = false;
    bool m = false;

    void install() {
        recorder::setScript([this](KeyTable& table) {
            follow(table, keyZ, z);
            follow(table, keyM, m);
        });
    }

    static void follow(KeyTable& table, int code, bool wanted) {
        if (wanted && !table.down(code))
            table.press(code);
        else if (!wanted && table.down(code))
            table.release(code);
    }
};

// One pass of the frame loop's model half, with the keys as given.
inline void frame(HeldKeys& keys, bool z, bool m) {
    keys.z = z;
    keys.m = m;
    getInput();
    updatebird();
    recorder::calls().clear(); // long runs would otherwise keep every key query
}
