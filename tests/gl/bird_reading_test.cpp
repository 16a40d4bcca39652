// The whole-program tests' reading of the bird against the real rasteriser: over a sweep of
// states whose points fall on, beside and between pixel edges, every point it expects is lit.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "bird/state.h"
#include "draw/draw.h"
#include "platform/draw_gl.h"
#include "platform/platform.h"
#include "tests/program/frame_reader.h"
#include "tests/support/bird_state.h"
#include "tests/support/xserver.h"

namespace {
constexpr int width = 640, height = 480;
constexpr double snapStep = 1.0 / 256; // llvmpipe's subpixel grid

// The reader takes the whole-program tests' capture, not the drawing tests' frame, so the
// window is opened here and the back buffer read into a capture.
class BirdReading : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        ensureDisplay();
        initPlatform();
        AppTitle = "bird reading test";
        Graphics(width, height, 0, 0, 0);
    }

    static Capture backBuffer() {
        static_assert(sizeof(Rgb) == 3, "a capture pixel must be GL_RGB bytes");
        Capture c;
        c.width = width;
        c.height = height;
        c.pixels.resize(static_cast<std::size_t>(width) * height);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, c.pixels.data());
        // GL rows run bottom-up, a capture's top-down.
        for (int y = 0; y < height / 2; ++y) {
            auto row = c.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
            std::swap_ranges(row, row + width,
                             c.pixels.begin() +
                                 static_cast<std::ptrdiff_t>(height - 1 - y) * width);
        }
        return c;
    }
};

// Values in the model's ranges whose fractions lie, two times in three, within three snapping
// steps of a pixel edge (.5) or of a pixel centre (.0): where a rounding rule shows its faults.
class Sweep {
  public:
    BirdState next() {
        BirdState s;
        s.centerx =
            chance(0.1) ? (chance(0.5) ? 65 : 575) : std::clamp(value(65, 575), 65.0, 575.0);
        // Down to the bottom edge, where the tail and the wing tips leave the window.
        s.targetcenter = value(60, 480);
        s.targetleft = s.targetright = s.targetcenter + value(-11, 11);
        s.leftcountt = chance(0.2) ? 0 : value(-0.5, 35);
        s.rightcountt = chance(0.2) ? 0 : value(-0.5, 35);
        // Tall enough, the bar covers the left far tip of a bird against the left edge.
        s.fatigue = chance(0.5) ? 0 : static_cast<int>(value(0, 138));
        return s;
    }

  private:
    std::mt19937 random{20240611};
    std::uniform_real_distribution<double> unit{0, 1};

    bool chance(double p) { return unit(random) < p; }
    double value(double from, double to) {
        double whole = std::floor(from + unit(random) * (to - from));
        double offset = (2 * unit(random) - 1) * 3 * snapStep;
        switch (random() % 3) {
        case 0:
            return whole + 0.5 + offset;
        case 1:
            return whole + offset;
        default:
            return whole + unit(random);
        }
    }
};

// Read back from a storm's frame: the left far tip at x 256.4985 lies 0.0015 left of a pixel
// edge, which llvmpipe's snapping moves onto the edge and so into the next pixel.
BirdState fromAStorm() {
    BirdState s;
    s.centerx = 321.498505f, s.centery = 430, s.targetcenter = 436.289368f;
    s.Leftwing = s.rightwing = 434.949982f, s.targetleft = s.targetright = 436.574768f;
    s.leftcount = 5, s.rightcount = 3, s.leftcountt = 2.99999666f, s.rightcountt = 1.79999602f;
    s.fatigue = 8;
    return s;
}
} // namespace

// The first frame shows the start state with the body lines 1 wide; every later one draws
// them 3 wide, the width the wings left behind.
TEST_F(BirdReading, EveryPointItExpectsIsLit) {
    Sweep sweep;
    const int frames = 1000;
    int wrong = 0;
    for (int i = 0; i < frames; ++i) {
        const BirdState s = i == 0 ? BirdState{} : i == 1 ? fromAStorm() : sweep.next();
        resetDrawing(width, height);
        if (i > 0)
            SetLineWidth(3);
        Cls();
        loadBirdState(s);
        drawBird();
        drawFatigue();
        std::vector<std::string> problems = birdProblems(backBuffer(), s);
        if (!problems.empty() && ++wrong <= 5)
            ADD_FAILURE() << problems.front() << "\n" << describe(s);
    }
    EXPECT_EQ(wrong, 0) << "frames whose bird does not read back as drawn, of " << frames;
}
