#pragma once

// The data folder of the page: a folder in the page's memory, filled from IndexedDB before the
// game starts (index.html does that, before main runs) and copied back after writes. Writes in
// one frame go back together at its end; a copy still under way when the next write comes is
// followed by another, so the last write always reaches IndexedDB.
class BrowserDataFolder {
public:
    static constexpr const char* kPath = "/data";

    // Listens to the storage layer's writes.
    static void Install();
    // Starts a copy now if anything was written since the last one.
    static void Flush();
    static bool dirty();
};
