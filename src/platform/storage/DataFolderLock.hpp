#pragma once
#include <memory>
#include <string>

// An advisory lock on the data folder, held for the whole run: two copies of the game writing
// the same save and store would each overwrite the other's progress. Where the platform has no
// file locks (the browser), taking it always succeeds.
class DataFolderLock {
public:
    enum class Result { Taken, InUse, Unavailable };
    static constexpr const char* kFileName = "voltlane.lock";

    // `result` says whether another copy holds the folder (InUse) or the lock could not be taken
    // at all (Unavailable: the lock file cannot be opened or locked); the game runs on neither.
    static std::unique_ptr<DataFolderLock> Take(const std::string& folder, Result& result,
                                                std::string* error = nullptr);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};
