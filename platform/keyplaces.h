// Key codes by a key's place on a US keyboard, whatever layout is active.
#pragma once

#include <string_view>

// The code of the key at the place that XKB names ("AB01": first key of the bottom letter
// row, Z on a US keyboard; "ESC"): the letter's upper-case ASCII code or 27; -1 for any other.
int codeOfKeyPlace(std::string_view xkbName);
