// Copying a template the size of a board part: 20 objects, 40 components besides their
// transforms, with references between them that the copy must re-point.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/time/Engine.hpp"

namespace {
struct Wiring : MonoBehaviour {
    Ref<GameObject> next;
    Ref<Transform> root;
    int level = 1;
    float charge = 0.5f;
    std::string label = "wire";
    Wiring() = default;
    Wiring(const Wiring& other) = default;
};

GameObject* MakeTemplate() {
    GameObject* root = GameObject::CreateTemplate("Part");
    std::vector<GameObject*> all{root};
    for (int i = 1; i < 20; ++i) {
        // Two levels: five arms under the root, three pieces under each arm.
        Transform* parent = i <= 5 ? root->transform() : all[static_cast<std::size_t>(1 + (i - 6) % 5)]->transform();
        GameObject* child = GameObject::Create("Piece_" + std::to_string(i), parent);
        child->transform()->SetLocalPosition({static_cast<float>(i), 0, 0});
        all.push_back(child);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i]->AddComponent<BoxCollider>()->isTrigger = i % 2 == 0;
        Wiring* w = all[i]->AddComponent<Wiring>();
        w->next = all[(i + 1) % all.size()];
        w->root = root->transform();
    }
    return root;
}

// `leftOut` arms (of five) stay out of each copy, as a fired soldier leaves its board look.
void Copies(benchmark::State& state, int leftOutArms) {
    Engine engine;
    engine.NewScene("Bench");
    GameObject* part = MakeTemplate();
    std::vector<const GameObject*> leftOut;
    for (int i = 0; i < leftOutArms; ++i) leftOut.push_back(part->transform()->GetChild(i)->gameObject());
    std::vector<GameObject*> copies;
    copies.reserve(256);
    for (auto _ : state) {
        copies.push_back(leftOut.empty()
                             ? Object::Instantiate(part)
                             : Object::InstantiateWithout(part, leftOut, Vector3::zero(), Quaternion::identity()));
        if (copies.size() == 256) {
            state.PauseTiming();
            for (GameObject* copy : copies) Object::DestroyImmediate(copy);
            copies.clear();
            engine.Frame(1.0f / 60);
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(copies.data());
}

void BM_InstantiatePart(benchmark::State& state) { Copies(state, 0); }
BENCHMARK(BM_InstantiatePart)->Unit(benchmark::kMicrosecond);

void BM_InstantiatePartWithoutFourArms(benchmark::State& state) { Copies(state, 4); }
BENCHMARK(BM_InstantiatePartWithoutFourArms)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
