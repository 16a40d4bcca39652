// The built-in 8x16 bitmap font for characters 32 to 127.
#pragma once

#include <cstdint>

constexpr int fontFirstChar = 32, fontLastChar = 127;
constexpr int fontCellWidth = 8, fontCellHeight = 16;

// One byte per pixel row, top row first; bit 7 is the leftmost pixel.
extern const std::uint8_t fontGlyphs[fontLastChar - fontFirstChar + 1][fontCellHeight];
