/*
 * Answers from a hash map that lives as long as the object; Get does not insert a missing key,
 * while Set inserts or replaces.
 */
#include "platform/storage/MemoryPrefsStore.hpp"

bool MemoryPrefsStore::Has(const std::string& key) const { return values_.count(key) > 0; }

int MemoryPrefsStore::Get(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void MemoryPrefsStore::Set(const std::string& key, int value) { values_[key] = value; }

void MemoryPrefsStore::Delete(const std::string& key) { values_.erase(key); }

void MemoryPrefsStore::DeleteAll() { values_.clear(); }
