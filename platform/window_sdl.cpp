// Window, OpenGL context and frame pacing over SDL2.
#include <SDL.h>
#include <sys/prctl.h>
#include <time.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/display_choice.h"
#include "platform/display_x11.h"
#include "platform/draw_gl.h"
#include "platform/events.h"
#include "platform/platform.h"
#include "platform/schedule.h"

std::string AppTitle;

namespace {
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
FrameSchedule schedule;
bool paced = false;

std::int64_t monotonicNs() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void sleepUntilNs(std::int64_t wakeNs) {
    timespec until{static_cast<time_t>(wakeNs / 1000000000),
                   static_cast<long>(wakeNs % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

bool isDesktopDriver(const char* driver) {
    for (const char* name : {"x11", "wayland", "windows", "cocoa"})
        if (driver && std::strcmp(driver, name) == 0)
            return true;
    return false;
}

bool hasEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

void closeWindow() {
    if (context)
        SDL_GL_DeleteContext(context);
    if (window)
        SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
    SDL_Quit();
}
} // namespace

void initPlatform() {
    // Ctrl-C and SIGTERM must still end the process; SDL would turn them into SDL_QUIT.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    const bool forced = hasEnvironment("SDL_VIDEODRIVER");
    if (!forced) {
        std::string drivers = namedVideoDrivers();
        if (drivers.empty())
            throw StartupFailure("cannot open its window: " + unreachedDisplays());
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        // Before SDL connects, so that a loss during its start-up ends the same way.
        if (drivers.compare(0, 3, "x11") == 0)
            endOnDisplayLoss();
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw StartupFailure("cannot open its window: " +
                             (forced ? std::string(SDL_GetError()) : unreachedDisplays()));
    std::atexit(closeWindow);
    // SDL falls back to an invisible driver when there is no display; nobody could press
    // Escape there.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!isDesktopDriver(driver))
        throw StartupFailure(std::string("cannot open its window: no display (video driver \"") +
                             (driver ? driver : "none") + "\")");
    // SDL 2.26 sets no handler of its own, but one it set would exit through closeWindow.
    if (std::strcmp(driver, "x11") == 0)
        endOnDisplayLoss();
}

// Only windowed mode (depth 0) is provided; the program asks for nothing else.
std::shared_ptr<TGraphics> Graphics(int width, int height, int /*depth*/, int hertz,
                                    int /*flags*/) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow(AppTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!window)
        throw StartupFailure(std::string("cannot open its window: ") + SDL_GetError());
    context = SDL_GL_CreateContext(window);
    if (!context)
        throw StartupFailure(std::string("cannot open its window: ") + SDL_GetError());
    SDL_GL_SetSwapInterval(0); // unsupported under Xvfb, where swaps are unthrottled anyway
    SDL_StopTextInput();

    resetDrawing(width, height);
    loadFont();
    Cls();
    SDL_GL_SwapWindow(window);
    Cls();

    startKeyTracking(window);
    paced = hertz > 0;
    if (paced) {
        // Without this the kernel may wake the pacing sleep up to 50 us late, to batch timers.
        prctl(PR_SET_TIMERSLACK, 1UL);
        schedule.start(monotonicNs(), hertz);
    }
    return std::make_shared<TGraphics>();
}

void Flip(int sync) {
    if (sync == -1 && paced) {
        if (auto wake = schedule.wakeTime(monotonicNs()))
            sleepUntilNs(*wake);
    }
    SDL_GL_SwapWindow(window);
}
