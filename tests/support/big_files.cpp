/*
 * Sets a file's length without writing data, and picks one memory figure out of a process's status
 * text.
 */
#include "tests/support/big_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

bool writeSparseFile(const std::string& path, off_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    bool sized = ftruncate(fd, size) == 0;
    close(fd);
    return sized;
}

double statusMegabytes(const std::string& process, const std::string& field) {
    std::ifstream status("/proc/" + process + "/status");
    std::string line;
    // For "VmHWM: 2048 kB" stod skips the blanks and stops at the unit, so the result is 2.
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stod(line.substr(field.size())) / 1024;
    return -1;
}
