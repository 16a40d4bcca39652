// Drives the real program on a private X server: starts it, finds its window, sends real key
// events, close requests and focus changes, captures its pixels and waits for it to end.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/rgb.h"
#include "tests/support/temp_folder.h"

// A window's pixels, top row first; empty when the window could not be read.
struct Capture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    double time = 0; // seconds on the monotonic clock, taken just before the read

    bool empty() const { return pixels.empty(); }
    Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool white(int x, int y) const { return at(x, y) == Rgb{255, 255, 255}; }
    bool red(int x, int y) const { return at(x, y) == Rgb{255, 0, 0}; }
    bool black(int x, int y) const { return at(x, y) == Rgb{0, 0, 0}; }
    bool allBlack() const;
    bool sameAs(const Capture& o) const { return pixels == o.pixels; }
    bool savePpm(const std::string& path) const; // for looking at a failure afterwards
};

double now(); // seconds on the monotonic clock
void pause(double seconds);

// How a finished run ended.
struct Ending {
    bool ended = false; // false: still running at the deadline, then killed
    bool exited = false;
    int exitCode = -1;
    int signal = 0;
    std::string text() const; // "exit status 0", "killed by signal 2", "still running"
};

struct LaunchOptions {
    bool withDisplay = true;     // false: DISPLAY is removed from the environment
    std::string displayName;     // overrides the private server's name when set
    bool asUnprivileged = false; // run as user nobody when the tests run as root
    // Set in the child after the display, in order; an empty value removes the variable.
    std::vector<std::pair<std::string, std::string>> environment;
};

// The program as a child process, its stdout and stderr kept in files.
class Program {
  public:
    Program(const std::string& binary, const std::string& display,
            const LaunchOptions& options = {});
    ~Program(); // kills the program when it is still running
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    pid_t pid() const { return child; }
    bool running();
    Ending ending();                // how it ended; not ended while it still runs
    Ending waitEnd(double seconds); // kills it with SIGKILL when the time runs out
    void signal(int number);
    void stop();   // SIGSTOP, returns once the program is stopped
    void resume(); // SIGCONT
    std::string errorOutput() const;
    std::string standardOutput() const;

  private:
    pid_t child = -1;
    bool reaped = false;
    int status = 0;
    TempFolder folder{"zelvani-run"}; // the program's stdout and stderr
    std::string outPath, errPath;
    void reap(int waitStatus);
};

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0; // x, y relative to the root window
};

struct SizeHints {
    bool hasMin = false, hasMax = false;
    int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0;
};

// One connection to the private X server, with a small window of its own to take the focus.
class XDriver {
  public:
    explicit XDriver(const std::string& display);
    ~XDriver(); // releases every key still pressed
    XDriver(const XDriver&) = delete;
    XDriver& operator=(const XDriver&) = delete;

    Window findWindow(const std::string& title, double seconds); // 0 when none appears
    bool viewable(Window w);
    std::string wmName(Window w);
    std::string netWmName(Window w);
    Geometry geometry(Window w);
    Geometry screen();
    SizeHints normalHints(Window w);

    // Real key events through XTEST; each call is flushed to the server at once.
    void press(KeySym key);
    void release(KeySym key);
    void tap(KeySym key); // press and release in one flush
    // Queued without a flush, for bursts of many events; flush() sends them.
    void queue(KeySym key, bool press);
    void toggle(KeySym key) { queue(key, !held(key)); }
    void flush();
    void releaseAll();
    bool held(KeySym key) const;
    // By the key's place, whatever the layout: the keycode that types key now, kept for later.
    KeyCode code(KeySym key);
    void pressCode(KeyCode c);
    void releaseCode(KeyCode c);

    void requestClose(Window w); // WM_DELETE_WINDOW, as a window manager's close button sends
    Window ownWindow() const { return own; }
    void focus(Window w);
    Window focused();
    void sync();

    Capture capture(Window w);
    Capture capture(Window w, int x, int y, int width, int height); // one part of it

  private:
    Display* dpy = nullptr;
    Window own = 0;
    std::set<KeyCode> down;
    void fake(KeyCode code, bool press);
};
