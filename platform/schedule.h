// The frame schedule behind Flip(-1): plain logic over a monotonic clock read in
// nanoseconds, so tests can drive it with a fake clock.
#pragma once

#include <cstdint>
#include <optional>

class FrameSchedule {
  public:
    // Called by Graphics when the window opens.
    void start(std::int64_t nowNs, int hertz);
    // Called by Flip(-1) once per frame: the time to sleep until, or none when the frame
    // must be presented at once (the schedule then restarts from now).
    std::optional<std::int64_t> wakeTime(std::int64_t nowNs);

  private:
    std::int64_t startNs = 0;
    std::int64_t frame = 0; // calls since the schedule (re)started
    int hertz = 60;
};
