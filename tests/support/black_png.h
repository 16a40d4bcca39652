// PNG files of black pixels at any size, small enough to write in a test however large the
// image they declare, and decoding in full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// An 8-bit grey PNG of width x height black pixels; 16000 x 16000 takes 1.6 MB.
std::vector<std::uint8_t> blackPng(std::uint32_t width, std::uint32_t height);

// The checksum PNG chunks end with, over the chunk's type and data.
std::uint32_t pngCrc(const std::uint8_t* data, std::size_t size);
