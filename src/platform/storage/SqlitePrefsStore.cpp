#include "platform/storage/SqlitePrefsStore.hpp"

#include <sqlite3.h>

#include <climits>

#include "platform/services/Debug.hpp"

namespace {
bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    if (error) *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

// A file with a valid header can still be damaged inside; such a store would fail later, one write
// at a time, so it is refused at open instead.
bool PassesQuickCheck(sqlite3* db, std::string* error) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        if (error) *error = sqlite3_errmsg(db);
        return false;
    }
    bool ok = false;
    if (sqlite3_step(check) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        ok = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
        if (!ok && error) *error = text ? reinterpret_cast<const char*>(text) : "integrity check failed";
    } else if (error) {
        *error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    return ok;
}
}  // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::string& path, std::string* error, bool* busy) {
    std::unique_ptr<SqlitePrefsStore> store(new SqlitePrefsStore(path));
    bool ok = store->OpenDatabase(error);
    if (busy) {
        int code = store->db_ ? sqlite3_errcode(store->db_) & 0xff : SQLITE_OK;
        *busy = !ok && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
    }
    if (!ok) return nullptr;
    return store;
}

bool SqlitePrefsStore::OpenDatabase(std::string* error) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        if (error) *error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return false;
    }
    // Another copy of the game may hold the lock for a moment; waiting a little beats taking a
    // healthy file for a broken one.
    sqlite3_busy_timeout(db_, 250);
    // WAL with full sync: each set is one durable commit, and a crash mid-commit leaves the last
    // committed values.
    return Exec(db_, "PRAGMA journal_mode=WAL", error) && Exec(db_, "PRAGMA synchronous=FULL", error) &&
           PassesQuickCheck(db_, error) &&
           Exec(db_, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                error) &&
           Prepare(error) && LoadAll(error);
}

SqlitePrefsStore::~SqlitePrefsStore() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(remove_);
    sqlite3_finalize(removeAll_);
    sqlite3_close(db_);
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
        if (sqlite3_column_type(select, 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            Debug::LogError("PlayerPrefs: ignoring the stored value of \"" + name + "\" in " + path_ +
                            ": not a 32-bit integer");
            continue;
        }
        values_[name] = static_cast<int>(value);
    }
    bool ok = rc == SQLITE_DONE;
    if (!ok && error) *error = sqlite3_errmsg(db_);
    sqlite3_finalize(select);
    return ok;
}

void SqlitePrefsStore::Run(sqlite3_stmt* statement, const char* what) {
    if (sqlite3_step(statement) != SQLITE_DONE)
        Debug::LogError(std::string("PlayerPrefs: could not ") + what + " in " + path_ + ": " + sqlite3_errmsg(db_));
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

bool SqlitePrefsStore::Has(const std::string& key) const { return values_.count(key) > 0; }

int SqlitePrefsStore::Get(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void SqlitePrefsStore::Set(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, value);
    Run(upsert_, "store a value");
}

void SqlitePrefsStore::Delete(const std::string& key) {
    if (values_.erase(key) == 0) return;
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Run(remove_, "delete a value");
}

void SqlitePrefsStore::DeleteAll() {
    values_.clear();
    Run(removeAll_, "delete all values");
}
