// What both benchmark programs record of their frames, and the report they print: one
// "key value" line per figure, for scripts/bench.sh to gather.
#pragma once

#include <cstdint>

namespace bench {

std::int64_t monotonicNs();

// Called before the loop starts: room for every frame, so recording allocates nothing.
void expectFrames(int frames);
// Marks a moment of the start-up, reported as milliseconds since launch.
void startupMark(const char* name);
// Called right after a frame's sleep to its target returns (absolute CLOCK_MONOTONIC time).
void slept(std::int64_t targetNs);
// Called right after each frame's buffer swap. A frame with no sleep before it restarted
// the schedule.
void presented();
// Prints the figures on stdout. hertz is the schedule's rate.
void report(const char* program, int hertz);

} // namespace bench
