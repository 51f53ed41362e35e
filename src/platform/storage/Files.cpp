#include "platform/storage/Files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services/Debug.hpp"
#include "platform/storage/StorageSync.hpp"

namespace fs = std::filesystem;

namespace {
long long& FailAfterBytes() {
    static long long bytes = -1;
    return bytes;
}

std::function<void(const std::string&)>& BeforeRename() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

bool WriteFully(int fd, std::string_view text) {
    size_t limit = text.size();
    bool simulateFailure = FailAfterBytes() >= 0 && static_cast<unsigned long long>(FailAfterBytes()) < limit;
    if (simulateFailure) limit = static_cast<size_t>(FailAfterBytes());
    size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, text.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    if (simulateFailure) errno = ENOSPC;
    return !simulateFailure;
}

// The rename itself is only durable once the folder's entry is on disk.
void SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> Files::ReadAllText(const std::string& path) {
    std::error_code ec;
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
    if (in.bad()) {
        Debug::LogError("Files: could not read " + path);
        return std::nullopt;
    }
    return std::move(text).str();
}

bool Files::WriteAllText(const std::string& path, std::string_view text) {
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Debug::LogError("Files: could not write " + path + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteFully(fd, text) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && BeforeRename()) BeforeRename()(temp);
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Debug::LogError("Files: could not write " + path + ": " + std::strerror(savedErrno) +
                        "; the previous content is kept");
        return false;
    }
    SyncFolder(fs::path(path).parent_path());
    StorageSync::NotifyWritten();
    return true;
}

bool Files::Delete(const std::string& path) {
    std::error_code ec;
    bool removed = fs::remove(path, ec);
    if (ec) Debug::LogError("Files: could not delete " + path + ": " + ec.message());
    if (removed) StorageSync::NotifyWritten();
    return removed;
}

bool Files::Move(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) {
        StorageSync::NotifyWritten();
        return true;
    }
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

void Files::SetFailAfterBytesForTesting(long long bytes) { FailAfterBytes() = bytes; }

void Files::SetBeforeRenameHookForTesting(std::function<void(const std::string&)> hook) {
    BeforeRename() = std::move(hook);
}
