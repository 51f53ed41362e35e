#include "platform/storage/SqlitePrefsStore.hpp"

#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <filesystem>

#include "platform/services/Debug.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/SaveSwitch.hpp"
#include "platform/storage/SqliteStepVfs.hpp"

namespace {
bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    // The message can be null, in which case the connection's own text serves; it is copied before
    // sqlite3_free releases it.
    if (error) *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

bool IsCorruption(int code) {
    // The low byte of an extended code is its primary code: 267 (SQLITE_CORRUPT_VTAB) & 0xff gives
    // 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// A file the game may read but not change (its permissions, an immutable flag, a read-only
// mount) refuses every later write the same way: there is nothing to wait for.
bool RefusesEveryWrite(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_PERM || primary == SQLITE_CANTOPEN || primary == SQLITE_AUTH;
}

bool IsBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// At open the game may wait a little for a lock, as beats taking a healthy file for a broken one;
// in play each write waits only this long, so another program's lock never stalls a frame.
constexpr int kOpenBusyWaitMs = 250;
constexpr int kWriteBusyWaitMs = 5;
// A full disk or an I/O error may pass (space is freed, a cable is pushed back): only this many
// failed commits in a row mean the store cannot be written.
constexpr int kFailedCommitsForGood = 3;
// A lock held by another program is usually let go within moments (a backup tool, a second start
// that is just quitting); one still held after this long, over at least two tries, is kept.
constexpr auto kBusyForGood = std::chrono::seconds(1);
// The write-ahead log is folded into the store every few commits and cut back to this size after,
// so a long session never fills a tight disk with it.
constexpr int kCheckpointEveryPages = 16;
constexpr const char* kLogSizeLimit = "PRAGMA journal_size_limit=65536";

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A file with a valid header can still be damaged inside; such a store would fail later, one write
// at a time, so it is refused at open instead. Only SQLite's own verdict counts as damage.
bool PassesQuickCheck(sqlite3* db, std::string* error, bool* damaged) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(db);
        return false;
    }
    bool ok = false;
    // A sound file gives the single row "ok", a damaged one rows that describe problems, of which
    // the first is enough. No row at all, as when the file is locked, is an error but not damage.
    if (sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        ok = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
        if (!ok) {
            *damaged = true;
            if (error) *error = text ? reinterpret_cast<const char*>(text) : "integrity check failed";
        }
    } else if (error) {
        *error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    return ok;
}
}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& path, std::string* error,
                                                         OpenFailure* failure) {
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path));
    bool damaged = false;
    const bool opened = store->Connect(error) && PassesQuickCheck(store->db_, error, &damaged) &&
                        store->OpenDatabase(error);
    if (failure) {
        const int code = store->db_ ? sqlite3_extended_errcode(store->db_) : SQLITE_CANTOPEN;
        const int primary = code & 0xff;
        if (opened) *failure = OpenFailure::None;
        else if (damaged || IsCorruption(code)) *failure = OpenFailure::Corrupt;
        else if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) *failure = OpenFailure::Busy;
        else *failure = OpenFailure::Other;
    }
    if (!opened) return nullptr;
    return store;
}

bool SqlitePrefsStore::Connect(std::string* error) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, SqliteStepVfs::Name());
    if (rc != SQLITE_OK) {
        if (error) *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kOpenBusyWaitMs);
    // WAL with full sync: each change is one durable commit, and a crash mid-commit leaves the
    // last committed values.
    sqlite3_wal_autocheckpoint(db_, kCheckpointEveryPages);
    return Exec(db_, "PRAGMA journal_mode=WAL", error) && Exec(db_, "PRAGMA synchronous=FULL", error) &&
           Exec(db_, kLogSizeLimit, error);
}

