#pragma once
#include <functional>
#include <string>

// Every durable step of the storage layer (the save file's writes, syncs, renames and deletes, and
// the same steps of the prefs store's files) passes through here first, so a test can count them,
// stop the process at any one of them, or make one fail as a full or broken disk would.
class StorageFaults {
public:
    enum class Step { Write, Sync, Rename, Delete, Truncate };
    // Gets the step and the file it touches; returns 0 to let it run, or the errno it fails with.
    using Hook = std::function<int(Step, const std::string& path)>;

    // 0 when the step may run, else the errno to fail it with (ENOSPC, EIO, ...).
    static int Before(Step step, const std::string& path);
    static void SetHookForTesting(Hook hook);
    static const char* Name(Step step);
};
