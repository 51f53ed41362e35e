#pragma once
#include <string>

// The persistent data folder: the save file, the prefs store and the analytics log live here.
class DataFolder {
public:
    // `--data-dir` and tests set it; an empty path goes back to the default.
    static void Set(std::string path);
    // The chosen folder, else $XDG_DATA_HOME/voltlane, else ~/.local/share/voltlane; created on
    // demand (a folder that cannot be made is reported, and the path is still returned).
    static std::string Path();
    static std::string Combine(const std::string& file);
};
