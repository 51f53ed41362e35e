#pragma once
#include <cstdint>
#include <vector>

// Remembers which collider pairs touched at the last physics step and turns this step's pairs
// into enter, stay and exit events, in the order of the pairs' keys (so the same world gives
// the same messages). A key is the two colliders' registration serials, lower first; a pair
// whose collider left the world since is dropped without an exit.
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

    // `current` is sorted in place; `alive(slot, serial)` tells whether a collider is still in the world.
    template <class Alive>
    void Update(std::vector<Pair>& current, Alive&& alive, std::vector<Event>& events);
    void Clear() { previous_.clear(); }
    std::size_t touching() const { return previous_.size(); }

private:
    static void SortUnique(std::vector<Pair>& pairs);
    std::vector<Pair> previous_;
};

template <class Alive>
void TouchTracker::Update(std::vector<Pair>& current, Alive&& alive, std::vector<Event>& events) {
    SortUnique(current);
    std::size_t i = 0, j = 0;
    while (i < previous_.size() || j < current.size()) {
        if (j == current.size() || (i < previous_.size() && previous_[i].key < current[j].key)) {
            const Pair& gone = previous_[i++];
            if (alive(gone.slotA, SerialA(gone)) && alive(gone.slotB, SerialB(gone)))
                events.push_back({Kind::Exit, gone});
        } else if (i == previous_.size() || current[j].key < previous_[i].key) {
            events.push_back({Kind::Enter, current[j++]});
        } else {
            events.push_back({Kind::Stay, current[j++]});
            ++i;
        }
    }
    previous_.swap(current);
}
