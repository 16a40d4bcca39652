/*
 * Takes clock readings while the loop runs and keeps them in memory, and turns them into printed
 * figures only at the end. A sleep leaves its target and wake-up time in two pending values; the
 * next present moves them into a new frame entry and sets them back to -1. A sleep must therefore
 * be recorded before the present it belongs to. The report works out intervals, lateness and drift
 * from the stored entries. This state is file-wide and unlocked, so the calls belong on the thread
 * that runs the loop, whose CPU clock is read here too.
 */
#include "bench/frame_record.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {
struct Frame {
    std::int64_t presentNs;
    std::int64_t processCpuNs; // every thread, the driver's too
    std::int64_t mainCpuNs;    // the thread that runs the loop
    std::int64_t targetNs;     // -1 when the frame did not sleep
    // Also -1 when the frame did not sleep, so it means something only where targetNs is not
    // negative.
    std::int64_t wokeNs;
};

std::vector<Frame> frames;
std::int64_t pendingTargetNs = -1, pendingWokeNs = -1;
// Holds the name pointers as given: each name must live until the report, as a string literal
// does.
std::vector<std::pair<const char*, std::int64_t>> marks;

// Gives -1 when the variable is unset or empty. The value has to be a CLOCK_MONOTONIC time, since
// readings of that clock are compared with it.
std::int64_t launchNs() {
    const char* launch = std::getenv("BENCH_LAUNCH_NS");
    return launch && *launch ? std::strtoll(launch, nullptr, 10) : -1;
}

std::int64_t clockNs(clockid_t clock) {
    timespec now;
    clock_gettime(clock, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double ms(std::int64_t ns) { return ns / 1e6; }

// Nearest rank: the smallest value with at least that share of the values at or below it.
double percentile(std::vector<std::int64_t> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Adding just under one before the cut rounds up: half of 5 values gives 3.499999, rank 3,
    // while half of 4 gives 2.999999 and stays at rank 2.
    auto rank = static_cast<std::size_t>(share * values.size() + 0.999999);
    rank = std::clamp<std::size_t>(rank, 1, values.size());
    return ms(values[rank - 1]);
}

// Each run between restarts is a schedule of its own: the k-th target after its start lies
// k * 1000 / hertz whole milliseconds later. Reports how far the last target lies from the
// first run's schedule carried on, and how far any target strays from its own run's.
struct Drift {
    int restarts = 0;
    std::string restartFrames; // the first few, counted from 1
    double driftMs = 0, offScheduleMs = 0;
};

Drift drift(int hertz) {
    // The division cuts to whole milliseconds before scaling: at 60 Hz slots 1, 2 and 3 lie at 16,
    // 33 and 50 ms. Working from k each time keeps the cuts from adding up.
    auto slotNs = [hertz](std::int64_t k) { return k * 1000 / hertz * 1000000; };
    Drift result;
    bool haveFirst = false, haveRun = false;
    std::int64_t firstStart = 0, firstOffset = 0, runStart = 0, k = 0, worst = 0;
    std::int64_t lastIndex = -1, lastTarget = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ++k;
        if (frames[i].targetNs < 0) {
            if (++result.restarts <= 8)
                result.restartFrames +=
                    (result.restartFrames.empty() ? "" : ",") + std::to_string(i + 1);
            // The restarting frame is slot 0 of the new run, so the next frame becomes slot 1.
            k = 0;
            haveRun = false;
            continue;
        }
        // The start this target implies; it stays the same through a run that keeps to its
        // schedule.
        std::int64_t start = frames[i].targetNs - slotNs(k);
        if (!haveRun) {
            runStart = start;
            haveRun = true;
        }
        worst = std::max(worst, start > runStart ? start - runStart : runStart - start);
        if (!haveFirst) {
            firstStart = start;
            // Frames before the first run's slot 1. If frame 1 restarts and frame 2 sleeps, this
            // is 2 - 1 = 1, and frame 61 would hold slot 60, 1000 ms after the first start.
            firstOffset = static_cast<std::int64_t>(i) + 1 - k;
            haveFirst = true;
        }
        lastIndex = static_cast<std::int64_t>(i) + 1;
        lastTarget = frames[i].targetNs;
    }
    if (haveFirst)
        result.driftMs = ms(lastTarget - (firstStart + slotNs(lastIndex - firstOffset)));
    result.offScheduleMs = ms(worst);
    return result;
}
} // namespace

