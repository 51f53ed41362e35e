/*
 * A PrefsStore held in a hash map, with nothing written to disk; SetMany is inherited, so a batch
 * arrives as one Set per pair.
 */
#pragma once
#include <string>
#include <unordered_map>

#include "platform/storage/PrefsStore.hpp"

class MemoryPrefsStore : public PrefsStore {
public:
    bool Has(const std::string& key) const override;
    int Get(const std::string& key, int defaultValue) const override;
    void Set(const std::string& key, int value) override;
    void Delete(const std::string& key) override;
    void DeleteAll() override;

    size_t Count() const { return values_.size(); }

private:
    std::unordered_map<std::string, int> values_;
};
