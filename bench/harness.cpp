// The program's own start-up and frame loop on the real SDL2 and OpenGL layer, run for a fixed
// number of frames with scripted keys, then ended by Escape.
//
// Nothing in the platform is changed for it. The link wraps three calls that the program's
// objects make (see bench/CMakeLists.txt): Graphics, to install the key script right after the
// window opens; the absolute sleep of Flip, to see each target and the wake-up; and the buffer
// swap, to time each present.
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "bench/frame_record.h"
#include "bird/state.h"
#include "platform/events.h"
#include "platform/platform.h"

namespace {
constexpr int escapeKey = 27, leftFlapKey = 'Z', rightFlapKey = 'M';
constexpr int hertz = 60;

int frameCount = 3600;
long pumpCalls = 0; // three per pass: KeyHit(27), then KeyDown(90) and KeyDown(77)
bool windowShown = false;
int flapFrames = 0, fatigueMost = 0; // shows the script did move the bird

// A two-second cycle: both wings up together (flap messages, fatigue climbing), a rest, then
// each key alone with a rest after it.
void scriptedKeys(int pass, bool& left, bool& right) {
    int t = (pass - 1) % 120;
    bool both = t < 24;
    left = both || (t >= 60 && t < 80);
    right = both || (t >= 90 && t < 110);
}

void setKey(KeyTable& table, int code, bool wanted) {
    if (wanted && !table.down(code))
        table.press(code);
    else if (!wanted && table.down(code))
        table.release(code);
}

// Real events first, so the window system is served as in the program; the script changes
// the keys at the head of each pass, where KeyHit(27) reads them.
void benchPump(KeyTable& table) {
    pumpWindowEvents(table);
    long call = pumpCalls++;
    if (call % 3 != 0)
        return;
    int pass = static_cast<int>(call / 3) + 1;
    if (pass > frameCount) {
        setKey(table, leftFlapKey, false);
        setKey(table, rightFlapKey, false);
        table.press(escapeKey);
        table.release(escapeKey);
        return;
    }
    // The state that this pass's frame is about to show.
    if (Leftwing < centery)
        ++flapFrames;
    fatigueMost = std::max(fatigueMost, static_cast<int>(fatigue));
    bool left, right;
    scriptedKeys(pass, left, right);
    setKey(table, leftFlapKey, left);
    setKey(table, rightFlapKey, right);
}
} // namespace

std::shared_ptr<TGraphics> realGraphics(int, int, int, int, int) __asm__("__real__Z8Graphicsiiiii");
std::shared_ptr<TGraphics> wrappedGraphics(int, int, int, int,
                                           int) __asm__("__wrap__Z8Graphicsiiiii");

std::shared_ptr<TGraphics> wrappedGraphics(int width, int height, int depth, int rate, int flags) {
    bench::startupMark("platform_ready");
    auto graphics = realGraphics(width, height, depth, rate, flags);
    bench::startupMark("window_open");
    setEventPump(benchPump);
    windowShown = true;
    return graphics;
}

extern "C" {
int __real_clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remain);
void __real_SDL_GL_SwapWindow(SDL_Window* window);

int __wrap_clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remain) {
    int result = __real_clock_nanosleep(clock, flags, request, remain);
    if (flags & TIMER_ABSTIME)
        bench::slept(static_cast<std::int64_t>(request->tv_sec) * 1000000000 + request->tv_nsec);
    return result;
}

// The swap inside Graphics clears the window before any frame; only Flip's count.
void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    __real_SDL_GL_SwapWindow(window);
    if (windowShown)
        bench::presented();
}
}

int main(int argc, char** argv) {
    if (argc > 1)
        frameCount = std::atoi(argv[1]);
    if (frameCount < 2) {
        std::fprintf(stderr, "usage: %s [frames, at least 2]\n", argv[0]);
        return 2;
    }
    bench::startupMark("main");
    bench::expectFrames(frameCount);
    try {
        programStart();
    } catch (const StartupFailure& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[0], failure.what());
        return 1;
    }
    bench::report("zelvani", hertz);
    std::printf("flap_message_frames %d\nfatigue_max %d\n", flapFrames, fatigueMost);
    return 0;
}
