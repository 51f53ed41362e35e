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
    // For a store that opened well but whose contents the game finds broken (keys it always writes
    // together, partly missing): the file is kept beside it as "<path>.corrupt-<timestamp>" and a
    // fresh store takes its place, as for a file SQLite calls damaged. False when the store is not
    // a file, saving is off already, or no fresh store could be had (saving is then off for the run).
    static bool SetStoreAside(const std::string& why);
    // What this run set aside and where it kept it, to tell the player; empty when nothing was.
    static const std::string& SetAsideReport();

    static void SetCurrent(PlayerPrefs* prefs);

private:
    static std::unique_ptr<PrefsStore>& CurrentStore();

    static PlayerPrefs& Current();
    // Moves the damaged file at `path` aside and puts a fresh store (or a memory one) in `slot`.
    static void ReplaceDamagedFile(std::unique_ptr<PrefsStore>& slot, const std::string& path, const std::string& why);

    std::unique_ptr<PrefsStore> store_;  // a memory store is made on first use
    std::string setAsideReport_;
};
