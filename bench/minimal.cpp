// The yardstick for the benchmark: the same window and context as the program, the same amount
// of GL work per frame (the bird's 17 lines with their end points, a 12-vertex head, about 300
// textured glyph quads, the fatigue bar) and the same 60 Hz absolute-deadline pacing, with
// nothing else: no model, no key table, batched draws.
#include <GL/gl.h>
#include <SDL.h>
#include <sys/prctl.h>
#include <time.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/frame_record.h"

namespace {
constexpr int width = 640, height = 480, hertz = 60;
// Sixteen cells across and eight rows down fill the 128 by 128 texture exactly.
constexpr int atlasSize = 128, cellWidth = 8, cellHeight = 16, atlasColumns = 16;

// Four floats per line (both ends), sixteen per glyph (x, y, s, t for each corner). Clearing them
// each frame keeps their capacity, so later frames seldom allocate.
std::vector<GLfloat> lines, glyphs;

void sleepUntil(std::int64_t ns) {
    timespec until{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    // The deadline is absolute, so sleeping again after a signal does not lengthen the wait. The
    // call returns its error code and does not set errno.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

// Any pattern will do: what costs is the texturing and blending, not the shapes.
GLuint makeAtlas() {
    std::vector<GLubyte> texels(atlasSize * atlasSize);
    for (int i = 0; i < atlasSize * atlasSize; ++i)
        texels[i] = (i * 7 + i / atlasSize) % 3 == 0 ? 255 : 0;
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, atlasSize, atlasSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 texels.data());
    // Only level 0 is uploaded. The default minifying filter expects mipmaps, and without this
    // line the texture would be incomplete and not applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return texture;
}

void addText(const std::string& text, float x, float y) {
    const float unit = 1.0f / atlasSize;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cells start at code 32. 'A' is 65, so cell 33: column 1, row 2, which puts s at 0.0625
        // and t at 0.25. The unsigned cast keeps codes above 127 from turning negative.
        int cell = static_cast<unsigned char>(text[i]) - 32;
        float s = cell % atlasColumns * cellWidth * unit,
              t = cell / atlasColumns * cellHeight * unit;
        float s2 = s + cellWidth * unit, t2 = t + cellHeight * unit;
        float left = x + i * cellWidth, right = left + cellWidth, bottom = y + cellHeight;
        glyphs.insert(glyphs.end(),
                      {left, y, s, t, right, y, s2, t, right, bottom, s2, t2, left, bottom, s, t2});
    }
}

void addRow(const char* label, double value, float y) {
    char number[32];
    // The # keeps trailing zeros, so 320 prints as 320.000000 and the number of glyphs stays
    // nearly steady from frame to frame.
    std::snprintf(number, sizeof number, "%#.9g", value);
    addText(std::string(label) + number, 0, y);
}

// The half moves whole coordinates to pixel centres, as one unit of the projection is one pixel.
void addLine(double x, double y, double x2, double y2) {
    lines.insert(lines.end(), {static_cast<GLfloat>(x + 0.5), static_cast<GLfloat>(y + 0.5),
                               static_cast<GLfloat>(x2 + 0.5), static_cast<GLfloat>(y2 + 0.5)});
}

// One frame of the program's picture at roughly the program's positions.
void drawFrame(int frame, GLuint atlas) {
    // Everything drawn depends on the frame number alone, so each run draws the same pictures.
    double cx = 320 + 100 * std::sin(frame / 90.0), cy = 300 + 100 * std::cos(frame / 70.0);
    double wing = cy - 20 + 10 * std::sin(frame / 10.0), count = frame % 36;
    bool flapping = frame % 300 < 90;

    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 1);

    glBegin(GL_POLYGON);
    for (int i = 0; i < 12; ++i)
        glVertex2d(cx + 4 * std::cos(M_PI * i / 6), cy - 4 - 4 * std::sin(M_PI * i / 6));
    glEnd();

