// Deflates the all-zero rows by hand: one literal zero, then copies of 258 bytes from one
// byte back in deflate's fixed codes, 13 bits for each 258 bytes.
#include "tests/support/black_png.h"

#include <string>

namespace {
// Deflate packs its bits from the least significant; a Huffman code goes in from its top bit.
struct BitWriter {
    std::vector<std::uint8_t>& out;
    int used = 8; // bits taken in the last byte

    void bit(unsigned b) {
        if (used == 8) {
            out.push_back(0);
            used = 0;
        }
        out.back() |= static_cast<std::uint8_t>(b << used++);
    }
    void value(unsigned v, int bits) {
        for (int i = 0; i < bits; ++i)
            bit((v >> i) & 1);
    }
    void code(unsigned c, int bits) {
        for (int i = bits - 1; i >= 0; --i)
            bit((c >> i) & 1);
    }
};

// A zlib stream of count zero bytes, count at least 1.
std::vector<std::uint8_t> zlibZeros(std::uint64_t count) {
    std::vector<std::uint8_t> out{0x78, 0x01};
    BitWriter bits{out};
    bits.value(1, 1); // the last block
    bits.value(1, 2); // fixed codes
    const unsigned literalZero = 0x30, length258 = 0xc5, distance1 = 0, endOfBlock = 0;
    bits.code(literalZero, 8);
    std::uint64_t left = count - 1;
    for (; left >= 258; left -= 258) {
        bits.code(length258, 8);
        bits.code(distance1, 5);
    }
    for (; left > 0; --left)
        bits.code(literalZero, 8);
    bits.code(endOfBlock, 7);
    // Adler-32 of zeros: its first sum stays 1, the second counts the bytes.
    std::uint32_t adler = static_cast<std::uint32_t>(count % 65521) << 16 | 1;
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& png, const std::string& type,
           const std::vector<std::uint8_t>& data) {
    put32(png, static_cast<std::uint32_t>(data.size()));
    std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    put32(png, pngCrc(&png[start], png.size() - start));
}
} // namespace

std::uint32_t pngCrc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffff;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
    }
    return ~crc;
}

std::vector<std::uint8_t> blackPng(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    std::vector<std::uint8_t> header;
    put32(header, width);
    put32(header, height);
    const std::uint8_t bitDepth = 8, grey = 0, zlibMethod = 0, rowFilters = 0, notInterlaced = 0;
    header.insert(header.end(), {bitDepth, grey, zlibMethod, rowFilters, notInterlaced});
    chunk(png, "IHDR", header);
    // Each row is its filter byte (0, none) and its pixels.
    chunk(png, "IDAT", zlibZeros(static_cast<std::uint64_t>(width + 1) * height));
    chunk(png, "IEND", {});
    return png;
}
