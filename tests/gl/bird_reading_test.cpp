// The whole-program tests' reading of the bird against the real rasteriser: over a sweep of
// states whose points fall on, beside and between pixel edges, every point it expects is lit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "bird/state.h"
#include "draw/draw.h"
#include "platform/draw_gl.h"
#include "platform/platform.h"
#include "tests/gl/gl_fixture.h"
#include "tests/program/frame_reader.h"
#include "tests/support/bird_state.h"

namespace {
constexpr double snapStep = 1.0 / 256; // llvmpipe's subpixel grid

// The reader takes the whole-program tests' capture of a window: the same pixels.
Capture captureOf(const Frame& frame) {
    Capture c;
    c.width = Frame::width;
    c.height = Frame::height;
    for (int y = 0; y < Frame::height; ++y)
        for (int x = 0; x < Frame::width; ++x)
            c.pixels.push_back(frame.at(x, y));
    return c;
}

class BirdReading : public GlTest {};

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
        resetDrawing(Frame::width, Frame::height);
        if (i > 0)
            SetLineWidth(3);
        Cls();
        loadBirdState(s);
        drawBird();
        drawFatigue();
        std::vector<std::string> problems = birdProblems(captureOf(Frame::read()), s);
        if (!problems.empty() && ++wrong <= 5)
            ADD_FAILURE() << problems.front() << "\n" << describe(s);
    }
    EXPECT_EQ(wrong, 0) << "frames whose bird does not read back as drawn, of " << frames;
}
