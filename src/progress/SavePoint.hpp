#pragma once
#include <string>

#include "interface/SharedAsset.hpp"

// The run's record of its save points. Each save point writes the circuit save file first, then
// commits the progress with the same number to the store, so a start finds both of one moment
// or can tell they are not. A save file that could not be written is held here, and the next
// scene restores the session from it instead of an older file on disk; it is written again
// until it lands. Save-file writes that fail for good switch saving off for the run.
class SavePoint : public SharedAsset {
public:
    // A full disk or an I/O error may pass; this many failed save points in a row mean it has
    // not. The retries of a held save between them do not count.
    static constexpr int kFailedWritesForGood = 3;
    // Seconds before a held save is written again, doubled after each failed retry up to the
    // longest, so a disk that stays full is not asked every frame.
    static constexpr float kFirstRetry = 1.0f;
    static constexpr float kLongestRetry = 16.0f;

    int generation = 0;             // the newest save point's number, on disk or held
    std::string heldSave;           // the save file's text of a save point not on disk yet; empty when none
    bool progressFromSave = false;  // this run's start took the progress from the save file

    // The run's one record; its number starts from what the store last committed.
    static SavePoint& Current();
    void OnEnable() override;

    bool Held() const { return !heldSave.empty(); }
    // The number of the save point being written now.
    int Next() { return ++generation; }
    void Written();
    // Nothing is held any more (the game was wiped).
    void Drop() { Written(); }
    // The write of `text` failed with `error` (an errno); it is held, and unless the write was
    // a retry it counts towards switching saving off.
    void WriteFailed(const std::string& text, int error, const std::string& path, bool retry);
    // Seconds from now to the next write of the held save.
    float RetryDelay() const { return retryDelay_; }

private:
    int failedWrites_ = 0;  // save points in a row
    float retryDelay_ = kFirstRetry;
};
