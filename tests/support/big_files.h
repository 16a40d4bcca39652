// Files and memory on the large side, for the tests of hostile images.
#pragma once

#include <sys/types.h>

#include <string>

// A file of that size that takes no disk: all of it a hole. False when it cannot be made.
bool writeSparseFile(const std::string& path, off_t size);

// A memory figure of a process from /proc/PROCESS/status ("self" or a pid; FIELD such as
// "VmHWM:", the peak resident size), in megabytes; -1 when it cannot be read.
double statusMegabytes(const std::string& process, const std::string& field);