std::int64_t bench::monotonicNs() { return clockNs(CLOCK_MONOTONIC); }

void bench::expectFrames(int count) { frames.reserve(static_cast<std::size_t>(count) + 16); }

void bench::startupMark(const char* name) { marks.emplace_back(name, monotonicNs()); }

void bench::slept(std::int64_t targetNs) {
    pendingWokeNs = monotonicNs();
    pendingTargetNs = targetNs;
}

void bench::presented() {
    std::int64_t now = monotonicNs();
    frames.push_back({now, clockNs(CLOCK_PROCESS_CPUTIME_ID), clockNs(CLOCK_THREAD_CPUTIME_ID),
                      pendingTargetNs, pendingWokeNs});
    pendingTargetNs = pendingWokeNs = -1;
}

void bench::report(const char* program, int hertz) {
    std::vector<std::int64_t> intervals, lateness;
    for (std::size_t i = 1; i < frames.size(); ++i)
        intervals.push_back(frames[i].presentNs - frames[i - 1].presentNs);
    for (const Frame& frame : frames)
        if (frame.targetNs >= 0)
            lateness.push_back(frame.wokeNs - frame.targetNs);

    // The first frame carries the driver's shader compiles: steady state starts after it.
    double cpuPerFrame = 0, mainCpuPerFrame = 0;
    // The difference between first and last readings covers one frame fewer than were recorded;
    // with fewer than two frames both figures stay 0.
    if (frames.size() > 1) {
        auto n = static_cast<double>(frames.size() - 1);
        cpuPerFrame = ms(frames.back().processCpuNs - frames.front().processCpuNs) / n;
        mainCpuPerFrame = ms(frames.back().mainCpuNs - frames.front().mainCpuNs) / n;
    }

    std::int64_t launch = launchNs();
    double firstFrameMs = -1;
    if (launch >= 0 && !frames.empty())
        firstFrameMs = ms(frames.front().presentNs - launch);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Drift schedule = drift(hertz);

    std::printf("program %s\n", program);
    std::printf("frames %zu\n", frames.size());
    std::printf("cpu_per_frame_ms %.4f\n", cpuPerFrame);
    std::printf("main_thread_cpu_per_frame_ms %.4f\n", mainCpuPerFrame);
    std::printf("interval_median_ms %.4f\n", percentile(intervals, 0.5));
    std::printf("interval_p99_ms %.4f\n", percentile(intervals, 0.99));
    std::printf("wake_late_median_ms %.4f\n", percentile(lateness, 0.5));
    std::printf("wake_late_p99_ms %.4f\n", percentile(lateness, 0.99));
    std::printf("wake_late_max_ms %.4f\n", percentile(lateness, 1.0));
    std::printf("restarts %d\n", schedule.restarts);
    std::printf("restart_frames %s\n",
                schedule.restartFrames.empty() ? "none" : schedule.restartFrames.c_str());
    std::printf("drift_ms %.4f\n", schedule.driftMs);
    std::printf("off_schedule_ms %.4f\n", schedule.offScheduleMs);
    for (const auto& [name, ns] : marks)
        std::printf("startup_%s_ms %.4f\n", name, launch >= 0 ? ms(ns - launch) : -1.0);
    std::printf("first_frame_ms %.4f\n", firstFrameMs);
    std::printf("peak_rss_kib %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
}
