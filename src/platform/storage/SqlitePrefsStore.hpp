#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/storage/PrefsStore.hpp"

struct sqlite3;
struct sqlite3_stmt;

// One SQLite file, one table. Every change is committed at once (write-through) because a killed
// process gets no quit event. Reads come from a copy loaded at open, so a failing disk never makes
// the game see values jump.
class SqlitePrefsStore : public PrefsStore {
public:
    // Null when the file cannot be opened or is not a usable store; *error then says why and
    // *busy whether the file is only locked by another program (and so not damaged).
    static std::unique_ptr<SqlitePrefsStore> Open(const std::string& path, std::string* error = nullptr,
                                                  bool* busy = nullptr);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    bool Has(const std::string& key) const override;
    int Get(const std::string& key, int defaultValue) const override;
    void Set(const std::string& key, int value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;

    const std::string& FilePath() const { return path_; }

private:
    explicit SqlitePrefsStore(std::string path) : path_(std::move(path)) {}
    bool OpenDatabase(std::string* error);
    bool Prepare(std::string* error);
    bool LoadAll(std::string* error);
    void Run(sqlite3_stmt* statement, const char* what);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::unordered_map<std::string, int> values_;
};
