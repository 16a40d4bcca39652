// What a lost X connection does to the process: one line on stderr and an immediate end.
// Xlib's own handler calls exit(), whose atexit teardown then waits in SDL, forever and at
// full speed, for an event from the dead server.
#include "platform/display_x11.h"

#include <X11/Xlib.h>
#include <errno.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

namespace {
int endOnLostConnection(Display* display) {
    // _exit: nothing may touch the dead connection again, so no atexit teardown.
    std::fprintf(stderr, "%s: lost its display: the connection to X display %s broke\n",
                 program_invocation_short_name, DisplayString(display));
    _exit(1);
}
} // namespace

// XOpenDisplay keeps a handler already set, so one set before SDL connects stays.
void endOnDisplayLoss() {
    // A write to the dead server (libxcb's writev inside a buffer swap) would otherwise end the
    // process by SIGPIPE, silently; ignored, the write fails and Xlib calls the handler.
    signal(SIGPIPE, SIG_IGN);
    XSetIOErrorHandler(endOnLostConnection);
}
