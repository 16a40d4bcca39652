// Drawing tests on a real OpenGL context: one 640x480 window per test process, opened by
// the platform's own Graphics, and the back buffer read back before any swap.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/support/rgb.h"

constexpr Rgb black{0, 0, 0}, white{255, 255, 255}, red{255, 0, 0};

// The back buffer, top row first, as the program's coordinates have it.
class Frame {
  public:
    static Frame read(); // from the current context's back buffer
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    int count(Rgb colour) const; // pixels of exactly that colour
    // Lit (non-black) pixels inside the rectangle, and outside it.
    int litInside(int x0, int y0, int x1, int y1) const;
    int litOutside(int x0, int y0, int x1, int y1) const;
    static constexpr int width = 640, height = 480;

  private:
    std::vector<Rgb> pixels;
};

// Opens the window on first use (starting a private Xvfb when DISPLAY is unset) and, before
// every test, puts the drawing state back to what Graphics leaves and clears the buffer.
class GlTest : public ::testing::Test {
  protected:
    void SetUp() override;
};
