#pragma once
#include <string>

// Where PlayerPrefs keeps its integers. Backends: memory (tests), SQLite (desktop), browser storage.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual bool Has(const std::string& key) const = 0;
    virtual int Get(const std::string& key, int defaultValue) const = 0;
    virtual void Set(const std::string& key, int value) = 0;
    virtual void Delete(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};
