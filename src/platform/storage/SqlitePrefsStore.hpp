#pragma once
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/storage/PrefsStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

// One SQLite file, one table. Every change is committed at once (write-through) because a killed
// process gets no quit event. Reads come from a copy loaded at open, so a failing disk never makes
// the game see values jump. A change that could not be committed stays marked as unsaved and goes
// out again with the next change; a store that turns out damaged while in use is set aside and
// rebuilt from the values held here. Commits that fail for good (a file that cannot be written, a
// disk that stays full, a lock another program keeps) turn saving off for the run.
class SqlitePrefsStore : public PrefsStore {
public:
    enum class OpenFailure {
        None,
        Corrupt,  // SQLite says the file is damaged or not a database: it may be set aside
        Busy,     // another program holds the file's lock: the file is healthy
        Other,    // the disk, the folder or the permissions: the file must be left alone
    };

    // Null when the file cannot be opened or is not a usable store; *error then says why and
    // *failure what kind of failure it was.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path, std::string* error = nullptr,
                                                  OpenFailure* failure = nullptr);
    // Renames a damaged store (and its write-ahead log) to "<path>.corrupt-<UTC time>", never
    // over an earlier one; false when it could not be moved.
    static bool MoveAside(const std::string& path, std::string& aside);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool Has(const std::string& key) const override;
    int Get(const std::string& key, int defaultValue) const override;
    void Set(const std::string& key, int value) override;
    void SetMany(const std::vector<std::pair<std::string, int>>& values) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;

    const std::string& FilePath() const { return path_; }
    // True while some change has not reached the disk yet.
    bool HasUnsavedChanges() const { return !unsaved_.empty() || clearUnsaved_; }

private:
    explicit SqlitePrefsStore(std::string path) : path_(std::move(path)) {}
    bool Connect(std::string* error);
    bool OpenDatabase(std::string* error);
    void CloseDatabase();
    bool Prepare(std::string* error);
    bool LoadAll(std::string* error);
    bool Run(sqlite3_stmt* statement);
    // Commits every unsaved change in one transaction; true when nothing is left unsaved.
    bool Flush();
    void RebuildFromMemory(const std::string& why);
    // Turns saving off for the run once the commits fail for good, rather than for a moment.
    void NoteFailedCommit(int code, const std::string& why);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::unordered_map<std::string, int> values_;
    std::set<std::string> unsaved_;  // keys whose value (or absence) is not on disk yet
    bool clearUnsaved_ = false;      // a DeleteAll not on disk yet
    bool rebuilding_ = false;
    int failedCommits_ = 0;  // in a row, since the last commit that went through
    std::chrono::steady_clock::time_point firstFailure_;
};
