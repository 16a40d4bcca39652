// A folder of its own under /tmp for a test's files, removed with everything in it.
#pragma once

#include <string>

class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix = "zelvani-test"); // throws when it cannot
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return folder; }

  private:
    std::string folder;
};
