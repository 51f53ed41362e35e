/*
 * Resolves the folder for persistent files and creates it when asked for. Set only stores the
 * choice; Path applies it or the default on each call, and Combine goes through Path.
 */
#include "platform/storage/DataFolder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/services/Debug.hpp"

namespace {
std::string& Chosen() {
    static std::string path;
    return path;
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the user database comes next, then the current directory.
    if (home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::string DefaultFolder() {
    // The XDG rule: a relative value is invalid and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/voltlane";
    return HomeFolder() + "/.local/share/voltlane";
}
}  // namespace

void DataFolder::Set(std::string path) { Chosen() = std::move(path); }

std::string DataFolder::Path() {
    std::string path = Chosen().empty() ? DefaultFolder() : Chosen();
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        // Creates missing parents too.
        std::filesystem::create_directories(path, ec);
        // Reported once per folder: the path is asked for on every save.
        static std::string lastReported;
        // Only the last failing path is remembered, so returning to an earlier one reports it
        // again.
        if (ec && lastReported != path) {
            lastReported = path;
            Debug::LogError("DataFolder: could not create " + path + ": " + ec.message());
        }
    }
    return path;
}

// An absolute file name would replace the folder in this join.
std::string DataFolder::Combine(const std::string& file) { return (std::filesystem::path(Path()) / file).string(); }
