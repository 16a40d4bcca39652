#!/usr/bin/env bash
# Benchmarks the program's own frame loop (bench/harness.cpp: scripted Z and M, then Escape)
# against a minimal program that opens the same window and does the same GL work per frame
# (bench/minimal.cpp). Runs each several times, alternating, on one display, and prints the
# medians side by side with their ratio. Not a test: it always exits 0 once both ran.
#
# BENCH_RUNS (3) runs of each, BENCH_FRAMES (3600) frames a run; launch times come from
# BENCH_LAUNCHES (9) further short runs of each, as they vary more. BUILD_DIR (build-bench).
# Without DISPLAY a private Xvfb is started. LP_NUM_THREADS, when set, reaches both.
#
# --valgrind [FRAMES] instead runs the program's loop for FRAMES (300) frames under memcheck,
# with bench/valgrind.supp for the system libraries' own findings; exits 1 on any error.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${BENCH_RUNS:-3}
frames=${BENCH_FRAMES:-3600}
launches=${BENCH_LAUNCHES:-9}
build=${BUILD_DIR:-build-bench}
valgrind_frames=
if [[ ${1:-} == --valgrind ]]; then
    valgrind_frames=${2:-300}
fi

bash scripts/setup.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZELVANI_SANITIZE=OFF \
    -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target zelvani_bench minimal_frame bench_launch >/dev/null

xvfb_pid=
out=$(mktemp -d)
cleanup() {
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$out"
    true
}
trap cleanup EXIT
source scripts/display.sh

if [[ -n $valgrind_frames ]]; then
    status=0
    valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect \
        --errors-for-leak-kinds=definite,indirect --suppressions=bench/valgrind.supp \
        --keep-debuginfo=yes --num-callers=40 --error-exitcode=1 \
        --log-file="$build/valgrind.log" \
        "$build/bench/zelvani_bench" "$valgrind_frames" >"$out/valgrind" || status=$?
    grep -E "^frames |^flap_message_frames " "$out/valgrind" || true
    # The first process is the program; a forked helper of SDL's D-Bus probe may follow.
    grep -E "ERROR SUMMARY|definitely lost|indirectly lost|Invalid|uninitialised" \
        "$build/valgrind.log" || true
    echo "full log: $build/valgrind.log; exit status $status"
    exit "$status"
fi

# A frame is about 17 ms: allow three times the run's length before giving up on it.
limit=$((frames * 17 * 3 / 1000 + 30))
echo "display $DISPLAY, $runs runs of $frames frames each, LP_NUM_THREADS=${LP_NUM_THREADS:-default}"
for ((run = 1; run <= runs; ++run)); do
    for program in minimal_frame zelvani_bench; do
        if ! timeout "$limit" "$build/bench/bench_launch" "$build/bench/$program" "$frames" \
            >"$out/$program.$run"; then
            echo "$program did not finish run $run" >&2
            exit 1
        fi
        echo "run $run: $program done" >&2
    done
done
for ((run = 1; run <= launches; ++run)); do
    for program in minimal_frame zelvani_bench; do
        timeout 60 "$build/bench/bench_launch" "$build/bench/$program" 20 >"$out/launch-$program.$run"
    done
done
echo "$launches short runs of each for the launch time done" >&2

# The median of one figure over the runs of one program (files $out/PREFIX.*).
median() {
    grep -h "^$2 " "$out/$1".* | cut -d' ' -f2 | sort -g |
        awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

figures=(cpu_per_frame_ms main_thread_cpu_per_frame_ms interval_median_ms interval_p99_ms
    wake_late_median_ms wake_late_p99_ms wake_late_max_ms restarts drift_ms off_schedule_ms
    peak_rss_kib startup_main_ms startup_platform_ready_ms startup_window_open_ms first_frame_ms)
declare -A mine theirs
echo
printf '%-30s %12s %12s %8s\n' "median of $runs runs" minimal zelvani ratio
for figure in "${figures[@]}"; do
    prefix=
    if [[ $figure == startup_* || $figure == first_frame_ms ]]; then
        prefix=launch-
        [[ $figure == startup_main_ms ]] && echo "median of $launches short runs:"
    fi
    theirs[$figure]=$(median "${prefix}minimal_frame" "$figure")
    mine[$figure]=$(median "${prefix}zelvani_bench" "$figure")
    printf '%-30s %12s %12s %8s\n' "$figure" "${theirs[$figure]}" "${mine[$figure]}" \
        "$(awk -v a="${mine[$figure]}" -v b="${theirs[$figure]}" \
            'BEGIN { if (b != 0) printf "%.3f", a / b; else print "-" }')"
done
echo
# Figures of each long run, to judge the spread behind the medians.
echo
for figure in cpu_per_frame_ms wake_late_p99_ms restart_frames drift_ms; do
    for program in minimal_frame zelvani_bench; do
        printf '%-18s %-14s %s\n' "$figure" "${program%%_*}" \
            "$(grep -h "^$figure " "$out/$program".* | cut -d' ' -f2 | paste -sd' ')"
    done
done
echo "bird (zelvani, each run): frames with flap messages $(grep -h '^flap_message_frames ' \
    "$out"/zelvani_bench.* | cut -d' ' -f2 | paste -sd' '), highest fatigue $(grep -h \
    '^fatigue_max ' "$out"/zelvani_bench.* | cut -d' ' -f2 | paste -sd' ')"

# Targets: ratios against the minimal program, absolute lateness, schedule kept.
verdict() { awk "BEGIN { exit !($1) }" && echo "met" || echo "MISSED"; }
ratio() { awk -v a="${mine[$1]}" -v b="${theirs[$1]}" 'BEGIN { print (b != 0 ? a / b : 0) }'; }
echo
echo "targets:"
echo "  cpu per frame <= 1.10 x minimal:        $(verdict "$(ratio cpu_per_frame_ms) <= 1.10")"
echo "  wake-up lateness p99 <= 0.5 ms:          $(verdict "${mine[wake_late_p99_ms]} <= 0.5")"
echo "  no target off its schedule:              $(verdict "${mine[off_schedule_ms]} == 0")"
echo "  no drift without a restart:              $(verdict "${mine[restarts]} > 0 || ${mine[drift_ms]} == 0")"
echo "  launch to first frame <= 1.2 x minimal:  $(verdict "$(ratio first_frame_ms) <= 1.2")"
echo "  peak memory <= 1.10 x minimal:           $(verdict "$(ratio peak_rss_kib) <= 1.10")"
