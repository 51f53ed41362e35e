#pragma once
#include <cstdint>
#include <vector>

// Remembers which collider pairs touched at the last physics step and turns this step's pairs
// into enter, stay and exit events. A pair's key is its colliders' registration serials, lower
// first; the pairs live in an open-addressing table, so a step costs in proportion to the pairs
// touching, and the events come in the order of this step's pairs (exits after, in table order):
// the same world gives the same messages. A pair whose collider left the world since is dropped
// without an exit.
class TouchTracker {
public:
    struct Pair {
        std::uint64_t key = 0;
        int slotA = -1;  // the collider with the lower serial
        int slotB = -1;
    };
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        Pair pair;
    };

    static Pair MakePair(int slotA, std::uint32_t serialA, int slotB, std::uint32_t serialB) {
        if (serialA > serialB) return {(std::uint64_t(serialB) << 32) | serialA, slotB, slotA};
        return {(std::uint64_t(serialA) << 32) | serialB, slotA, slotB};
    }
    static std::uint32_t SerialA(const Pair& p) { return static_cast<std::uint32_t>(p.key >> 32); }
    static std::uint32_t SerialB(const Pair& p) { return static_cast<std::uint32_t>(p.key); }

    // `current` may repeat a pair; `alive(slot, serial)` tells whether a collider is still in the world.
    // Without `stays`, pairs still touching are kept but not listed.
    template <class Alive>
    void Update(const std::vector<Pair>& current, Alive&& alive, std::vector<Event>& events, bool stays = true);
    void Clear();
    std::size_t touching() const { return count_; }

private:
    struct Entry {
        Pair pair;  // key 0: empty (serials start at 1)
        std::uint32_t stamp = 0;
    };
    // The entry for `key`, made (with `made` set) when it was not there.
    Entry& FindOrAdd(std::uint64_t key, bool& made);
    void Erase(std::uint64_t key);
    void Grow();
    std::size_t Home(std::uint64_t key) const;

    std::vector<Entry> table_;
    std::vector<std::uint64_t> leaving_;
    std::size_t count_ = 0;
    std::uint32_t step_ = 0;
};

template <class Alive>
void TouchTracker::Update(const std::vector<Pair>& current, Alive&& alive, std::vector<Event>& events, bool stays) {
    ++step_;
    std::size_t touchedNow = 0;
    // The table is far bigger than the caches hold: ask for the entries a few pairs ahead.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (i + kAhead < current.size() && !table_.empty()) __builtin_prefetch(&table_[Home(current[i + kAhead].key)]);
        const Pair& p = current[i];
        bool made = false;
        Entry& e = FindOrAdd(p.key, made);
        if (made) {
            e.pair = p;
            e.stamp = step_;
            ++touchedNow;
            events.push_back({Kind::Enter, p});
        } else if (e.stamp != step_) {
            e.stamp = step_;
            ++touchedNow;
            if (stays) events.push_back({Kind::Stay, e.pair});
        }
    }
    if (count_ == touchedNow) return;  // nothing can have ended
    leaving_.clear();
    for (const Entry& e : table_) {
        if (e.pair.key == 0 || e.stamp == step_) continue;
        leaving_.push_back(e.pair.key);
        if (alive(e.pair.slotA, SerialA(e.pair)) && alive(e.pair.slotB, SerialB(e.pair)))
            events.push_back({Kind::Exit, e.pair});
    }
    for (std::uint64_t key : leaving_) Erase(key);
}
