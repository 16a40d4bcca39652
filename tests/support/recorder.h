// A platform that records the drawing and key calls it gets instead of drawing; key answers
// come from the real key table, fed by a script before every query.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/keytable.h"

struct Call {
    std::string name;
    std::vector<double> args;
    std::string text; // DrawText only

    bool operator==(const Call& other) const {
        return name == other.name && args == other.args && text == other.text;
    }
};

std::ostream& operator<<(std::ostream& out, const Call& call);

namespace recorder {
std::vector<Call>& calls();
KeyTable& keys();
// Runs at the start of every KeyHit and KeyDown, as the window system's events would.
void setScript(std::function<void(KeyTable&)> script);
void reset(); // no calls, no script, every key up
} // namespace recorder
