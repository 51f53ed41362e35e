#include "platform/storage/PlayerPrefs.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/services/Debug.hpp"
#include "platform/storage/MemoryPrefsStore.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/storage/SqlitePrefsStore.hpp"
#include "platform/storage/StorageSync.hpp"

namespace {
PlayerPrefs* currentPrefs = nullptr;

// A lock held by another program is usually let go within moments (a backup tool, a second
// start that is just quitting); the game waits this long in all before it gives up on the store.
constexpr int kBusyAttempts = 6;
constexpr auto kBusyPause = std::chrono::milliseconds(100);

std::unique_ptr<SqlitePrefsStore> OpenWaitingForLock(const std::string& path, std::string& error,
                                                     SqlitePrefsStore::OpenFailure& failure) {
    for (int attempt = 1;; ++attempt) {
        auto store = SqlitePrefsStore::Open(path, &error, &failure);
        if (store || failure != SqlitePrefsStore::OpenFailure::Busy || attempt == kBusyAttempts) return store;
        std::this_thread::sleep_for(kBusyPause);
    }
}

void PlayInMemoryWithSavingOff(std::unique_ptr<PrefsStore>& store, const std::string& reason) {
    SaveSwitch::TurnOff(reason);
    store = std::make_unique<MemoryPrefsStore>();
}
}  // namespace

PlayerPrefs& PlayerPrefs::Current() {
    if (!currentPrefs) {
        // The prefs are the running engine's; outside one there is no player to store for.
        std::fprintf(stderr, "PlayerPrefs: no engine is running, so there is no store\n");
        std::abort();
    }
    return *currentPrefs;
}

std::unique_ptr<PrefsStore>& PlayerPrefs::CurrentStore() { return Current().store_; }

void PlayerPrefs::SetCurrent(PlayerPrefs* prefs) { currentPrefs = prefs; }

PrefsStore& PlayerPrefs::Store() {
    std::unique_ptr<PrefsStore>& store = CurrentStore();
    if (!store) store = std::make_unique<MemoryPrefsStore>();
    return *store;
}

void PlayerPrefs::UseStore(std::unique_ptr<PrefsStore> store) { CurrentStore() = std::move(store); }

bool PlayerPrefs::HasKey(const std::string& key) { return Store().Has(key); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Store().Get(key, defaultValue); }
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Store().Set(key, value);
    StorageSync::NotifyWritten();
}
void PlayerPrefs::SetInts(const std::vector<std::pair<std::string, int>>& values) {
    Store().SetMany(values);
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
    using Failure = SqlitePrefsStore::OpenFailure;
    std::unique_ptr<PrefsStore>& slot = CurrentStore();
    // The old store closes first so its file is free to be moved.
    slot.reset();
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string error;
    Failure failure = Failure::None;
    if (auto store = OpenWaitingForLock(path, error, failure)) {
        slot = std::move(store);
        return;
    }
    if (failure == Failure::Busy) {
        Debug::LogError("PlayerPrefs: " + path + " is locked by another program (" + error + ")");
        PlayInMemoryWithSavingOff(slot, "the progress store " + path + " is in use by another program");
        return;
    }
    // Only a file SQLite itself calls damaged may be moved: a full disk, an I/O error or a folder
    // that cannot be written says nothing about the player's store.
    if (failure != Failure::Corrupt || !fs::exists(path, ec)) {
        Debug::LogError("PlayerPrefs: could not open a store at " + path + " (" + error + ")");
        PlayInMemoryWithSavingOff(slot, "the progress store " + path + " cannot be opened (" + error + ")");
        return;
    }
    ReplaceDamagedFile(slot, path, error);
}

void PlayerPrefs::ReplaceDamagedFile(std::unique_ptr<PrefsStore>& slot, const std::string& path,
                                     const std::string& why) {
    std::string aside;
    if (!SqlitePrefsStore::MoveAside(path, aside)) {
        Debug::LogError("PlayerPrefs: " + path + " is not a readable store (" + why + ") and could not be moved aside");
        PlayInMemoryWithSavingOff(slot, "the damaged progress store " + path + " could not be moved aside");
        return;
    }
    Debug::LogError("PlayerPrefs: " + path + " is not a readable store (" + why + "); kept it as " + aside +
                    " and started a fresh store");
    Current().setAsideReport_ = "the progress store was damaged (" + why + "); it is kept as " + aside;
    std::string error;
    if (auto fresh = SqlitePrefsStore::Open(path, &error)) {
        slot = std::move(fresh);
        return;
    }
    Debug::LogError("PlayerPrefs: could not make a fresh store at " + path + " (" + error + ")");
    PlayInMemoryWithSavingOff(slot, "no progress store can be made at " + path + " (" + error + ")");
}

bool PlayerPrefs::SetStoreAside(const std::string& why) {
    // With saving off the player's files are left as they are, the damaged one too.
    if (!SaveSwitch::On()) return false;
    std::unique_ptr<PrefsStore>& slot = CurrentStore();
    auto* file = dynamic_cast<SqlitePrefsStore*>(slot.get());
    if (!file) {
        Debug::LogError("PlayerPrefs: the store in memory is damaged (" + why + "); there is no file to keep");
        return false;
    }
    const std::string path = file->FilePath();
    // The store closes first so its file is free to be moved.
    slot.reset();
    ReplaceDamagedFile(slot, path, why);
    return SaveSwitch::On();
}

const std::string& PlayerPrefs::SetAsideReport() { return Current().setAsideReport_; }