    lines.clear();
    addLine(cx, cy - 10, cx, cy + 40);
    addLine(cx, cy + 40, cx - 4, cy + 4);
    addLine(cx, cy + 40, cx + 4, cy + 4);
    addLine(cx + 4, cy + 4, cx - 4, cy + 4);
    // Mirrors six lines to each side: 4 body lines, 12 wing lines and the one joining the wings
    // make 17.
    for (int side : {1, -1}) {
        double tip = wing + count;
        addLine(cx, cy, cx + side * 20, wing);
        addLine(cx + side * 20, wing, cx + side * 40, tip);
        addLine(cx + side * 40, tip, cx + side * 20, wing + 20);
        addLine(cx + side * 20, wing + 20, cx, cy);
        addLine(cx + side * 40, tip, cx + side * 65, tip + 20);
        addLine(cx + side * 65, tip + 20, cx + side * 20, wing + 20);
    }
    addLine(cx + 20, wing + 20, cx - 20, wing + 20);
    glLineWidth(3);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, lines.data());
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() / 2));
    // Skips the first end of each line and steps over four floats at a time, giving one point per
    // line at its second end, a pixel that GL line drawing may leave out.
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), lines.data() + 2);
    glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(lines.size() / 4));

    glColor4f(1, 0, 0, 1);
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(10, 0);
    glVertex2f(10, frame % 139);
    glVertex2f(0, frame % 139);
    glEnd();

    glyphs.clear();
    const char* labels[] = {"X: ",           "Y: ",           "Target Y: ",      "Leftwing: ",
                            "Right wing: ",  "Target left: ", "Target right: ",  "Leftcount: ",
                            "Right count: ", "Leftcount T: ", "Right count T: ", ""};
    for (int row = 0; row < 12; ++row)
        addRow(labels[row], cx + row * cy / 7, row * 10.0f);
    if (flapping) {
        addText("Leftwing flap!", 0, 120);
        addText("Rightwing flap!", 0, 130);
    }
    addText("Z and M to flap your wings.", 0, 460);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // Taken only once the text is complete: adding glyphs can move the vector's storage, and the
    // draw reads straight from it.
    glVertexPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), glyphs.data());
    glTexCoordPointer(2, GL_FLOAT, 4 * sizeof(GLfloat), glyphs.data() + 2);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(glyphs.size() / 4));
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    // Left enabled, texturing would also tint the next frame's head, lines and bar.
    glDisable(GL_TEXTURE_2D);
}
} // namespace

int main(int argc, char** argv) {
    bench::startupMark("main");
    // Text that is not a number reads as 0 and so ends in the usage message.
    int frames = argc > 1 ? std::atoi(argv[1]) : 3600;
    if (frames < 2) {
        std::fprintf(stderr, "usage: %s [frames, at least 2]\n", argv[0]);
        return 2;
    }
    bench::expectFrames(frames);
    // Must come before SDL_Init. Otherwise SDL turns an interrupt into a quit event, which the
    // loop below would discard.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: %s\n", argv[0], SDL_GetError());
        return 1;
    }
    bench::startupMark("platform_ready");
    // These take effect only when set before the window is created. The compatibility profile is
    // asked for because the drawing uses glBegin and client-side arrays.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("Zelvani bird flap test", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // A failed window leaves the context null too, so one test covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "%s: %s\n", argv[0], SDL_GetError());
        return 1;
    }
    // The swap must not wait for the display's refresh, or that would set the pace in place of the
    // sleep.
    SDL_GL_SetSwapInterval(0);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    // Bottom is given as height and top as 0, so y grows downward in pixels.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    GLuint atlas = makeAtlas();
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    bench::startupMark("window_open");

    // Targets in whole milliseconds from the window's opening; a late frame restarts them.
    // The timer slack is the platform's too.
    prctl(PR_SET_TIMERSLACK, 1UL);
    std::int64_t startNs = bench::monotonicNs(), k = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        drawFrame(frame, atlas);
        ++k;
        std::int64_t now = bench::monotonicNs();
        // The same slot formula as the report's drift uses; the two must stay alike for its
        // schedule figures to hold.
        std::int64_t elapsedMs = (now - startNs) / 1000000, targetMs = k * 1000 / hertz;
        std::int64_t waitMs = targetMs - elapsedMs;
        // With k = 5 the target is 83 ms. At 90 ms elapsed the wait is -7, so the start moves on
        // by 90 ms and the next target lies 16 ms after it. A wait of exactly 0 restarts as well.
        if (waitMs > 0 && waitMs < 1000) {
            sleepUntil(startNs + targetMs * 1000000);
            bench::slept(startNs + targetMs * 1000000);
        } else {
            startNs += elapsedMs * 1000000;
            // The next pass raises this to 1 before use. No sleep is recorded on this path, which
            // is how the report knows the frame as a restart.
            k = 0;
        }
        SDL_GL_SwapWindow(window);
        bench::presented();
    }
    bench::report("minimal", hertz);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
