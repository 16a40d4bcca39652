// The program's own start-up and frame loop on the real SDL2 and OpenGL layer, run for a fixed
// number of frames with scripted keys, then ended by Escape.
//
// The platform carries nothing for it: the link wraps four C calls that the program's objects
// make (see bench/CMakeLists.txt). SDL_Init and the loop's first read of events mark the
// start-up; the absolute sleep of Flip gives each target and the wake-up; the buffer swap
// times each present. At the first read of events after each present the script's keys go
// into SDL's queue as X key events, which the platform reads as it reads the X server's own.
#include <SDL.h>
#include <SDL_syswm.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "bench/frame_record.h"
#include "bird/state.h"
#include "platform/keys_x11.h"
#include "platform/platform.h"

namespace {
constexpr int hertz = 60;

int frameCount = 3600;
bool loopRunning = false; // from the loop's first read of events on
int framesShown = 0;      // by Flip
bool keysDue = false;     // a frame was shown and the keys of its pass are not yet given
std::array<unsigned, 256> keycodeOf{}; // the X server's keycode of each of the platform's codes
std::array<bool, 256> scriptDown{};
int flapFrames = 0, fatigueMost = 0; // shows the script did move the bird

// A two-second cycle: both wings up together (flap messages, fatigue climbing), a rest, then
// each key alone with a rest after it.
void scriptedKeys(int pass, bool& left, bool& right) {
    int t = (pass - 1) % 120;
    bool both = t < 24;
    left = both || (t >= 60 && t < 80);
    right = both || (t >= 90 && t < 110);
}

// The platform takes keys by their place on the keyboard, whatever the layout: so does this.
void findKeycodes() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    KeycodeCodes codes;
    if (SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info) && info.subsystem == SDL_SYSWM_X11 &&
        readKeyPlaces(info.info.x11.display, codes)) {
        for (unsigned k = 0; k < codes.size(); ++k)
            if (codes[k] >= 0 && !keycodeOf[codes[k]])
                keycodeOf[codes[k]] = k;
    }
    if (!keycodeOf[keyEscape] || !keycodeOf[keyZ] || !keycodeOf[keyM]) {
        std::fprintf(stderr, "bench: keys are scripted only on X11, with Z, M and Esc keys\n");
        std::exit(1);
    }
}

// SDL keeps its own copy of the message until the platform reads the event.
void pushKey(int code, bool down) {
    SDL_SysWMmsg message{};
    SDL_VERSION(&message.version);
    message.subsystem = SDL_SYSWM_X11;
    XKeyEvent& key = message.msg.x11.event.xkey;
    key.type = down ? KeyPress : KeyRelease;
    key.keycode = keycodeOf[code];
    SDL_Event event{};
    event.type = SDL_SYSWMEVENT;
    event.syswm.msg = &message;
    SDL_PushEvent(&event);
}

void setKey(int code, bool wanted) {
    if (scriptDown[code] != wanted)
        pushKey(code, wanted);
    scriptDown[code] = wanted;
}

// Frame n has just been shown and getInput is about to read the keys: the state it showed,
// then the keys of pass n; after the last frame, Escape for the next KeyHit(27).
void afterFrame(int n) {
    if (n == 1)
        findKeycodes(); // not before: the launch figures stay the program's own
    if (n == frameCount) {
        pushKey(keyEscape, true);
        pushKey(keyEscape, false);
    }
    if (Leftwing < centery)
        ++flapFrames;
    fatigueMost = std::max(fatigueMost, static_cast<int>(fatigue));
    bool left, right;
    scriptedKeys(n, left, right);
    setKey(keyZ, left);
    setKey(keyM, right);
}
} // namespace

extern "C" {
int __real_SDL_Init(Uint32 flags);
void __real_SDL_PumpEvents();
int __real_clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remain);
void __real_SDL_GL_SwapWindow(SDL_Window* window);

int __wrap_SDL_Init(Uint32 flags) {
    int result = __real_SDL_Init(flags);
    bench::startupMark("platform_ready");
    return result;
}

// The window system's events first, as the program would see them, then the script's.
void __wrap_SDL_PumpEvents() {
    __real_SDL_PumpEvents();
    if (!loopRunning) {
        loopRunning = true;
        bench::startupMark("window_open");
    }
    if (keysDue)
        afterFrame(framesShown);
    keysDue = false;
}

int __wrap_clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remain) {
    int result = __real_clock_nanosleep(clock, flags, request, remain);
    if (flags & TIMER_ABSTIME)
        bench::slept(static_cast<std::int64_t>(request->tv_sec) * 1000000000 + request->tv_nsec);
    return result;
}

// Graphics presents its cleared window before the loop reads any event: only Flip's count.
void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    __real_SDL_GL_SwapWindow(window);
    if (!loopRunning)
        return;
    bench::presented();
    ++framesShown;
    keysDue = true;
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
