/*
 * Guards a data folder against use by two copies at once, through an exclusive lock on a file in
 * it that lasts as long as the returned object.
 */
#include "platform/storage/DataFolderLock.hpp"

#include <fcntl.h>
#include <unistd.h>
#if !defined(__EMSCRIPTEN__)
#include <sys/file.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::string& folder, Result& result, std::string* error) {
#if defined(__EMSCRIPTEN__)
    (void)folder;
    (void)error;
    result = Result::Taken;
    // No lock exists here; -1 tells the destructor there is nothing to close.
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
#else
    const std::string path = (std::filesystem::path(folder) / kFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (error) *error = path + ": " + std::strerror(errno);
        result = Result::Unavailable;
        return nullptr;
    }
    int rc;
    // LOCK_NB makes a held lock fail at once instead of waiting; only an interrupted call is
    // retried.
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved first because close may overwrite errno, which separates InUse from Unavailable.
        const int why = errno;
        ::close(fd);
        if (error) *error = path + ": " + std::strerror(why);
        result = why == EWOULDBLOCK ? Result::InUse : Result::Unavailable;
        return nullptr;
    }
    result = Result::Taken;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
#endif
}

DataFolderLock::~DataFolderLock() {
    // Closing lets the lock go; the file stays, as removing it would race with a copy starting.
    if (fd_ >= 0) ::close(fd_);
}
