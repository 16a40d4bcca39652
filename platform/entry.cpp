// The process entry: the application's directory becomes the current directory, the title
// gets its default, and the program runs.
#include <errno.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace {
// The running executable's path, read from the kernel: argv[0] can name anything.
std::string executablePath() {
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}
} // namespace

int main() {
    std::string exe = executablePath();
    std::size_t slash = exe.find_last_of('/');
    if (slash != std::string::npos && chdir(exe.substr(0, slash + 1).c_str()) != 0)
        std::perror("cannot enter the application's directory");
    std::string name = slash != std::string::npos ? exe.substr(slash + 1) : "program";
    AppTitle = name;
    // The platform's own messages (a lost display) carry the same name.
    program_invocation_short_name = name.data();
    try {
        programStart();
    } catch (const StartupFailure& failure) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), failure.what());
        return 1;
    }
    return 0;
}
