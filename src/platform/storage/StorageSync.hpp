#pragma once
#include <functional>

// Hears of every write that reached the data folder or the prefs store. The browser keeps the
// data folder in memory and copies it to the page's persistent storage when told; desktop
// storage is durable by itself and sets no listener.
class StorageSync {
public:
    static void SetListener(std::function<void()> listener);
    static void NotifyWritten();
};
