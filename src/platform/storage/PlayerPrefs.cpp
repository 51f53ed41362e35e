#include "platform/storage/PlayerPrefs.hpp"

#include <ctime>
#include <filesystem>

#include "platform/services/Debug.hpp"
#include "platform/storage/MemoryPrefsStore.hpp"
#include "platform/storage/SqlitePrefsStore.hpp"
#include "platform/storage/StorageSync.hpp"

namespace {
std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Keeps the damaged file for whoever wants to look at it; SQLite's side files go with it, since a
// stale write-ahead log must never be replayed into the fresh store.
bool MoveAside(const std::string& path, std::string& aside) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base = path + ".corrupt-" + UtcStamp();
    aside = base;
    for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    fs::rename(path, aside, ec);
    if (ec) return false;
    fs::rename(path + "-wal", aside + "-wal", ec);
    fs::remove(path + "-shm", ec);
    return true;
}
}  // namespace

PrefsStore& PlayerPrefs::Store() {
    if (!Current()) Current() = std::make_unique<MemoryPrefsStore>();
    return *Current();
}

void PlayerPrefs::UseStore(std::unique_ptr<PrefsStore> store) { Current() = std::move(store); }

bool PlayerPrefs::HasKey(const std::string& key) { return Store().Has(key); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().Get(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().Set(key, value);
    StorageSync::NotifyWritten();
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().Delete(key);
    StorageSync::NotifyWritten();
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
    StorageSync::NotifyWritten();
}

void PlayerPrefs::OpenFile(const std::string& path) {
    namespace fs = std::filesystem;
    // The old store closes first so its file is free to be moved.
    Current().reset();
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string error;
    bool busy = false;
    if (auto store = SqlitePrefsStore::Open(path, &error, &busy)) {
        Current() = std::move(store);
        return;
    }
    // A file locked by another running copy is healthy: it must not be moved aside.
    if (!busy && fs::exists(path, ec)) {
        std::string aside;
        if (MoveAside(path, aside)) {
            Debug::LogError("PlayerPrefs: " + path + " is not a readable store (" + error + "); kept it as " + aside +
                            " and started a fresh store");
            if (auto fresh = SqlitePrefsStore::Open(path, &error)) {
                Current() = std::move(fresh);
                return;
            }
        } else {
            Debug::LogError("PlayerPrefs: " + path + " is not a readable store (" + error +
                            ") and could not be moved aside");
        }
    }
    Debug::LogError("PlayerPrefs: could not open a store at " + path + " (" + error +
                    "); keeping values in memory for this run");
    Current() = std::make_unique<MemoryPrefsStore>();
}
