/*
 * Keeps touching pairs in an open-addressed hash table with linear probing. Key 0 marks an empty
 * entry, so no pair may use it. The size is a power of two, which lets size - 1 serve as a mask,
 * and FindOrAdd keeps half the table empty so that searches end.
 */
#include "platform/physics/world/TouchTracker.hpp"

std::size_t TouchTracker::Home(std::uint64_t key) const {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<std::size_t>(key) & (table_.size() - 1);
}

void TouchTracker::Clear() {
    table_.clear();
    count_ = 0;
}

void TouchTracker::Grow() {
    std::vector<Entry> old;
    old.swap(table_);
    table_.assign(old.empty() ? 64 : old.size() * 2, Entry{});
    count_ = 0;
    for (const Entry& e : old) {
        if (e.pair.key == 0) continue;
        bool made = false;
        FindOrAdd(e.pair.key, made) = e;
    }
}

TouchTracker::Entry& TouchTracker::FindOrAdd(std::uint64_t key, bool& made) {
    // With 64 entries the 33rd pair (66 > 64) doubles the table. Growing moves entries, so earlier
    // references become invalid.
    if ((count_ + 1) * 2 > table_.size()) Grow();
    const std::size_t mask = table_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        Entry& e = table_[i];
        if (e.pair.key == key) return e;
        if (e.pair.key == 0) {
            e.pair.key = key;
            ++count_;
            made = true;
            return e;
        }
    }
}

void TouchTracker::Erase(std::uint64_t key) {
    const std::size_t mask = table_.size() - 1;
    std::size_t i = Home(key);
    while (table_[i].pair.key != key) {
        if (table_[i].pair.key == 0) return;
        i = (i + 1) & mask;
    }
    // Backward shift: pull later entries of the run into the hole so no search stops short.
    for (std::size_t j = (i + 1) & mask;; j = (j + 1) & mask) {
        if (table_[j].pair.key == 0) break;
        const std::size_t home = Home(table_[j].pair.key);
        // True when the entry's home lies after the hole, so it must stay. The second form handles
        // wrapping: hole 62, entry at 1, home 63.
        const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
        if (between) continue;
        table_[i] = table_[j];
        i = j;
    }
    table_[i] = Entry{};
    --count_;
}
