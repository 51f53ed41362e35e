/*
 * Keeps the handle table behind Ref and re-points refs inside freshly copied objects. Each Object
 * takes a slot when constructed and gives it back when destroyed, raising the slot's generation so
 * that older refs stop matching. While an Instantiation is current on the thread, each RefBase
 * made by copying records its address there. Finish then turns refs to the originals into refs to
 * their copies.
 */
#include "platform/core/Object.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Instantiation.hpp"
#include "platform/core/Ref.hpp"
#include "platform/services/Assert.hpp"

namespace {
using HandleSlot = Object::HandleSlot;

struct HandleTable {
    std::vector<HandleSlot> slots{HandleSlot{}};  // slot 0 is never used
    std::vector<std::uint32_t> free;
    int nextInstanceId = 1;
};

// Never destroyed: objects held by other statics (shared assets) may be freed after this
// file's statics would be.
HandleTable& Table() {
    static HandleTable* table = new HandleTable;
    return *table;
}

thread_local Instantiation* currentInstantiation = nullptr;
thread_local Instantiation::Buffers spareBuffers;
thread_local bool spareBuffersLent = false;
}  // namespace

Object::Object() { Register(); }
Object::Object(const Object&) { Register(); }

// A freed slot is reused before the table grows, and the object takes on whatever generation the
// slot has reached.
void Object::Register() {
    HandleTable& table = Table();
    instanceId_ = table.nextInstanceId++;
    if (!table.free.empty()) {
        handleIndex_ = table.free.back();
        table.free.pop_back();
    } else {
        handleIndex_ = static_cast<std::uint32_t>(table.slots.size());
        table.slots.push_back({});
        // Growing may move the vector, so the pointer and count that Lookup reads are renewed
        // here. Reusing a slot moves nothing and needs no renewal.
        handleSlots_ = table.slots.data();
        handleSlotCount_ = static_cast<std::uint32_t>(table.slots.size());
    }
    HandleSlot& slot = table.slots[handleIndex_];
    slot.object = this;
    handleGeneration_ = slot.generation;
}

// A ref holding slot 5, generation 1 reads as absent once the slot reaches generation 2, even
// after another object takes slot 5.
Object::~Object() {
    HandleTable& table = Table();
    HandleSlot& slot = table.slots[handleIndex_];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;  // generation 0 means "no object"
    table.free.push_back(handleIndex_);
}

RefBase::RefBase(const RefBase& other) : index_(other.index_), generation_(other.generation_) {
    if (currentInstantiation) Instantiation::Record(this);
}

Instantiation::Instantiation() : previous_(currentInstantiation) {
    currentInstantiation = this;
    // One instantiation per thread borrows the spare buffers; one nested inside it finds them lent
    // and does without.
    if (!spareBuffersLent) {
        spareBuffersLent = true;
        borrowed_ = true;
        buffers_ = &spareBuffers;
    }
}

Instantiation::~Instantiation() {
    if (!finished_) Finish();
    if (borrowed_) {
        spareBuffers.copies.clear();
        spareBuffers.refs.clear();
        spareBuffersLent = false;
    }
}

void Instantiation::Record(RefBase* ref) {
    if (currentInstantiation) currentInstantiation->buffers_->refs.push_back(ref);
}

void Instantiation::Finish() {
    VL_ASSERT(currentInstantiation == this, "instantiations finish in reverse order");
    // The outer instantiation, if there is one, becomes current again and records the copies that
    // follow.
    currentInstantiation = previous_;
    finished_ = true;
    auto& copies = buffers_->copies;
    // Sorted by handle index for the binary search below. A ref to index 7, generation 2 is
    // re-pointed just when an original with both numbers was copied; other refs keep their target
    // unless it was left out.
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.index < b.index; });
    for (RefBase* ref : buffers_->refs) {
        // A ref to a freed object has an old generation and matches no original.
        auto found = std::lower_bound(copies.begin(), copies.end(), ref->index_,
                                      [](const Copy& entry, std::uint32_t index) { return entry.index < index; });
        if (found != copies.end() && found->index == ref->index_ && found->generation == ref->generation_)
            ref->Reset(found->copy);
        else if (!leftOut_.empty() && InsideLeftOut(ref->GetObject())) ref->Reset(nullptr);
    }
    // These are bare addresses of refs inside the copies, so they are not kept past this point.
    buffers_->refs.clear();
}

bool Instantiation::LeavesOut(const GameObject* original) const {
    return std::find(leftOut_.begin(), leftOut_.end(), original) != leftOut_.end();
}

// Climbs from the target, or from a component's object, through its parents, so anything below a
// left-out object counts as left out too.
bool Instantiation::InsideLeftOut(const Object* target) const {
    const GameObject* object = dynamic_cast<const GameObject*>(target);
    if (!object)
        if (const auto* component = dynamic_cast<const Component*>(target)) object = component->gameObject();
    for (; object; object = object->transform()->parent() ? object->transform()->parent()->gameObject() : nullptr)
        if (LeavesOut(object)) return true;
    return false;
}
