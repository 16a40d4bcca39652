/*
 * Launches a binary as a child process and acts on it from outside, through signals and through X
 * requests. Program forks and execs the binary with its output sent to files in a temporary
 * folder; once a wait has collected the child, the reaped flag and the stored status answer later
 * questions about it. XDriver holds one display connection: its key events pass through fake(),
 * which keeps the set of pressed keys in step so that the destructor can release them before the
 * connection closes. Requests sit in Xlib's buffer until a flush, a sync or a request with a
 * reply.
 */
#include "tests/program/x_driver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {
// An X error must not end the test process; a capture of a vanished window just fails.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr uid_t nobody = 65534;
} // namespace

double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

void pause(double seconds) {
    if (seconds <= 0)
        return;
    // Whole seconds and the rest in nanoseconds: 1.5 becomes 1 and 500000000.
    timespec t{static_cast<time_t>(seconds),
               static_cast<long>((seconds - static_cast<time_t>(seconds)) * 1e9)};
    // nanosleep writes the time left back into t, so after a signal the loop sleeps only for the
    // remainder.
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

bool Capture::allBlack() const {
    // A capture without pixels also counts as all black; empty() tells the two apart.
    for (const Rgb& p : pixels)
        if (p != Rgb{})
            return false;
    return true;
}

bool Capture::savePpm(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (const Rgb& p : pixels)
        out.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
    // A failed open leaves the stream failed through all the writes, so one test at the end
    // reports it.
    return static_cast<bool>(out);
}

std::string Ending::text() const {
    if (!ended)
        return "still running";
    if (exited)
        return "exit status " + std::to_string(exitCode);
    return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

Program::Program(const std::string& binary, const std::string& display,
                 const LaunchOptions& options) {
    outPath = folder.path() + "/stdout";
    errPath = folder.path() + "/stderr";
    // Opened before the fork, so that a failure throws here in the caller and not in the child.
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0)
        throw std::runtime_error("cannot create the output files");

    child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    // The child never leaves this branch: it either becomes the binary or ends in _exit.
    if (child == 0) {
        dup2(out, 1);
        dup2(err, 2);
        int null = open("/dev/null", O_RDONLY);
        dup2(null, 0);
        // As from a terminal: Ctrl-C and kill must reach the program with their defaults.
        sigset_t none;
        // Both the signal mask and ignored signals survive an exec, so each has to be reset here.
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int s : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD})
            ::signal(s, SIG_DFL);
        // Only the private server: never a desktop the tests happen to run on.
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        if (options.withDisplay)
            setenv("DISPLAY",
                   options.displayName.empty() ? display.c_str() : options.displayName.c_str(), 1);
        else
            unsetenv("DISPLAY");
        // Applied after DISPLAY is settled, so an entry with that name has the last word.
        for (const auto& [name, value] : options.environment) {
            if (value.empty())
                unsetenv(name.c_str());
            else
                setenv(name.c_str(), value.c_str(), 1);
        }
        // Groups and group id go first, since setuid gives up the right to change them. If a step
        // fails the child ends with 126 and does not run the binary as root.
        if (options.asUnprivileged && geteuid() == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(126);
        }
        execle(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr), environ);
        // Reached only when the exec failed; the test sees exit status 127. _exit skips the exit
        // handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    // The child has its own copies; the parent reads the files by path.
    close(out);
    close(err);
}

Program::~Program() {
    // Once the child has been waited for, its pid may belong to another process, so kill is
    // allowed only before that.
    if (!reaped) {
        kill(child, SIGKILL);
        kill(child, SIGCONT);
        int s;
        waitpid(child, &s, 0);
    }
}

// Only stores the result; the caller has already collected the child with waitpid. From here on
// signal(), stop(), resume() and the destructor send nothing.
void Program::reap(int waitStatus) {
    reaped = true;
    status = waitStatus;
}

bool Program::running() {
    if (reaped)
        return false;
    int s;
    // With WNOHANG waitpid returns 0 while the child runs. An end is reported just once, so its
    // status must be kept at that moment.
    if (waitpid(child, &s, WNOHANG) == child && (WIFEXITED(s) || WIFSIGNALED(s)))
        reap(s);
    return !reaped;
}

Ending Program::ending() {
    Ending e;
    if (running())
        return e;
    e.ended = true;
    e.exited = WIFEXITED(status);
    // Exactly one of the two carries a result: exit status 3 gives exitCode 3 and signal 0, death
    // by SIGTERM gives -1 and 15.
    e.exitCode = e.exited ? WEXITSTATUS(status) : -1;
    e.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return e;
}

