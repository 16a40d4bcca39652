// The window systems the environment names. SDL left to itself probes every driver it knows
// and falls back to an invisible one, and a Wayland probe with no socket makes libwayland
// print on stderr: only what is named, and a Wayland display only when its socket is there.
#include "platform/display_choice.h"

#include <sys/stat.h>

#include <cstdlib>

namespace {
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Where libwayland looks for the compositor: an absolute name as it is, otherwise under
// XDG_RUNTIME_DIR; empty when that is not set.
std::string waylandSocketPath(const std::string& name) {
    if (name[0] == '/')
        return name;
    std::string folder = environment("XDG_RUNTIME_DIR");
    return folder.empty() || folder[0] != '/' ? "" : folder + "/" + name;
}

bool waylandSocketExists(const std::string& name) {
    std::string path = waylandSocketPath(name);
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}
} // namespace

// X first, as SDL orders them: a Wayland desktop also names its X server.
std::string namedVideoDrivers() {
    std::string drivers = environment("DISPLAY").empty() ? "" : "x11";
    std::string wayland = environment("WAYLAND_DISPLAY");
    if (!wayland.empty() && waylandSocketExists(wayland))
        drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

std::string unreachedDisplays() {
    std::string x = environment("DISPLAY"), wayland = environment("WAYLAND_DISPLAY");
    if (x.empty() && wayland.empty())
        return "no display (DISPLAY is not set)";
    if (!x.empty())
        x = "X display " + x;
    if (!wayland.empty()) {
        if (waylandSocketPath(wayland).empty())
            wayland += " (XDG_RUNTIME_DIR is not set)";
        wayland = "Wayland display " + wayland;
    }
    if (x.empty() || wayland.empty())
        return "cannot connect to " + x + wayland;
    return "cannot connect to " + x + " nor to " + wayland;
}
