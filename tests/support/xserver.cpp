#include "tests/support/xserver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

// Xvfb picks a free display itself and writes its number to the descriptor we give it.
Xvfb::Xvfb() {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        // It reports every display number it finds taken on its way to a free one.
        int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        throw std::runtime_error("Xvfb did not start (is the xvfb package installed?)");
    }
    name = ":" + number;
}

void Xvfb::signal(int number) {
    if (pid > 0)
        kill(pid, number);
}

Xvfb::~Xvfb() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        kill(pid, SIGCONT); // a stopped server would not act on the SIGTERM
        waitpid(pid, nullptr, 0);
    }
}

void ensureDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return;
    static std::unique_ptr<Xvfb> server = std::make_unique<Xvfb>();
    setenv("DISPLAY", server->display().c_str(), 1);
}
