// Nine significant digits, as the overlay shows a number: enough to tell any two 32-bit
// floats apart, so a test's message names the exact value.
#pragma once

#include <cstdio>
#include <string>

inline std::string nineDigits(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%#.9g", value);
    return text;
}
