#pragma once
#include <memory>
#include <string>

#include "platform/storage/PrefsStore.hpp"

// The player's key-value store of integers. Every set reaches the backend at once, so nothing
// waits for a quit event that a killed app never gets.
class PlayerPrefs {
public:
    static bool HasKey(const std::string& key);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save() {}  // every set is already written through

    static void UseStore(std::unique_ptr<PrefsStore> store);
    static PrefsStore& Store();  // a memory store until another is chosen
    // Opens (or creates) the SQLite store at `path`. A file that is not a usable store is reported,
    // kept beside it as "<path>.corrupt-<timestamp>", and replaced by a fresh store; when no file
    // store can be made at all, the values live in memory for this run.
    static void OpenFile(const std::string& path);
};
