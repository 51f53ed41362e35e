#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// File access for the game's data. Failures are reported as error lines and give a safe result;
// nothing here throws. Every write, sync, rename and delete passes through StorageFaults, and
// nothing is changed on disk while SaveSwitch is off.
class Files {
public:
    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadAllText(const std::string& path);
    // Atomic: the text goes to "<path>.tmp" in the same folder, is synced, then renamed over the
    // file, so a crash or a full disk leaves either the old or the new content, never a mix. On
    // failure errno says why (EROFS while saving is off).
    static bool WriteAllText(const std::string& path, std::string_view text);
    // False (without an error line) when there was no file to delete.
    static bool Delete(const std::string& path);
    static bool Move(const std::string& from, const std::string& to);
    // Replaces `to` atomically, like WriteAllText.
    static bool Copy(const std::string& from, const std::string& to);
    // `base` if nothing has that name, else the first free of "base-2", "base-3", ...
    static std::string UnusedName(const std::string& base);
};
