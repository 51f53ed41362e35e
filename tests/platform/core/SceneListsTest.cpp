#include <gtest/gtest.h>

#include <vector>

#include "platform/core/ComponentKind.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/MonoBehaviour.hpp"
#include "platform/core/Scene.hpp"
#include "platform/time/Engine.hpp"

namespace {
constexpr float kFrame = 1.0f / 60.0f;

struct Counter : MonoBehaviour {
    int id = 0;
    int starts = 0;
    std::vector<int>* started = nullptr;
    std::vector<int>* updated = nullptr;
    void Start() override {
        ++starts;
        started->push_back(id);
    }
    void Update() override { updated->push_back(id); }
};
struct Spare : MonoBehaviour {};

struct Live {
    int id;
    Ref<Counter> counter;
};

std::vector<int> Ids(const std::vector<Live>& live) {
    std::vector<int> ids;
    for (const Live& l : live) ids.push_back(l.id);
    return ids;
}

std::vector<int> Ids(const std::vector<Counter*>& found) {
    std::vector<int> ids;
    for (const Counter* c : found) ids.push_back(c->id);
    return ids;
}

// The scene's list of one class, walked the way the game's frequent lookups walk it.
std::vector<int> ListedIds(const Scene& scene, bool includeInactive) {
    std::vector<int> ids;
    scene.ForEachOfType<Counter>([&](Counter* c) { ids.push_back(c->id); }, includeInactive);
    return ids;
}
}  // namespace

// Objects come and go every frame, many of them before their Start, while the scene's lists keep
// holes and close them now and then; the passes and queries must see exactly the live objects,
// in creation order, and every Start must run once, in creation order.
TEST(SceneLists, PassesAndQueriesFollowTheLiveObjectsThroughChurn) {
    Engine engine;
    Scene& scene = engine.NewScene("Churn");
    std::vector<int> started, updated;
    std::vector<Live> live;
    int nextId = 0;
    for (int frame = 0; frame < 60; ++frame) {
        std::vector<int> expectStarted;
        for (int i = 0; i < 7; ++i) {
            GameObject* object = GameObject::Create("Counter");
            object->AddComponent<Spare>();
            auto* counter = object->AddComponent<Counter>();
            counter->id = nextId++;
            counter->started = &started;
            counter->updated = &updated;
            if (i % 2 == 1) {
                // Freed while waiting for its Start; the next objects take its handle slots.
                Object::DestroyImmediate(object);
                continue;
            }
            live.push_back({counter->id, counter});
            expectStarted.push_back(counter->id);
        }
        // An old object goes at the end of this frame, another one's spare component at once.
        if (live.size() > 5) {
            Object::Destroy(live[live.size() / 3].counter->gameObject());
            Object::DestroyImmediate(live[live.size() / 2].counter->GetComponent<Spare>());
        }
        // One object asleep for a frame, now and then: the lists keep it, the active-only walks skip it.
        if (frame > 0 && frame % 5 == 0 && !live.empty()) live.front().counter->gameObject()->SetActive(frame % 10 != 0);
        // With a destroy still pending, the list answers as the whole-scene query does.
        EXPECT_EQ(Ids(scene.FindObjectsOfType<Counter>()), ListedIds(scene, false)) << "frame " << frame;
        EXPECT_EQ(Ids(scene.FindObjectsOfType<Counter>(true)), ListedIds(scene, true)) << "frame " << frame;
        std::vector<int> expectUpdated;
        for (const Live& l : live)
            if (l.counter->gameObject()->activeInHierarchy()) expectUpdated.push_back(l.id);
        started.clear();
        updated.clear();
        engine.Frame(kFrame);
        EXPECT_EQ(expectStarted, started) << "frame " << frame;
        EXPECT_EQ(expectUpdated, updated) << "frame " << frame;
        std::erase_if(live, [](const Live& l) { return !l.counter; });
        EXPECT_EQ(Ids(live), Ids(scene.FindObjectsOfType<Counter>(true))) << "frame " << frame;
        EXPECT_EQ(Ids(scene.FindObjectsOfType<Counter>()), ListedIds(scene, false)) << "frame " << frame;
        EXPECT_EQ(Ids(live), ListedIds(scene, true)) << "frame " << frame;
    }
    for (const Live& l : live) EXPECT_EQ(1, l.counter->starts) << l.id;
    std::size_t objects = 0;
    for (const auto& object : scene.objects()) objects += object ? 1 : 0;
    EXPECT_EQ(live.size(), objects);
}

namespace {
struct Foo : MonoBehaviour {};
struct Bar : MonoBehaviour {};
struct FooBar : Foo {};
const ComponentKind kFoos{&ComponentKind::IsA<Foo>};
const ComponentKind kBars{&ComponentKind::IsA<Bar>};

std::vector<Component*> Listed(const Scene& scene, const ComponentKind& kind) {
    std::vector<Component*> found;
    scene.ForEachOfKind(kind, [&](Component* c) { found.push_back(c); });
    return found;
}
}  // namespace

// A kind list is made on first use and then kept up to date as components join, both for classes
// it has already asked about and for classes it meets later.
TEST(SceneLists, KindListsTakeInEveryComponentOfTheirKind) {
    Engine engine;
    Scene& scene = engine.NewScene("Kinds");
    Component* foo1 = GameObject::Create("A")->AddComponent<Foo>();
    EXPECT_EQ((std::vector<Component*>{foo1}), Listed(scene, kFoos));
    Component* bar1 = GameObject::Create("B")->AddComponent<Bar>();
    Component* foo2 = GameObject::Create("C")->AddComponent<Foo>();
    EXPECT_EQ((std::vector<Component*>{bar1}), Listed(scene, kBars));
    GameObject* mixed = GameObject::Create("D");
    Component* foo3 = mixed->AddComponent<Foo>();
    Component* bar2 = mixed->AddComponent<Bar>();
    Component* fooBar1 = mixed->AddComponent<FooBar>();
    Component* fooBar2 = GameObject::Create("E")->AddComponent<FooBar>();
    EXPECT_EQ((std::vector<Component*>{foo1, foo2, foo3, fooBar1, fooBar2}), Listed(scene, kFoos));
    EXPECT_EQ((std::vector<Component*>{bar1, bar2}), Listed(scene, kBars));

    Object::DestroyImmediate(foo2->gameObject());
    Object::DestroyImmediate(bar2);
    engine.Frame(kFrame);
    Component* bar3 = GameObject::Create("F")->AddComponent<Bar>();
    EXPECT_EQ((std::vector<Component*>{foo1, foo3, fooBar1, fooBar2}), Listed(scene, kFoos));
    EXPECT_EQ((std::vector<Component*>{bar1, bar3}), Listed(scene, kBars));
}
