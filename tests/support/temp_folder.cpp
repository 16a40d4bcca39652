/*
 * Creates a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp writes the chosen name over the Xs, so it needs a writable buffer ending in a null.
    name.push_back('\0');
    if (!mkdtemp(name.data()))
        throw std::runtime_error("cannot make a folder under /tmp");
    // Reads back the name mkdtemp filled in.
    folder = name.data();
}

// Files a test made unreadable must still go.
TempFolder::~TempFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    for (auto& entry : fs::recursive_directory_iterator(folder, ignored))
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder, ignored);
}
