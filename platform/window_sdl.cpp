// Window, OpenGL context, events and frame pacing over SDL2.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <sys/prctl.h>
#include <time.h>

#include <bitset>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/draw_gl.h"
#include "platform/events.h"
#include "platform/platform.h"
#include "platform/schedule.h"

std::string AppTitle;

namespace {
SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
KeyTable keys;
EventPump eventPump = nullptr; // none until the window opens: nothing to read before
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

// Letters by their place on a US keyboard, whatever layout is active.
int codeFromScancode(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return 'A' + (scancode - SDL_SCANCODE_A);
    if (scancode == SDL_SCANCODE_ESCAPE)
        return 27;
    return -1;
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

// The X keycode in the place of a key on a US keyboard: evdev code + 8, as X servers on
// Linux number them; 0 when none.
int xKeycode(int code) {
    static const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    static const int firstEvdev[] = {16, 30, 44};
    if (code == 27)
        return 1 + 8;
    for (int r = 0; r < 3; ++r)
        for (int i = 0; rows[r][i]; ++i)
            if (rows[r][i] == code)
                return firstEvdev[r] + i + 8;
    return 0;
}

// SDL forgets the keys at a focus loss and does not tell which are still down when the
// focus comes back: ask the X server, so a key let go while away is free again.
void endHoldsLetGoWhileAway(KeyTable& table) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return;
    char keys[32];
    XQueryKeymap(info.info.x11.display, keys);
    for (int code = 0; code < KeyTable::codes; ++code) {
        int k = xKeycode(code);
        if (k && !(keys[k / 8] & (1 << (k % 8))))
            table.release(code);
    }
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

void setEventPump(EventPump pump) { eventPump = pump; }

// SDL releases the keys still held just before it reports a focus loss, then forgets them;
// once the focus is back, auto-repeat reports each as a press that looks fresh. Releases
// that come right before the loss therefore go to the table as keys held through it, and
// the focus gain frees those let go meanwhile.
void pumpWindowEvents(KeyTable& table) {
    SDL_PumpEvents();
    SDL_Event events[64];
    std::vector<int> releasedBeforeLoss;
    std::bitset<KeyTable::codes> pressedNow; // a key pressed and let go within one call was let go
    int count;
    while ((count = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0) {
        for (int i = 0; i < count; ++i) {
            const SDL_Event& event = events[i];
            if (event.type == SDL_KEYUP) {
                int code = codeFromScancode(event.key.keysym.scancode);
                table.release(code);
                if (code >= 0 && !pressedNow[code])
                    releasedBeforeLoss.push_back(code);
                continue;
            }
            if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                int code = codeFromScancode(event.key.keysym.scancode);
                table.press(code);
                if (code >= 0)
                    pressedNow[code] = true;
            } else if (event.type == SDL_WINDOWEVENT) {
                if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    table.focusChanged();
                    endHoldsLetGoWhileAway(table);
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    for (int code : releasedBeforeLoss)
                        table.heldThroughFocus(code);
                    table.focusChanged();
                }
            }
            releasedBeforeLoss.clear();
            // SDL_QUIT and the close button raise a terminate request nothing reads.
        }
    }
}

void initPlatform() {
    // Ctrl-C and SIGTERM must still end the process; SDL would turn them into SDL_QUIT.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // SDL probes every driver it knows, and a failing Wayland probe prints on stderr: try
    // only what the environment names.
    if (!std::getenv("SDL_VIDEODRIVER")) {
        if (!hasEnvironment("DISPLAY") && !hasEnvironment("WAYLAND_DISPLAY"))
            throw StartupFailure("cannot open its window: no display (DISPLAY is not set)");
        if (!hasEnvironment("WAYLAND_DISPLAY"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        throw StartupFailure(std::string("cannot open its window: ") + SDL_GetError());
    std::atexit(closeWindow);
    // SDL falls back to an invisible driver when there is no display; nobody could press
    // Escape there.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!isDesktopDriver(driver))
        throw StartupFailure(std::string("cannot open its window: no display (video driver \"") +
                             (driver ? driver : "none") + "\")");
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

    keys.clear();
    eventPump = pumpWindowEvents;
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

int KeyHit(int key) {
    if (eventPump)
        eventPump(keys);
    return keys.hit(key);
}

int KeyDown(int key) {
    if (eventPump)
        eventPump(keys);
    return keys.down(key);
}
