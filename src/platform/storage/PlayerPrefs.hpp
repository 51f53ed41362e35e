#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/PrefsStore.hpp"

// The player's key-value store of integers. Every set reaches the backend at once, so nothing
// waits for a quit event that a killed app never gets. Each engine owns its prefs; the static
// calls reach the running engine's, which it installs with SetCurrent.
class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    // In one commit: after a crash the store holds all of them or none.
    static void SetInts(const std::vector<std::pair<std::string, int>>& values);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save() {}  // every set is already written through

    static void UseStore(std::unique_ptr<PrefsStore> store);
    static PrefsStore& Store();  // a memory store until another is chosen
    // Opens (or creates) the SQLite store at `path`. A file SQLite reports as damaged is kept beside
    // it as "<path>.corrupt-<timestamp>" and replaced by a fresh store. A file locked by another
    // program is waited for a moment. When the store cannot be had (still locked, a full or failing
    // disk, a folder that cannot be written), the values live in memory and saving is switched off
    // for this run, so that no file of the player's is written over.
    static void OpenFile(const std::string& path);

    static void SetCurrent(PlayerPrefs* prefs);

private:
    static std::unique_ptr<PrefsStore>& CurrentStore();

    std::unique_ptr<PrefsStore> store_;  // a memory store is made on first use
};
