#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/ComponentKind.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

class Engine;

// The objects of one loaded scene (or of the template store, which never runs lifecycle
// callbacks). Owns its game objects; keeps their components in creation order, which is the
// order of every per-frame pass and of the find-all queries.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool runsLifecycle = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool runsLifecycle() const { return runsLifecycle_; }

    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr);
    // The bare copy of `original` (no components but its transform) as the last child of
    // `parent`; only while building, so nothing is woken or re-placed.
    GameObject* CreateCopyOf(const GameObject& original, Transform* parent);
    std::vector<GameObject*> GetRootGameObjects() const;
    // The active objects of a tag in creation order, from the scene's index of tags (the
    // default tag is not indexed, so asking for it walks every object).
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& path) const;

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // What FindObjectsOfType finds, in the same order, from the scene's list of T's rather than
    // a walk over every component: for code that looks often. `fn` may return false to stop.
    template <class T, class Fn>
    void ForEachOfType(Fn&& fn, bool includeInactive = false) const;

    // While a scene is being built its callbacks wait; FinishBuilding runs every Awake and
    // OnEnable of the scene, in creation order, before any Start.
    void BeginBuilding() { building_ = true; }
    void FinishBuilding();
    bool building() const { return building_; }
    void SetBuilding(bool building) { building_ = building; }

    // Lifecycle plumbing.
    void OnComponentAttached(Component* component);
    void WakeHierarchy(GameObject* root);   // became active in hierarchy
    void SleepHierarchy(GameObject* root);  // became inactive in hierarchy
    void WakeComponent(Component* component);
    void EnableComponent(Component* component);
    void DisableComponent(Component* component);
    // An object of this scene changed its tag from `previous`.
    void Retag(GameObject* object, const std::string& previous);

    // Frame passes.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    template <class Fn>
    void ForEachLiveComponent(Fn&& fn) const;
    // Calls `fn` for every live component of `kind`, in creation order; components that join
    // during the walk wait for the next one.
    template <class Fn>
    void ForEachOfKind(const ComponentKind& kind, Fn&& fn) const;

    // Destruction, carried out by the engine at its one point in the frame.
    void DestroyGameObjectNow(GameObject* object);
    void RemoveComponentNow(Component* component);
    // Every object gets OnDisable and OnDestroy, then all are freed (but those kept across loads).
    std::vector<std::unique_ptr<GameObject>> Unload(bool keepSurvivors);
    void Adopt(std::unique_ptr<GameObject> object);
    // Closes the holes freed objects left in the lists, once there are enough of them to be
    // worth the renumbering.
    void Compact();
    template <class List>
    static void CloseHoles(List& list);

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    const std::vector<Component*>& components() const { return components_; }

private:
    void CollectHierarchy(GameObject* root, std::vector<GameObject*>& out) const;
    std::vector<Ref<GameObject>> CollectHierarchyRefs(GameObject* root) const;
    void Forget(GameObject* object);
    // Every entry into and exit from components_ goes through these, which keep the kind lists
    // in step with it.
    void TakeSlot(Component* component);
    void GiveUpSlot(Component* component);
    void AwaitStart(Component* component);

    // One kind's components in components_ order; the slot stays when the component goes (its
    // pointer is nulled) so removal can search by slot.
    struct KindEntry {
        int slot;
        Component* component;
    };
    struct KindList {
        const ComponentKind* kind = nullptr;  // none until first asked for
        std::vector<KindEntry> entries;
    };
    KindList& ListOf(const ComponentKind& kind) const;

    // One tag's objects in objects_ order, kept like the kind lists: a leaving object's entry is
    // nulled and keeps its slot, so the entries stay sorted by slot until the holes are closed.
    struct TagEntry {
        int slot;
        GameObject* object;
    };
    struct TagList {
        std::vector<TagEntry> entries;
        std::size_t holes = 0;
    };
    bool Holds(const GameObject* object) const;
    void ListTag(GameObject* object);
    void UnlistTag(GameObject* object, const std::string& tag);
    static void CloseTagHoles(TagList& list);
    template <class Fn>
    void ForEachWithTag(const std::string& tag, Fn&& fn) const;

    std::string name_;
    int buildIndex_ = -1;
    bool runsLifecycle_ = true;
    bool building_ = false;
    // Holes left in objects_ and components_ since the last compaction. Compacting renumbers
    // everything after the first hole, so it waits until the holes are a good part of the lists.
    std::size_t objectHoles_ = 0;
    std::size_t componentHoles_ = 0;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null where freed
    std::vector<Component*> components_;                // creation order; null where removed
    // Held by handle, so a component freed before its Start simply reads as gone: no search of
    // this list when many unstarted objects go in one frame.
    struct PendingStart {
        std::uint32_t index;
        std::uint32_t generation;
    };
    std::vector<PendingStart> pendingStart_;
    std::unordered_map<std::string, TagList> tagLists_;
    mutable std::array<KindList, ComponentKind::kMaxKinds> kindLists_;
    mutable std::uint32_t listedKinds_ = 0;
    mutable std::uint32_t listedPerClassKinds_ = 0;  // those of listedKinds_ answered once per class
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (Component* c : components_) {
        if (!c || c->lifecycle().destroyRequested) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (T* typed = Component::Cast<T>(c)) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (Component* c : components_) {
        if (!c || c->lifecycle().destroyRequested) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (T* typed = Component::Cast<T>(c)) found.push_back(typed);
    }
    return found;
}

template <class T, class Fn>
void Scene::ForEachOfType(Fn&& fn, bool includeInactive) const {
    const std::vector<KindEntry>& entries = ListOf(ComponentKind::Of<T>()).entries;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
        Component* c = entries[i].component;
        if (!c || c->lifecycle().destroyRequested) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        T* typed = static_cast<T*>(c);
        if constexpr (std::is_same_v<decltype(fn(typed)), bool>) {
            if (!fn(typed)) return;
        } else {
            fn(typed);
        }
    }
}

template <class Fn>
void Scene::ForEachLiveComponent(Fn&& fn) const {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = components_[i]) fn(c);
}

template <class Fn>
void Scene::ForEachOfKind(const ComponentKind& kind, Fn&& fn) const {
    const std::vector<KindEntry>& entries = ListOf(kind).entries;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count && i < entries.size(); ++i)
        if (Component* c = entries[i].component) fn(c);
}