bool SqlitePrefsStore::OpenDatabase(std::string* error) {
    const bool ok = Exec(db_,
                         "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                         error) &&
                    Prepare(error) && LoadAll(error);
    if (ok) sqlite3_busy_timeout(db_, kWriteBusyWaitMs);
    return ok;
}

bool SqlitePrefsStore::MoveAside(const std::string& path, std::string& aside) {
    namespace fs = std::filesystem;
    std::error_code ec;
    aside = Files::UnusedName(path + ".corrupt-" + UtcStamp());
    // No connection may be open on the file here. This rename alone decides the result, since the
    // side files often do not exist.
    fs::rename(path, aside, ec);
    if (ec) return false;
    // SQLite's side files go with it: a stale write-ahead log must never be replayed into the
    // fresh store.
    fs::rename(path + "-wal", aside + "-wal", ec);
    // This file is only an index of the log, which SQLite can rebuild, so it is not kept.
    fs::remove(path + "-shm", ec);
    return true;
}

SqlitePrefsStore::~SqlitePrefsStore() { CloseDatabase(); }

void SqlitePrefsStore::CloseDatabase() {
    // Statements go first, because sqlite3_close refuses a connection that still has some. These
    // calls accept null and the members are nulled afterwards, so a half-opened store and a second
    // close both work.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    sqlite3_close(db_);
    upsert_ = remove_ = removeAll_ = nullptr;
    db_ = nullptr;
}

bool SqlitePrefsStore::Prepare(std::string* error) {
    const struct {
        const char* sql;
        sqlite3_stmt** statement;
    } statements[] = {
        {"INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &upsert_},
        {"DELETE FROM prefs WHERE key = ?1", &remove_},
        {"DELETE FROM prefs", &removeAll_},
    };
    for (const auto& s : statements) {
        // On a failure partway, the statements already made stay in their members for
        // CloseDatabase to finalize.
        if (sqlite3_prepare_v2(db_, s.sql, -1, s.statement, nullptr) != SQLITE_OK) {
            if (error) *error = sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool SqlitePrefsStore::LoadAll(std::string* error) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(db_);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        if (!key) continue;
        std::string name(reinterpret_cast<const char*>(key), static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        sqlite3_int64 value = sqlite3_column_int64(select, 1);
        // SQLite does not hold a column to its declared type, so a row can contain text or a
        // larger number. 3000000000 is above INT_MAX, so it is skipped and its key reads as
        // missing.
        if (sqlite3_column_type(select, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            Debug::LogError("PlayerPrefs: ignoring the stored value of \"" + name + "\" in " + path_ +
                            ": not a 32-bit integer");
            continue;
        }
        values_[name] = static_cast<int>(value);
    }
    // The loop also ends on an error; only SQLITE_DONE means that every row was seen.
    bool ok = rc == SQLITE_DONE;
    if (!ok && error) *error = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    return ok;
}

bool SqlitePrefsStore::Run(sqlite3_stmt* statement) {
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

bool SqlitePrefsStore::Flush() {
    if (!HasUnsavedChanges()) return true;
    // With saving off the player's files are left as they are; the values live on in memory.
    if (!db_ || !SaveSwitch::On()) return false;
    bool ok = Exec(db_, "BEGIN IMMEDIATE", nullptr);
    if (ok && clearUnsaved_) ok = Run(removeAll_);
    for (auto key = unsaved_.begin(); ok && key != unsaved_.end(); ++key) {
        auto value = values_.find(*key);
        sqlite3_stmt* statement = value == values_.end() ? remove_ : upsert_;
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
        if (value != values_.end()) sqlite3_bind_int(statement, 2, value->second);
        ok = Run(statement);
    }
    if (ok) ok = Exec(db_, "COMMIT", nullptr);
    if (ok) {
        unsaved_.clear();
        clearUnsaved_ = false;
        failedCommits_ = 0;
        return true;
    }
    const int code = sqlite3_extended_errcode(db_);
    const std::string why = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", nullptr);
    if (IsCorruption(code) && !rebuilding_) {
        RebuildFromMemory(why);
        return !HasUnsavedChanges();
    }
    Debug::LogError("PlayerPrefs: could not store " + std::to_string(unsaved_.size() + (clearUnsaved_ ? 1 : 0)) +
                    " changes in " + path_ + ": " + why + "; they are written again with the next change");
    NoteFailedCommit(code, why);
    return false;
}

void SqlitePrefsStore::NoteFailedCommit(int code, const std::string& why) {
    const auto now = std::chrono::steady_clock::now();
    if (failedCommits_++ == 0) firstFailure_ = now;
    bool forGood = RefusesEveryWrite(code);
    if (IsBusy(code)) forGood = failedCommits_ >= 2 && now - firstFailure_ >= kBusyForGood;
    else forGood = forGood || failedCommits_ >= kFailedCommitsForGood;
    if (!forGood) return;
    // The store and the save file must not drift apart (the store at one level, the save at a
    // later one), so the whole run stops saving, as when the store cannot be had at start.
    SaveSwitch::TurnOff(IsBusy(code) ? "the progress store " + path_ + " is in use by another program (" + why + ")"
                                     : "the progress store " + path_ + " cannot be written (" + why + ")");
}

void SqlitePrefsStore::RebuildFromMemory(const std::string& why) {
    rebuilding_ = true;
    CloseDatabase();
    std::string aside;
    std::string error;
    const bool moved = MoveAside(path_, aside);
    if (moved) {
        // OpenDatabase loads rows into values_, so the held values step aside while it runs and
        // then replace whatever it read.
        std::unordered_map<std::string, int> held = std::move(values_);
        values_.clear();
        const bool reopened = Connect(&error) && OpenDatabase(&error);
        values_ = std::move(held);
        // With db_ null, later flushes give up at once and changes live only in the map.
        if (!reopened) CloseDatabase();
        clearUnsaved_ = false;
        unsaved_.clear();
        // The fresh file has none of the rows, so every held key counts as unsaved; pending
        // deletes and clears have nothing left to remove.
        for (const auto& [key, value] : values_) unsaved_.insert(key);
        const bool written = reopened && Flush();
        Debug::LogError("PlayerPrefs: " + path_ + " is damaged (" + why + "); kept it as " + aside +
                        (written ? " and rebuilt the store from the values in memory"
                                 : " and could not rebuild it (" + (error.empty() ? "the write failed" : error) +
                                       "); the values are kept in memory"));
    } else {
        Debug::LogError("PlayerPrefs: " + path_ + " is damaged (" + why +
                        ") and could not be moved aside; the values are kept in memory");
    }
    rebuilding_ = false;
}

bool SqlitePrefsStore::Has(const std::string& key) const { return values_.count(key) > 0; }

int SqlitePrefsStore::Get(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SqlitePrefsStore::Set(const std::string& key, int value) { SetMany({{key, value}}); }

void SqlitePrefsStore::SetMany(const std::vector<std::pair<std::string, int>>& values) {
    for (const auto& [key, value] : values) {
        auto it = values_.find(key);
        // A value already on disk needs no write; an unsaved one is still retried below.
        if (it != values_.end() && it->second == value) continue;
        values_[key] = value;
        unsaved_.insert(key);
    }
    // Runs even if this batch changed nothing, since keys from a failed commit may be waiting.
    Flush();
}

void SqlitePrefsStore::Delete(const std::string& key) {
    if (values_.erase(key) > 0) unsaved_.insert(key);
    Flush();
}

void SqlitePrefsStore::DeleteAll() {
    values_.clear();
    // The full clear covers keys noted earlier; those set later are noted anew and written after
    // it.
    unsaved_.clear();
    clearUnsaved_ = true;
    Flush();
}
