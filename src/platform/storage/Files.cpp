/*
 * Reads, writes, moves and deletes whole files, turning failures into error lines and return
 * values. A changing operation asks SaveSwitch first, then runs its system calls through Durable,
 * so an injected fault takes the same path as a real one. New content goes to a temporary file, is
 * synced, renamed into place, and then the folder is synced; that order keeps the old content
 * until the new is on disk. The cause of a failure travels in errno, so it is saved before later
 * calls can overwrite it. Successful changes end in StorageSync::NotifyWritten.
 */
#include "platform/storage/Files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/Debug.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/storage/StorageFaults.hpp"
#include "platform/storage/StorageSync.hpp"

namespace fs = std::filesystem;

namespace {
using Step = StorageFaults::Step;

// Runs one durable step unless the fault hook fails it first; a failed step leaves errno set.
template <class Call>
bool Durable(Step step, const std::string& path, Call call) {
    if (int error = StorageFaults::Before(step, path)) {
        errno = error;
        return false;
    }
    return call();
}

// Writes all of `text`, looping because write may take fewer bytes than asked. A limit below the
// text's size simulates a full disk: with 10 bytes and a limit of 4, 4 bytes really reach the
// file, then it fails with ENOSPC.
bool WriteFully(int fd, const std::string& path, std::string_view text) {
    const size_t limit = StorageFaults::WritableBytes(text.size());
    const bool simulateFailure = limit < text.size();
    size_t done = 0;
    while (done < limit) {
        ssize_t n = -1;
        if (!Durable(Step::Write, path, [&] { return (n = ::write(fd, text.data() + done, limit - done)) >= 0; })) {
            // `n` is still -1 when the hook failed the step, so an injected EINTR is retried like
            // a real one.
            if (n < 0 && errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (simulateFailure) errno = ENOSPC;
    return !simulateFailure;
}

// The rename itself is only durable once the folder's entry is on disk.
void SyncFolder(const fs::path& folder) {
    // A bare file name has no parent path; its folder is the working directory.
    const std::string name = folder.empty() ? "." : folder.string();
    int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already happened, so callers still report success.
    if (fd < 0) return;
    Durable(Step::Sync, name, [&] { return ::fsync(fd) == 0; });
    ::close(fd);
}

bool RefusedWhileSavingIsOff(const std::string& what) {
    if (SaveSwitch::On()) return false;
    Debug::Log("Files: saving is off; " + what + " is left as it is");
    return true;
}
}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    std::error_code ec;
    // Opening a folder for reading can succeed on POSIX and fail only at the read, so it is ruled
    // out first.
    if (fs::is_directory(path, ec)) {
        Debug::LogError("Files: could not read " + path + ": it is a folder");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Debug::LogError("Files: could not read " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only the input stream is tested: an empty file sets the fail bit on `text`, yet is a valid
    // read that gives an empty string.
    if (in.bad()) {
        Debug::LogError("Files: could not read " + path);
        return std::nullopt;
    }
    return std::move(text).str();
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    if (RefusedWhileSavingIsOff(path)) {
        errno = EROFS;
        return false;
    }
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const int openErrno = errno;
        Debug::LogError("Files: could not write " + path + ": " + std::strerror(openErrno));
        errno = openErrno;
        return false;
    }
    bool ok = WriteFully(fd, temp, text) && Durable(Step::Sync, temp, [&] { return ::fsync(fd) == 0; });
    // close may change errno, so the cause of a failed write or sync is kept first. A failing
    // close counts only if all went well before it.
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && !Durable(Step::Rename, path, [&] { return ::rename(temp.c_str(), path.c_str()) == 0; })) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        // The rename did not happen, so only the temporary file is removed; `path` was never
        // opened for writing.
        Durable(Step::Delete, temp, [&] { return ::unlink(temp.c_str()) == 0; });
        Debug::LogError("Files: could not write " + path + ": " + std::strerror(savedErrno) +
                        "; the previous content is kept");
        errno = savedErrno;
        return false;
    }
    SyncFolder(fs::path(path).parent_path());
    StorageSync::NotifyWritten();
    return true;
}

bool Files::Delete(const std::string& path) {
    if (RefusedWhileSavingIsOff(path)) return false;
    if (Durable(Step::Delete, path, [&] { return ::unlink(path.c_str()) == 0; })) {
        StorageSync::NotifyWritten();
        return true;
    }
    if (errno == ENOENT) return false;
    // unlink refuses folders with one of these codes, depending on the platform; fs::remove can
    // still delete an empty one.
    if (errno == EISDIR || errno == EPERM) {
        std::error_code ec;
        if (fs::remove(path, ec)) {
            StorageSync::NotifyWritten();
            return true;
        }
    }
    Debug::LogError("Files: could not delete " + path + ": " + std::strerror(errno));
    return false;
}

bool Files::Move(const std::string& from, const std::string& to) {
    if (RefusedWhileSavingIsOff(from)) return false;
    if (Durable(Step::Rename, to, [&] { return ::rename(from.c_str(), to.c_str()) == 0; })) {
        SyncFolder(fs::path(to).parent_path());
        StorageSync::NotifyWritten();
        return true;
    }
    const std::error_code ec(errno, std::generic_category());
    // rename cannot cross file systems, so the content is copied and the source deleted only once
    // the copy is in place.
    if (ec == std::errc::cross_device_link) {
        if (Copy(from, to)) return Delete(from);
        return false;
    }
    Debug::LogError("Files: could not move " + from + " to " + to + ": " + ec.message());
    return false;
}

bool Files::Copy(const std::string& from, const std::string& to) {
    std::optional<std::string> text = ReadAllText(from);
    return text && WriteAllText(to, *text);
}

std::string Files::UnusedName(const std::string& base) {
    std::string name = base;
    // Names are only probed, not created, so the result is free just as of the last check.
    for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}
