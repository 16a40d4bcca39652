#include "tests/gl/gl_fixture.h"

#include <GL/gl.h>

#include <ostream>

#include "platform/draw_gl.h"
#include "platform/platform.h"
#include "tests/support/xserver.h"

Frame Frame::read() {
    Frame frame;
    std::vector<Rgb> bottomUp(static_cast<std::size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.pixels.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.pixels[static_cast<std::size_t>(y) * width + x] =
                bottomUp[static_cast<std::size_t>(height - 1 - y) * width + x];
    return frame;
}

int Frame::count(Rgb colour) const {
    int n = 0;
    for (const Rgb& p : pixels)
        n += p == colour;
    return n;
}

int Frame::litInside(int x0, int y0, int x1, int y1) const {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            n += at(x, y) != black;
    return n;
}

int Frame::litOutside(int x0, int y0, int x1, int y1) const {
    return (width * height - count(black)) - litInside(x0, y0, x1, y1);
}

void GlTest::SetUp() {
    static bool opened = false;
    if (!opened) {
        ensureDisplay();
        initPlatform();
        AppTitle = "drawing test";
        Graphics(Frame::width, Frame::height, 0, 0, 0); // no pacing: tests never sleep
        opened = true;
    }
    resetDrawing(Frame::width, Frame::height);
    Cls();
}
