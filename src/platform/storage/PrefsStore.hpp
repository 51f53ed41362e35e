#pragma once
#include <string>
#include <utility>
#include <vector>

// Where PlayerPrefs keeps its integers. Backends: memory (tests), SQLite (desktop), browser storage.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual bool Has(const std::string& key) const = 0;
    virtual int Get(const std::string& key, int defaultValue) const = 0;
    virtual void Set(const std::string& key, int value) = 0;
    // All of them or none: a backend that can commit several values at once does so.
    virtual void SetMany(const std::vector<std::pair<std::string, int>>& values) {
        for (const auto& [key, value] : values) Set(key, value);
    }
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};
