/*
 * Registers a SQLite file system that wraps the platform's default one. For a file SQLite opens,
 * Open fills a StepFile whose method table points at the wrappers here, and these hand the call to
 * the real file stored right behind it. Write, Truncate, Sync, Delete and a growing ShmMap ask
 * StorageFaults first; an errno from there becomes a SQLite error code and the real call is not
 * made. Name() does the registration, so a database is opened with its result rather than with the
 * bare name.
 */
#include "platform/storage/SqliteStepVfs.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <string>

#include "platform/storage/StorageFaults.hpp"

namespace {
constexpr const char* kName = "voltlane-steps";

// SQLite allocates this as one block of szOsFile bytes, which Register makes large enough for the
// struct and the real file behind it; nothing here allocates or frees it.
struct StepFile {
    sqlite3_file base;   // must come first: SQLite sees this struct as its sqlite3_file
    sqlite3_file* real;  // the wrapped file, allocated right after this struct
    // The pointer SQLite passed to Open, not a copy: SQLite keeps the name valid until the file is
    // closed. It is null for a temporary file without a name, which PathOf turns into an empty
    // string.
    const char* path;
};

// Looked up once and kept. Register does not make the wrapper the default, so the lookup finds the
// platform's file system and not this one.
sqlite3_vfs* Real() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

// A full disk has its own SQLite code whatever step hits it; any other errno becomes the step's
// own I/O code. On a sync, ENOSPC gives SQLITE_FULL and EIO gives SQLITE_IOERR_FSYNC.
int Refused(int error, int ioCode) { return error == ENOSPC ? SQLITE_FULL : ioCode; }

std::string PathOf(const StepFile* f) { return f->path ? f->path : ""; }

StepFile* Of(sqlite3_file* file) { return reinterpret_cast<StepFile*>(file); }
sqlite3_file* RealOf(sqlite3_file* file) { return Of(file)->real; }

int Close(sqlite3_file* file) { return RealOf(file)->pMethods->xClose(RealOf(file)); }
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return RealOf(file)->pMethods->xRead(RealOf(file), buffer, amount, offset);
}
// The question comes before the real call, so a refused write leaves the file's bytes as they
// were; Truncate and Sync keep the same order.
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (int error = StorageFaults::Before(StorageFaults::Step::Write, PathOf(Of(file))))
        return Refused(error, SQLITE_IOERR_WRITE);
    return RealOf(file)->pMethods->xWrite(RealOf(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (int error = StorageFaults::Before(StorageFaults::Step::Truncate, PathOf(Of(file))))
        return Refused(error, SQLITE_IOERR_TRUNCATE);
    return RealOf(file)->pMethods->xTruncate(RealOf(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    if (int error = StorageFaults::Before(StorageFaults::Step::Sync, PathOf(Of(file))))
        return Refused(error, SQLITE_IOERR_FSYNC);
    return RealOf(file)->pMethods->xSync(RealOf(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return RealOf(file)->pMethods->xFileSize(RealOf(file), size); }
int Lock(sqlite3_file* file, int level) { return RealOf(file)->pMethods->xLock(RealOf(file), level); }
int Unlock(sqlite3_file* file, int level) { return RealOf(file)->pMethods->xUnlock(RealOf(file), level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
    return RealOf(file)->pMethods->xCheckReservedLock(RealOf(file), out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return RealOf(file)->pMethods->xFileControl(RealOf(file), op, arg);
}
int SectorSize(sqlite3_file* file) { return RealOf(file)->pMethods->xSectorSize(RealOf(file)); }
int DeviceCharacteristics(sqlite3_file* file) { return RealOf(file)->pMethods->xDeviceCharacteristics(RealOf(file)); }
// Growing the shared index takes disk space like any write, so a full disk fails it as well.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    // Mapping a region that already exists asks nothing. The call arrives on the database file, so
    // the index file's name is built here: a file "a.db" is reported as "a.db-shm".
    if (extend) {
        if (int error = StorageFaults::Before(StorageFaults::Step::Write, PathOf(Of(file)) + "-shm"))
            return Refused(error, SQLITE_IOERR_SHMMAP);
    }
    return RealOf(file)->pMethods->xShmMap(RealOf(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return RealOf(file)->pMethods->xShmLock(RealOf(file), offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) { RealOf(file)->pMethods->xShmBarrier(RealOf(file)); }
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return RealOf(file)->pMethods->xShmUnmap(RealOf(file), deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return RealOf(file)->pMethods->xFetch(RealOf(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return RealOf(file)->pMethods->xUnfetch(RealOf(file), offset, page);
}

// The wrapped file's own methods decide which of the optional ones exist.
sqlite3_io_methods MethodsLike(const sqlite3_io_methods* real) {
    sqlite3_io_methods m{};
    // SQLite reads this number to learn which fields it may use, so it must not promise more than
    // the wrapped table has.
    m.iVersion = real->iVersion;
    m.xClose = Close;
    m.xRead = Read;
    m.xWrite = Write;
    m.xTruncate = Truncate;
    m.xSync = Sync;
    m.xFileSize = FileSize;
    m.xLock = Lock;
    m.xUnlock = Unlock;
    m.xCheckReservedLock = CheckReservedLock;
    m.xFileControl = FileControl;
    m.xSectorSize = SectorSize;
    m.xDeviceCharacteristics = DeviceCharacteristics;
    if (real->iVersion >= 2) {
        // A null entry must stay null: SQLite looks at xShmMap to decide whether the file can use
        // a write-ahead log, and a wrapper around a missing method would call through null.
        m.xShmMap = real->xShmMap ? ShmMap : nullptr;
        m.xShmLock = real->xShmLock ? ShmLock : nullptr;
        m.xShmBarrier = real->xShmBarrier ? ShmBarrier : nullptr;
        m.xShmUnmap = real->xShmUnmap ? ShmUnmap : nullptr;
    }
    if (real->iVersion >= 3) {
        m.xFetch = real->xFetch ? Fetch : nullptr;
        m.xUnfetch = real->xUnfetch ? Unfetch : nullptr;
    }
    return m;
}

// Finds or builds the wrapper table for a real one. SQLite keeps the returned pointer as long as
// the file is open, so the tables are static and an entry is not changed once made.
const sqlite3_io_methods* MethodsFor(const sqlite3_io_methods* real) {
    // One table per version of the wrapped methods; the platform's VFS has one set per kind of file.
    static const sqlite3_io_methods* seen[4] = {};
    static sqlite3_io_methods made[4];
    for (int i = 0; i < 4; ++i) {
        if (seen[i] == real) return &made[i];
        // Slots fill from the front, so the first empty one proves that this table is new. With
        // two tables known, a third goes into slot 2; a fifth finds no slot and gets null.
        if (!seen[i]) {
            seen[i] = real;
            made[i] = MethodsLike(real);
            return &made[i];
        }
    }
    return nullptr;
}

// Opens the real file in the space behind the StepFile, then gives SQLite the matching wrapper
// table.
int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    StepFile* f = Of(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->path = name;
    // SQLite calls xClose exactly when pMethods is set, even after a failed open. It therefore
    // starts null and is set below only if the real file has methods, so both files agree on
    // whether a close is due.
    f->base.pMethods = nullptr;
    int rc = Real()->xOpen(Real(), name, f->real, flags, outFlags);
    if (f->real->pMethods) {
        const sqlite3_io_methods* methods = MethodsFor(f->real->pMethods);
        if (!methods) {
            // With base.pMethods still null SQLite will not close this file, so the real one must
            // be closed here or its handle would leak.
            f->real->pMethods->xClose(f->real);
            return SQLITE_CANTOPEN;
        }
        f->base.pMethods = methods;
    }
    (void)vfs;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (int error = StorageFaults::Before(StorageFaults::Step::Delete, name ? name : ""))
        return Refused(error, SQLITE_IOERR_DELETE);
    return Real()->xDelete(Real(), name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return Real()->xAccess(Real(), name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return Real()->xFullPathname(Real(), name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return Real()->xDlOpen(Real(), name); }
void DlError(sqlite3_vfs*, int size, char* out) { Real()->xDlError(Real(), size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return Real()->xDlSym(Real(), handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { Real()->xDlClose(Real(), handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return Real()->xRandomness(Real(), size, out); }
int Sleep(sqlite3_vfs*, int micros) { return Real()->xSleep(Real(), micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return Real()->xCurrentTime(Real(), out); }
// The real file system may lack this method; 0 then says there is no error to report.
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return Real()->xGetLastError ? Real()->xGetLastError(Real(), size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return Real()->xCurrentTimeInt64(Real(), out); }

bool Register() {
    sqlite3_vfs* real = Real();
    if (!real) return false;
    // SQLite links this object into its own list instead of copying it, so it must live as long as
    // the process.
    static sqlite3_vfs vfs{};
    // Version 2 ends with xCurrentTimeInt64; the system call methods of version 3 are not offered.
    vfs.iVersion = 2;
    // Room for both parts: on a 64-bit platform StepFile takes 24 bytes, so a real file of 120
    // would make this 144.
    vfs.szOsFile = static_cast<int>(sizeof(StepFile)) + real->szOsFile;
    vfs.mxPathname = real->mxPathname;
    vfs.zName = kName;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    // Left null when the real one lacks it; SQLite then falls back to xCurrentTime.
    vfs.xCurrentTimeInt64 = real->iVersion >= 2 && real->xCurrentTimeInt64 ? CurrentTimeInt64 : nullptr;
    // The 0 keeps the platform's file system as the default, so only databases opened with this
    // name pass through the hook.
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
}
}  // namespace

// The static runs Register once, however often stores are opened. After a failed registration the
// null result makes sqlite3_open_v2 use its default file system.
const char* SqliteStepVfs::Name() {
    static const bool registered = Register();
    return registered ? kName : nullptr;
}
