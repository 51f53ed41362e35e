#pragma once
#include <cstddef>
#include <functional>
#include <string>

// Every durable step of the storage layer (the save file's writes, syncs, renames and deletes, and
// the same steps of the prefs store's files) asks the running engine's faults first, so a test
// that gives its engine a set of faults can count the steps, stop the process at any one of them,
// or make one fail as a full or broken disk would. A shipped engine has none.
struct StorageFaults {
    enum class Step { Write, Sync, Rename, Delete, Truncate };
    // Gets the step and the file it touches; returns 0 to let it run, or the errno it fails with.
    using Hook = std::function<int(Step, const std::string& path)>;

    Hook beforeStep;                // none: every step runs
    long long failAfterBytes = -1;  // a file write stops there, as on a full disk; negative: never

    // 0 when the step may run, else the errno to fail it with (ENOSPC, EIO, ...).
    static int Before(Step step, const std::string& path);
    // How many of `size` bytes one file write may put down before it fails as a full disk.
    static std::size_t WritableBytes(std::size_t size);
    static const char* Name(Step step);

    static void SetCurrent(const StorageFaults* faults);
};
