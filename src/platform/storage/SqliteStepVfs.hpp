#pragma once

// A SQLite file system that passes every call to the platform's own, after asking StorageFaults
// about each write, sync, truncate and delete: the store's durable steps are then counted and
// failed by the same hook as the save file's.
class SqliteStepVfs {
public:
    // The name to open a database with; registered on first use (null if SQLite has no default).
    static const char* Name();
};
