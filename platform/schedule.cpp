#include "platform/schedule.h"

namespace {
constexpr std::int64_t nsPerMs = 1000000;
}

void FrameSchedule::start(std::int64_t nowNs, int framesPerSecond) {
    startNs = nowNs;
    hertz = framesPerSecond;
    frame = 0;
}

// Targets are whole milliseconds, frame * 1000 / hertz after the start; a late frame is never
// made up, and a target a second or more ahead means the clock jumped: restart in both cases.
std::optional<std::int64_t> FrameSchedule::wakeTime(std::int64_t nowNs) {
    ++frame;
    std::int64_t elapsedMs = (nowNs - startNs) / nsPerMs;
    std::int64_t targetMs = frame * 1000 / hertz;
    std::int64_t waitMs = targetMs - elapsedMs;
    if (waitMs > 0 && waitMs < 1000)
        return startNs + targetMs * nsPerMs;
    startNs += elapsedMs * nsPerMs;
    frame = 0;
    return std::nullopt;
}