Ending Program::waitEnd(double seconds) {
    double deadline = now() + seconds;
    // Polls every 5 ms. running() comes first in the test, so even with 0 seconds a program that
    // has already ended is noticed.
    while (running() && now() < deadline)
        pause(0.005);
    if (!reaped) {
        kill(child, SIGKILL);
        kill(child, SIGCONT);
        int s;
        waitpid(child, &s, 0);
        reap(s);
        // The default Ending reports the missed deadline, although the child is dead by now; a
        // later ending() gives the stored status instead.
        return {};
    }
    return ending();
}

void Program::signal(int number) {
    if (!reaped)
        kill(child, number);
}

void Program::stop() {
    if (reaped)
        return;
    kill(child, SIGSTOP);
    int s;
    // WUNTRACED makes waitpid report a stop as well as an end. Waiting for it matters because kill
    // returns before the stop has surely taken hold. A child that ends first is recorded, as no
    // later wait could collect it.
    while (waitpid(child, &s, WUNTRACED) == child) {
        if (WIFSTOPPED(s))
            return;
        if (WIFEXITED(s) || WIFSIGNALED(s)) {
            reap(s);
            return;
        }
    }
}

void Program::resume() {
    if (!reaped)
        kill(child, SIGCONT);
}

std::string Program::errorOutput() const { return readFile(errPath); }
std::string Program::standardOutput() const { return readFile(outPath); }

XDriver::XDriver(const std::string& display) {
    // The handler holds for the whole process, not just for this connection.
    XSetErrorHandler(ignoreXError);
    dpy = XOpenDisplay(display.c_str());
    if (!dpy)
        throw std::runtime_error("cannot connect to the private X server " + display);
    int event, error, major, minor;
    if (!XTestQueryExtension(dpy, &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTEST");
    // Top-left corner, clear of the program's centred window.
    own = XCreateSimpleWindow(dpy, DefaultRootWindow(dpy), 0, 0, 40, 40, 0, 0, 0);
    XStoreName(dpy, own, "test driver");
    XMapWindow(dpy, own);
    // Returns after the server has handled the requests above, so own exists for calls that
    // follow.
    XSync(dpy, False);
}

XDriver::~XDriver() {
    releaseAll();
    XDestroyWindow(dpy, own);
    XCloseDisplay(dpy);
}

Window XDriver::findWindow(const std::string& title, double seconds) {
    double deadline = now() + seconds;
    // Looks at least once, even with 0 seconds. Only direct children of the root are examined, not
    // windows nested inside them. A match that is not yet viewable is looked up afresh on the next
    // round.
    do {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i)
                if (children[i] != own &&
                    (wmName(children[i]) == title || netWmName(children[i]) == title))
                    found = children[i];
            if (children)
                XFree(children);
        }
        if (found && viewable(found))
            return found;
        pause(0.01);
    } while (now() < deadline);
    return 0;
}

bool XDriver::viewable(Window w) {
    XWindowAttributes a;
    // IsViewable needs the window and all its ancestors mapped. A window that has vanished gives
    // false.
    return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
}

std::string XDriver::wmName(Window w) {
    XTextProperty property;
    std::string name;
    if (XGetWMName(dpy, w, &property) && property.value) {
        // The bytes are taken as they are, whatever encoding the property names.
        name.assign(reinterpret_cast<char*>(property.value), property.nitems);
        XFree(property.value);
    }
    return name;
}

std::string XDriver::netWmName(Window w) {
    Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom property = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string name;
    // The length counts 32-bit units, so at most 4096 bytes of title are read.
    if (XGetWindowProperty(dpy, w, property, 0, 1024, False, utf8, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        if (type == utf8 && format == 8)
            name.assign(reinterpret_cast<char*>(data), items);
        // Freed whether or not the type matched, since Xlib may hand out a buffer in either case.
        XFree(data);
    }
    return name;
}

Geometry XDriver::geometry(Window w) {
    Geometry g;
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a))
        return g;
    Window child;
    // The attributes give a position relative to the parent, so the window's origin is translated
    // to root coordinates.
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &g.x, &g.y, &child);
    g.width = a.width;
    g.height = a.height;
    return g;
}

Geometry XDriver::screen() {
    return {0, 0, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy))};
}

