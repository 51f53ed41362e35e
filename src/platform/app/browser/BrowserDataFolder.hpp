#pragma once

// The data folder of the page: a folder in the page's memory, filled from IndexedDB before the
// game starts (index.html does that, before main runs) and copied back after writes. Writes in
// one frame go back together at its end. One copy runs at a time: writes that come while one is
// under way start the next as soon as it ends, without waiting for a frame (a hidden page has
// none), so IndexedDB is never more than one copy behind the folder.
//
// For the page's tests: Module.voltlaneSyncs counts the copies done, Module.voltlaneSyncing is set
// while one runs and Module.voltlaneDirty while writes wait for the next.
class BrowserDataFolder {
public:
    static constexpr const char* kPath = "/data";

    // Listens to the storage layer's writes.
    static void Install();
    // Starts a copy now if anything was written since the last one began.
    static void Flush();
    static bool dirty();
};
