#include "progress/SavePoint.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/services/Debug.hpp"
#include "platform/storage/PlayerPrefs.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "progress/StoredKeys.hpp"

namespace {
// A write that no retry can make succeed: the file system or the folder refuses it.
bool RefusedForGood(int error) { return error == EROFS || error == EACCES || error == EPERM; }
}  // namespace

SavePoint& SavePoint::Current() { return *SharedAssets::Get<SavePoint>("SavePoint"); }

void SavePoint::OnEnable() { generation = PlayerPrefs::GetInt(StoredKeys::kSaveGeneration, 0); }

void SavePoint::Written() {
    heldSave.clear();
    failedWrites_ = 0;
    retryDelay_ = kFirstRetry;
}

void SavePoint::WriteFailed(const std::string& text, int error, const std::string& path, bool retry) {
    heldSave = text;
    // With saving off nothing is tried, and nothing more needs switching off.
    if (!SaveSwitch::On()) return;
    if (retry) retryDelay_ = std::min(retryDelay_ * 2, kLongestRetry);
    else ++failedWrites_;
    Debug::LogError("The save could not be written (" + std::string(std::strerror(error)) +
                    "); the game keeps it and writes it again");
    // A file past the size limit (EFBIG) is a full disk by another name.
    if (RefusedForGood(error) || failedWrites_ >= kFailedWritesForGood)
        SaveSwitch::TurnOff("the save file " + path + " cannot be written (" + std::strerror(error) + ")");
}
