#include <gtest/gtest.h>

#include <string>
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
        if (frame > 0 && frame % 5 == 0 && !live.empty())
            live.front().counter->gameObject()->SetActive(frame % 10 != 0);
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

namespace {
const std::vector<std::string> kTags = {"Enemy", "Target", "Shot", GameObject::kUntagged};

// What the tag queries answered before the scene kept an index: a walk over every object.
std::vector<GameObject*> WalkedWithTag(const Scene& scene, const std::string& tag) {
    std::vector<GameObject*> found;
    for (const auto& object : scene.objects())
        if (object && object->tag() == tag && object->activeInHierarchy() && !object->destroyRequested())
            found.push_back(object.get());
    return found;
}

void ExpectTagQueriesMatchTheWalk(const Scene& scene, const std::string& when) {
    for (const std::string& tag : kTags) {
        const std::vector<GameObject*> walked = WalkedWithTag(scene, tag);
        EXPECT_EQ(walked, scene.FindGameObjectsWithTag(tag)) << tag << " " << when;
        EXPECT_EQ(walked.empty() ? nullptr : walked.front(), scene.FindWithTag(tag)) << tag << " " << when;
    }
}
}  // namespace

// Tagged objects are made, copied from templates, retagged, put to sleep, moved under sleeping
// parents and destroyed, and survive scene loads, while the lists keep holes and close them; the
// tag queries must answer exactly what a walk over the scene answers, in the same order.
TEST(SceneLists, TagQueriesFollowTheSceneThroughChurn) {
    Engine engine;
    engine.sceneManager().SetBuildList({{"Churn", [](Scene&) { GameObject::Create("Built")->SetTag("Target"); }}});
    engine.LoadSceneNow(0);
    GameObject* enemyTemplate = GameObject::CreateTemplate("EnemyTemplate");
    enemyTemplate->SetTag("Enemy");
    GameObject::Create("Child", enemyTemplate->transform())->SetTag("Shot");
    std::vector<Ref<GameObject>> live;
    for (int frame = 0; frame < 80; ++frame) {
        Scene* scene = &engine.activeScene();
        for (int i = 0; i < 6; ++i) {
            GameObject* object = i % 3 == 0 ? Object::Instantiate(enemyTemplate) : GameObject::Create("Plain");
            if (i % 3 == 1) object->SetTag(kTags[static_cast<std::size_t>(frame + i) % kTags.size()]);
            if (i == 5) {
                Object::DestroyImmediate(object);
                continue;
            }
            live.emplace_back(object);
        }
        std::erase_if(live, [](const Ref<GameObject>& o) { return !o; });
        const std::size_t n = live.size();
        // An older object changes its tag: it takes its creation place in its new tag's list.
        live[(frame * 7) % n]->SetTag(kTags[static_cast<std::size_t>(frame) % kTags.size()]);
        if (frame % 3 == 0) live[(frame * 5) % n]->SetActive(false);
        if (frame % 4 == 0) live[(frame * 3) % n]->SetActive(true);
        if (frame % 5 == 0 && n > 2) live[n - 1]->transform()->SetParent(live[n / 2]->transform());
        if (frame % 9 == 0 && n > 1) live[(frame * 11) % n]->dontDestroyOnLoad = true;
        if (n > 8) Object::Destroy(live[n / 3].get());
        if (n > 8 && frame % 2 == 0) Object::DestroyImmediate(live[n / 4].get());
        ExpectTagQueriesMatchTheWalk(*scene, "before frame " + std::to_string(frame));
        engine.Frame(kFrame);
        if (frame % 20 == 19) engine.LoadSceneNow(0);
        ExpectTagQueriesMatchTheWalk(engine.activeScene(), "after frame " + std::to_string(frame));
    }
}
