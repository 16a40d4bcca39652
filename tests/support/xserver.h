// X servers for tests that need a display.
#pragma once

#include <string>
#include <sys/types.h>

// A private Xvfb on a free display number, stopped when the object goes.
class Xvfb {
  public:
    Xvfb(); // throws std::runtime_error when Xvfb cannot start
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    const std::string& display() const { return name; } // ":N"
    // Sends the server a signal, as a crash, a kill or a stall would; the server is reaped
    // when the object goes.
    void signal(int number);

  private:
    pid_t pid = -1;
    std::string name;
};

// Leaves DISPLAY as it is when set; otherwise starts a private Xvfb for the rest of the
// process and points DISPLAY at it.
void ensureDisplay();
