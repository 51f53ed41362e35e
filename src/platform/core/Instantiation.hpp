#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Object.hpp"

class GameObject;
class RefBase;

// While a hierarchy is being copied, every Ref copied along records itself here; once all is
// copied, the refs that point into the original are re-pointed at the matching copies.
class Instantiation {
public:
    Instantiation();
    ~Instantiation();
    Instantiation(const Instantiation&) = delete;
    Instantiation& operator=(const Instantiation&) = delete;

    // Each original once (the copy walks a tree).
    void Map(const Object* original, Object* copy) {
        buffers_->copies.push_back({original->HandleIndex(), original->HandleGeneration(), copy});
    }
    // Parts of the original that are not copied: refs to them end up absent rather than
    // pointing back into the original.
    void LeaveOut(std::span<const GameObject* const> leftOut) { leftOut_ = leftOut; }
    bool LeavesOut(const GameObject* original) const;
    // Re-points the recorded refs and stops recording.
    void Finish();

    static void Record(RefBase* ref);

    // The originals by handle, as the refs hold them, so matching a ref reads neither the ref's
    // target nor the handle table. A flat list, sorted once at the end: a copy maps a few dozen
    // objects, and a hash map would allocate for each.
    struct Copy {
        std::uint32_t index;
        std::uint32_t generation;
        Object* copy;
    };
    struct Buffers {
        std::vector<Copy> copies;
        std::vector<RefBase*> refs;
    };

private:
    bool InsideLeftOut(const Object* target) const;

    // The outermost copy borrows buffers kept from the last one, so copying allocates nothing
    // here once the lists have grown; a copy made from inside a copy uses its own.
    Buffers own_;
    Buffers* buffers_ = &own_;
    bool borrowed_ = false;
    Instantiation* previous_ = nullptr;
    bool finished_ = false;
    std::span<const GameObject* const> leftOut_;
};