SizeHints XDriver::normalHints(Window w) {
    SizeHints h;
    XSizeHints hints;
    long supplied;
    if (!XGetWMNormalHints(dpy, w, &hints, &supplied))
        return h;
    // The flags tell which sizes the program set; the numbers mean something only when hasMin or
    // hasMax is true.
    h.hasMin = hints.flags & PMinSize;
    h.hasMax = hints.flags & PMaxSize;
    h.minWidth = hints.min_width;
    h.minHeight = hints.min_height;
    h.maxWidth = hints.max_width;
    h.maxHeight = hints.max_height;
    return h;
}

// Finds the key alone: no modifier is pressed for a keysym that needs Shift.
KeyCode XDriver::code(KeySym key) {
    KeyCode c = XKeysymToKeycode(dpy, key);
    if (!c)
        throw std::runtime_error("no keycode for keysym " + std::to_string(key));
    return c;
}

// Only puts the event in the buffer; callers flush. Since down is a set, pressing a held key again
// still needs just one release.
void XDriver::fake(KeyCode c, bool pressKey) {
    XTestFakeKeyEvent(dpy, c, pressKey, CurrentTime);
    if (pressKey)
        down.insert(c);
    else
        down.erase(c);
}

void XDriver::press(KeySym key) {
    fake(code(key), true);
    XFlush(dpy);
}

void XDriver::release(KeySym key) {
    fake(code(key), false);
    XFlush(dpy);
}

void XDriver::pressCode(KeyCode c) {
    fake(c, true);
    XFlush(dpy);
}

void XDriver::releaseCode(KeyCode c) {
    fake(c, false);
    XFlush(dpy);
}

void XDriver::tap(KeySym key) {
    fake(code(key), true);
    fake(code(key), false);
    XFlush(dpy);
}

// The set changes at once, before any flush, so toggle() and held() are right within a burst.
void XDriver::queue(KeySym key, bool pressKey) { fake(code(key), pressKey); }

void XDriver::flush() { XFlush(dpy); }

// A key left down would stay down in the server after the program has gone.
void XDriver::releaseAll() {
    // A copy, because fake() erases from down and would invalidate the loop's iterator.
    std::set<KeyCode> keys = down;
    for (KeyCode c : keys)
        fake(c, false);
    XSync(dpy, False);
}

// Answers from the keys this driver pressed, without asking the server. Unlike code(), it does not
// throw for a keysym without a keycode.
bool XDriver::held(KeySym key) const {
    KeyCode c = XKeysymToKeycode(dpy, key);
    return down.count(c) != 0;
}

void XDriver::requestClose(Window w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the server delivers the message to the client that created the window.
    // What that client does with it is its own choice.
    XSendEvent(dpy, w, False, NoEventMask, &event);
    XSync(dpy, False);
}

void XDriver::focus(Window w) {
    // The server refuses a window that is not viewable; ignoreXError drops that error, so
    // focused() is the way to check.
    XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
    XSync(dpy, False);
}

Window XDriver::focused() {
    Window w;
    int revert;
    XGetInputFocus(dpy, &w, &revert);
    return w;
}

// Waits for the server to process what was sent, not for the program to react to it.
void XDriver::sync() { XSync(dpy, False); }

Capture XDriver::capture(Window w) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a))
        return {};
    return capture(w, 0, 0, a.width, a.height);
}

Capture XDriver::capture(Window w, int left, int top, int width, int height) {
    Capture c;
    c.time = now();
    // Fails when part of the rectangle lies outside the window; the result then has a time but no
    // pixels.
    XImage* image = XGetImage(dpy, w, left, top, width, height, AllPlanes, ZPixmap);
    if (!image)
        return c;
    c.width = width;
    c.height = height;
    c.pixels.resize(static_cast<std::size_t>(width) * height);
    // Turns one colour mask into a shift and a largest value, then scales to 0..255. Mask 0xf800
    // gives shift 11 and mask 31, so a field of 16 becomes 16 * 255 / 31 = 131. With a zero mask
    // the result is 0.
    struct Channel {
        unsigned long mask;
        int shift = 0;
        explicit Channel(unsigned long m) : mask(m) {
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
        }
        std::uint8_t of(unsigned long p) const {
            return static_cast<std::uint8_t>(((p >> shift) & mask) * 255 / (mask ? mask : 1));
        }
    };
    const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned long p = XGetPixel(image, x, y);
            c.pixels[static_cast<std::size_t>(y) * width + x] = {red.of(p), green.of(p),
                                                                 blue.of(p)};
        }
    XDestroyImage(image);
    return c;
}
