// Starts a benchmark program with its launch time in BENCH_LAUNCH_NS, read just before exec,
// so the program can tell how long it took from launch to its first presented frame.
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENTS...]\n", argv[0]);
        return 2;
    }
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::string launch =
        std::to_string(static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec);
    setenv("BENCH_LAUNCH_NS", launch.c_str(), 1);
    execv(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
