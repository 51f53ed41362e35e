#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/BlockPool.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/time/Engine.hpp"

TEST(BlockPool, KeepsFreedBlocksUpToItsLimit) {
    BlockPool pool(64, 128);  // keeps two blocks
    void* a = pool.Allocate(64);
    void* b = pool.Allocate(40);
    void* c = pool.Allocate(1);
    pool.Release(a);
    pool.Release(b);
    pool.Release(c);  // one too many: goes back to the heap
    pool.Release(nullptr);
    std::vector<void*> again{pool.Allocate(64), pool.Allocate(64)};
    EXPECT_EQ(b, again[0]);
    EXPECT_EQ(a, again[1]);
    for (void* block : again) {
        EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t));
        pool.Release(block);
    }
}

namespace {
struct Aligned : MonoBehaviour {
    alignas(64) float lanes[16] = {};
};
struct Large : MonoBehaviour {
    std::array<int, 1000> cells{};
};
}  // namespace

// Components of every size and alignment get sound memory, and it is reused across waves.
TEST(BlockPool, ComponentsOfAnySizeAndAlignment) {
    Engine engine;
    engine.NewScene("Test");
    GameObject* object = GameObject::Create("Holder");
    auto* aligned = object->AddComponent<Aligned>();
    auto* large = object->AddComponent<Large>();
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(aligned) % 64);
    aligned->lanes[15] = 1;
    large->cells[999] = 1;
    GameObject* copy = Object::Instantiate(object);
    EXPECT_EQ(0u, reinterpret_cast<std::uintptr_t>(copy->GetComponent<Aligned>()) % 64);
    EXPECT_EQ(1, copy->GetComponent<Large>()->cells[999]);

    // A freed object's memory serves the next one of its size.
    GameObject* first = GameObject::Create("First");
    const void* firstMemory = first;
    Object::DestroyImmediate(first);
    EXPECT_EQ(firstMemory, GameObject::Create("Second"));
}
