/*
 * Owns a scene's game objects, drives the callbacks of their components and finds objects by path
 * or tag. Objects and components sit in arrays indexed by slot. Freeing one leaves a null hole, so
 * the other slots stay valid, and the kind and tag lists, sorted by slot, can be searched by
 * halving until Compact renumbers everything together. A component that becomes active gets Awake
 * and OnEnable, waits in a queue for Start, and is ticked only after that. While a scene is being
 * built callbacks are held back, and FinishBuilding then wakes what was gathered.
 */
#include "platform/core/Scene.hpp"

#include <algorithm>

#include "platform/core/Ref.hpp"
#include "platform/core/Transform.hpp"
#include "platform/services/Assert.hpp"

namespace {
bool Ticks(const Component& c, std::uint8_t tick) { return (c.ticks() & tick) != 0; }
// Per component, not per class: a component made without AddComponent takes every pass.
const ComponentKind kFixedUpdaters{[](const Component& c) { return Ticks(c, Component::kFixedUpdateTick); }, false};
const ComponentKind kUpdaters{[](const Component& c) { return Ticks(c, Component::kUpdateTick); }, false};
const ComponentKind kLateUpdaters{[](const Component& c) { return Ticks(c, Component::kLateUpdateTick); }, false};
}  // namespace

Scene::Scene(std::string name, int buildIndex, bool runsLifecycle)
    : name_(std::move(name)), buildIndex_(buildIndex), runsLifecycle_(runsLifecycle) {}

Scene::~Scene() {
    // Children before parents does not matter here: nothing is called back, objects just go.
    for (auto& object : objects_)
        if (object) object->scene_ = nullptr;
    // Every object has lost its scene pointer by now, so no destructor can reach the half-emptied
    // scene through it.
    objects_.clear();
}

GameObject* Scene::CreateGameObject(const std::string& name, Transform* parent) {
    auto object = std::make_unique<GameObject>(this, name);
    GameObject* raw = object.get();
    // The slot is the index the object takes with the push below.
    raw->sceneSlot_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    if (parent) raw->transform()->SetParent(parent, false);
    // The transform attached before the object had a slot: register it now.
    OnComponentAttached(raw->transform());
    return raw;
}

GameObject* Scene::CreateCopyOf(const GameObject& original, Transform* parent) {
    VL_ASSERT(building_, "copies are made while their scene holds its callbacks");
    auto object = std::make_unique<GameObject>(this, original);
    GameObject* raw = object.get();
    raw->sceneSlot_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    if (parent) parent->AttachChild(raw->transform());
    // The copy arrives with its tag already set, and listing it needs the slot assigned above.
    ListTag(raw);
    // With building_ set this only lists the transform; its callbacks wait for FinishBuilding.
    OnComponentAttached(raw->transform());
    return raw;
}

// Takes in an object that Unload released. The lifecycle flags travel with each component, so
// Awake and OnEnable are not called a second time; only the slots and list entries are new.
void Scene::Adopt(std::unique_ptr<GameObject> object) {
    GameObject* raw = object.get();
    raw->scene_ = this;
    raw->sceneSlot_ = static_cast<int>(objects_.size());
    objects_.push_back(std::move(object));
    ListTag(raw);
    for (auto& c : raw->components_) {
        TakeSlot(c.get());
        // A survivor enabled just before the load has not started yet: it starts here.
        if (c->lifecycle_.enableCalled && !c->lifecycle_.started) AwaitStart(c.get());
    }
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : objects_)
        if (object && !object->transform()->parent()) roots.push_back(object.get());
    return roots;
}

// Visits the active objects with this tag in slot order until `fn` returns false.
template <class Fn>
void Scene::ForEachWithTag(const std::string& tag, Fn&& fn) const {
    auto wanted = [](const GameObject* object) {
        return object && object->activeInHierarchy() && !object->destroyRequested();
    };
    // Untagged objects are kept in no tag list, so this tag needs a walk over all objects.
    if (tag == GameObject::kUntagged) {
        for (const auto& object : objects_)
            if (wanted(object.get()) && object->tag_ == tag && !fn(object.get())) return;
        return;
    }
    auto list = tagLists_.find(tag);
    if (list == tagLists_.end()) return;
    // An entry may be a hole; `wanted` turns down the null.
    for (const TagEntry& e : list->second.entries)
        if (wanted(e.object) && !fn(e.object)) return;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    ForEachWithTag(tag, [&](GameObject* object) {
        found = object;
        return false;
    });
    return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    ForEachWithTag(tag, [&](GameObject* object) {
        found.push_back(object);
        return true;
    });
    return found;
}

GameObject* Scene::Find(const std::string& path) const {
    if (path.empty()) return nullptr;
    // "House/Door/Lock" splits into "House" and "Door/Lock". Without a slash, find gives npos,
    // substr takes the whole path and the rest stays empty.
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.size() > first.size() ? path.substr(first.size() + 1) : std::string();
    for (const auto& object : objects_) {
        if (!object || object->transform()->parent() || object->name != first || object->destroyRequested()) continue;
        if (rest.empty()) return object.get();
        // A root with the right name but no such descendant does not end the search: another root
        // may share the name.
        if (Transform* t = object->transform()->Find(rest)) return t->gameObject();
    }
    return nullptr;
}

// ---- kind lists ----------------------------------------------------------------------------

void Scene::TakeSlot(Component* c) {
    c->sceneSlot_ = static_cast<int>(components_.size());
    c->sceneKinds_ = 0;
    components_.push_back(c);
    std::uint32_t kinds = listedKinds_;
    // Once the class has been asked about every listed kind, its answers rule those kinds out
    // without asking again.
    const Component::TypeRecord* type = c->typeRecord();
    // Say kinds 1, 2 and 3 are listed (binary 1110), 1 and 2 are per class (0110) and the class
    // matched only 1 (0010). The mask leaves 1010: kind 2 is ruled out, while kind 3 is still
    // asked because its answer may differ between components.
    if (type && (type->kindsKnown & listedPerClassKinds_) == listedPerClassKinds_)
        kinds &= ~listedPerClassKinds_ | type->kindsMatched;
    // Each round takes the lowest set bit and then clears it, so 1010 yields index 1, then 3.
    for (; kinds; kinds &= kinds - 1) {
        const int index = __builtin_ctz(kinds);
        KindList& list = kindLists_[static_cast<std::size_t>(index)];
        if (list.kind->Matches(*c)) {
            // The new slot is the highest so far, so appending keeps the list sorted.
            list.entries.push_back({c->sceneSlot_, c});
            c->sceneKinds_ |= std::uint32_t{1} << index;
        }
    }
}

void Scene::GiveUpSlot(Component* c) {
    // The slot must still hold this very component, which makes a repeated call, or one for a
    // component with slot -1, do nothing.
    const int slot = c->sceneSlot_;
    if (slot < 0 || slot >= static_cast<int>(components_.size()) || components_[static_cast<std::size_t>(slot)] != c)
        return;
    // Nulled rather than erased: erasing would shift every later slot away from the number its
    // component carries.
    components_[static_cast<std::size_t>(slot)] = nullptr;
    ++componentHoles_;
    // Only the lists that took it: each was marked on the component as it went in.
    std::uint32_t kinds = c->sceneKinds_;
    c->sceneKinds_ = 0;
    for (; kinds; kinds &= kinds - 1) {
        auto& entries = kindLists_[static_cast<std::size_t>(__builtin_ctz(kinds))].entries;
        auto found = std::lower_bound(entries.begin(), entries.end(), slot,
                                      [](const KindEntry& e, int s) { return e.slot < s; });
        // The entry keeps its slot number, so the list stays sorted for later searches.
        if (found != entries.end() && found->slot == slot && found->component == c) found->component = nullptr;
    }
}

// A kind's list is built the first time it is asked for; from then on TakeSlot and GiveUpSlot keep
// it current.
Scene::KindList& Scene::ListOf(const ComponentKind& kind) const {
    KindList& list = kindLists_[static_cast<std::size_t>(kind.index())];
    if (!list.kind) {
        list.kind = &kind;
        listedKinds_ |= std::uint32_t{1} << kind.index();
        if (kind.perClass()) listedPerClassKinds_ |= std::uint32_t{1} << kind.index();
        // Walking in slot order builds the list already sorted.
        for (Component* c : components_)
            if (c && kind.Matches(*c)) {
                list.entries.push_back({c->sceneSlot_, c});
                c->sceneKinds_ |= std::uint32_t{1} << kind.index();
            }
    }
    return list;
}

// ---- tag lists -----------------------------------------------------------------------------

bool Scene::Holds(const GameObject* object) const {
    // A number out of range, a hole or another object in that slot all mean the object is not held
    // here.
    const int slot = object->sceneSlot_;
    return slot >= 0 && slot < static_cast<int>(objects_.size()) &&
           objects_[static_cast<std::size_t>(slot)].get() == object;
}

void Scene::ListTag(GameObject* object) {
    if (object->tag_ == GameObject::kUntagged) return;
    auto& entries = tagLists_[object->tag_].entries;
    // A new object goes at the end; only a retagged one lands in between.
    auto at = std::lower_bound(entries.begin(), entries.end(), object->sceneSlot_,
                               [](const TagEntry& e, int s) { return e.slot < s; });
    // An object retagged away and back may meet its own old hole with the same slot. It goes in
    // front of that hole, so the search in UnlistTag reaches the live entry first.
    entries.insert(at, {object->sceneSlot_, object});
}

// The tag is passed in because, on a retag, the object already carries the new one.
void Scene::UnlistTag(GameObject* object, const std::string& tag) {
    if (tag == GameObject::kUntagged) return;
    auto list = tagLists_.find(tag);
    if (list == tagLists_.end()) return;
    auto& entries = list->second.entries;
    auto found = std::lower_bound(entries.begin(), entries.end(), object->sceneSlot_,
                                  [](const TagEntry& e, int s) { return e.slot < s; });
    if (found == entries.end() || found->object != object) return;
    // In a list of 6 entries the third hole brings on the closing, as 3 * 2 >= 6.
    found->object = nullptr;
    // Closed once holes are half the list, so a tag whose objects come and go stays short.
    if (++list->second.holes * 2 >= entries.size()) CloseTagHoles(list->second);
}

// Slots are read afresh from the objects because Compact may just have renumbered them. The write
// position never passes the read position, so the list can be packed in place.
void Scene::CloseTagHoles(TagList& list) {
    std::size_t kept = 0;
    for (const TagEntry& e : list.entries)
        if (e.object) list.entries[kept++] = {e.object->sceneSlot_, e.object};
    list.entries.resize(kept);
    list.holes = 0;
}

// Expects the object's tag to be changed already; `previous` names the list it has to leave.
void Scene::Retag(GameObject* object, const std::string& previous) {
    // An object still being made is listed once it has its slot.
    if (!Holds(object)) return;
    UnlistTag(object, previous);
    ListTag(object);
}

// ---- lifecycle -----------------------------------------------------------------------------

void Scene::OnComponentAttached(Component* component) {
    // May be called again for a component that already has a slot, which it then keeps. Listing
    // happens even where no callbacks run, so only waking is held back below.
    if (component->sceneSlot_ < 0) TakeSlot(component);
    if (!runsLifecycle_ || building_) return;
    if (component->gameObject()->activeInHierarchy()) WakeComponent(component);
}

// Awake runs once in a component's life, while OnEnable runs at each change to active and enabled.
// Calling this again for a component that is already awake and enabled does nothing.
void Scene::WakeComponent(Component* c) {
    if (!runsLifecycle_ || building_ || c->lifecycle_.destroyRequested) return;
    if (!c->gameObject()->activeInHierarchy()) return;
    if (!c->lifecycle_.awoken) {
        // Set before the call, so that waking the component again from within its own Awake does
        // not repeat it. everActive later decides whether OnDestroy is due.
        c->lifecycle_.awoken = true;
        c->lifecycle_.everActive = true;
        c->Awake();
    }
    // Awake may have switched the object or the component off.
    if (c->enabled_ && !c->lifecycle_.enableCalled && c->gameObject()->activeInHierarchy()) EnableComponent(c);
}

void Scene::EnableComponent(Component* c) {
    c->lifecycle_.enableCalled = true;
    c->OnEnable();
    // A component that has already started is enabled again without a second Start.
    if (!c->lifecycle_.started) AwaitStart(c);
}

// Kept as slot and generation, not as a pointer, so a component freed while waiting is noticed.
// One switched off and on while waiting is queued twice, and the started flag lets only one entry
// through.
void Scene::AwaitStart(Component* c) { pendingStart_.push_back({c->HandleIndex(), c->HandleGeneration()}); }

void Scene::DisableComponent(Component* c) {
    // Pairs each OnDisable with an earlier OnEnable: a component that was never enabled, or is
    // already disabled, gets no call.
    if (!c->lifecycle_.enableCalled) return;
    c->lifecycle_.enableCalled = false;
    c->OnDisable();
}

// Puts parents before their children and appends to `out`, so Unload can gather several roots in
// one list.
void Scene::CollectHierarchy(GameObject* root, std::vector<GameObject*>& out) const {
    out.push_back(root);
    for (Transform* child : root->transform()->children()) CollectHierarchy(child->gameObject(), out);
}

// As refs: a callback of one object may free another object of the hierarchy at once.
std::vector<Ref<GameObject>> Scene::CollectHierarchyRefs(GameObject* root) const {
    // Gathered in a kept list (nothing is called back while gathering), so the result is the
    // one allocation.
    thread_local std::vector<GameObject*> hierarchy;
    hierarchy.clear();
    CollectHierarchy(root, hierarchy);
    return {hierarchy.begin(), hierarchy.end()};
}

void Scene::WakeHierarchy(GameObject* root) {
    if (!runsLifecycle_ || building_) return;
    for (const Ref<GameObject>& object : CollectHierarchyRefs(root)) {
        // Index loop: Awake may add components to its own object.
        for (std::size_t i = 0; object && i < object->components_.size(); ++i)
            WakeComponent(object->components_[i].get());
    }
}

// The object is tested through its ref at each step, since OnDisable or OnStopped may free it.
void Scene::SleepHierarchy(GameObject* root) {
    if (!runsLifecycle_ || building_) return;
    for (const Ref<GameObject>& object : CollectHierarchyRefs(root)) {
        for (std::size_t i = 0; object && i < object->components_.size(); ++i) {
            Component* c = object->components_[i].get();
            DisableComponent(c);
            // Called for disabled components as well, because coroutines go on running when a
            // component is merely disabled.
            c->OnStopped();
        }
    }
}

void Scene::FinishBuilding() {
    building_ = false;
    if (!runsLifecycle_) return;
    // The size is read again each round, so components added by an Awake are reached too; the
    // lifecycle flags keep those already awake from waking twice.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (Component* c = components_[i]) WakeComponent(c);
}

void Scene::RunPendingStarts() {
    // Walked in place, not from a copy: a component freed by an earlier Start reads as gone, and
    // components enabled by a Start join the end of the same walk.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        auto* c = static_cast<Component*>(Object::Lookup(pendingStart_[i].index, pendingStart_[i].generation));
        // A component that is inactive now loses its place in the queue; EnableComponent queues it
        // again when it comes back.
        if (!c || c->lifecycle_.started || !c->isActiveAndEnabled()) continue;
        c->lifecycle_.started = true;
        c->Start();
    }
    pendingStart_.clear();
}

void Scene::RunFixedUpdate() {
    // Starts run ahead of the ticks, so a component's Start comes before its first FixedUpdate.
    RunPendingStarts();
    ForEachOfKind(kFixedUpdaters, [](Component* c) {
        // A component enabled during this very walk has not started yet, so it is passed over
        // until a later pass has run its Start.
        if (c->lifecycle_.started && c->isActiveAndEnabled()) c->FixedUpdate();
    });
}

void Scene::RunUpdate() {
    // Components enabled during FixedUpdate get their Start here, in time for this Update.
    RunPendingStarts();
    ForEachOfKind(kUpdaters, [](Component* c) {
        if (c->lifecycle_.started && c->isActiveAndEnabled()) c->Update();
    });
}

void Scene::RunLateUpdate() {
    // A new component enabled by an Update starts here, so its first tick is a LateUpdate.
    RunPendingStarts();
    ForEachOfKind(kLateUpdaters, [](Component* c) {
        if (c->lifecycle_.started && c->isActiveAndEnabled()) c->LateUpdate();
    });
}

// ---- destruction ---------------------------------------------------------------------------

void Scene::DestroyGameObjectNow(GameObject* root) {
    std::vector<GameObject*> hierarchy;
    CollectHierarchy(root, hierarchy);
    // Marked before any callback runs, so lookups by tag or path made from those callbacks no
    // longer return these objects.
    for (GameObject* object : hierarchy) object->destroyRequested_ = true;
    if (runsLifecycle_) {
        // Two passes: every component of the hierarchy has had its OnDisable before the first
        // OnDestroy runs.
        for (GameObject* object : hierarchy)
            for (std::size_t i = 0; i < object->components_.size(); ++i) {
                Component* c = object->components_[i].get();
                DisableComponent(c);
            }
        for (GameObject* object : hierarchy)
            for (std::size_t i = 0; i < object->components_.size(); ++i) {
                Component* c = object->components_[i].get();
                // From here on WakeComponent refuses the component, whatever its remaining
                // callbacks switch on.
                c->lifecycle_.destroyRequested = true;
                c->OnStopped();
                // A component that was never awoken gets no OnDestroy.
                if (c->lifecycle_.everActive) c->OnDestroy();
            }
    }
    if (Transform* parent = root->transform()->parent()) {
        // The parent stays alive, so its list of children must let go of this transform before it
        // is freed.
        parent->DetachChild(root->transform());
        root->ForgetActiveInHierarchy();
    }
    // Children first, so no transform outlives... nothing reads them any more; order is free.
    for (auto it = hierarchy.rbegin(); it != hierarchy.rend(); ++it) Forget(*it);
}

void Scene::Forget(GameObject* object) {
    // The kind lists and tag lists hold bare pointers, so every entry is cleared while the object
    // still exists; the reset below frees it.
    for (auto& c : object->components_) GiveUpSlot(c.get());
    if (Holds(object)) {
        UnlistTag(object, object->tag_);
        // Detach children pointers so the transform's destructor finds nothing to fix.
        object->transform()->children_.clear();
        object->transform()->parent_ = nullptr;
        objects_[object->sceneSlot_].reset();
        ++objectHoles_;
    }
}

void Scene::RemoveComponentNow(Component* c) {
    GameObject* owner = c->gameObject();
    if (runsLifecycle_) {
        DisableComponent(c);
        c->lifecycle_.destroyRequested = true;
        c->OnStopped();
        if (c->lifecycle_.everActive) c->OnDestroy();
    }
    // The slot and kind entries go first, while the component can still be read, and then the
    // owner removes it.
    GiveUpSlot(c);
    owner->RemoveComponentNow(c);
}

// Destroys the scene's objects and, when asked, hands back the survivors for another scene to
// Adopt. Survivors get no OnDisable or OnDestroy, as they simply move on.
std::vector<std::unique_ptr<GameObject>> Scene::Unload(bool keepSurvivors) {
    std::vector<GameObject*> doomed;
    std::vector<GameObject*> survivors;
    for (auto& object : objects_) {
        // Only roots are judged: a child shares its root's fate, whatever its own
        // dontDestroyOnLoad says.
        if (!object || object->transform()->parent()) continue;
        if (keepSurvivors && object->dontDestroyOnLoad) survivors.push_back(object.get());
        else doomed.push_back(object.get());
    }
    std::vector<GameObject*> all;
    for (GameObject* root : doomed) CollectHierarchy(root, all);
    // Marked first, so a DestroyImmediate from one of their callbacks leaves them to this pass.
    for (GameObject* object : all) object->destroyRequested_ = true;
    if (runsLifecycle_) {
        for (GameObject* object : all)
            for (std::size_t i = 0; i < object->components_.size(); ++i) DisableComponent(object->components_[i].get());
        for (GameObject* object : all)
            for (std::size_t i = 0; i < object->components_.size(); ++i) {
                Component* c = object->components_[i].get();
                c->lifecycle_.destroyRequested = true;
                c->OnStopped();
                if (c->lifecycle_.everActive) c->OnDestroy();
            }
    }
    for (auto it = all.rbegin(); it != all.rend(); ++it) Forget(*it);

    std::vector<std::unique_ptr<GameObject>> kept;
    std::vector<GameObject*> keptAll;
    for (GameObject* root : survivors) CollectHierarchy(root, keptAll);
    for (GameObject* object : keptAll) {
        UnlistTag(object, object->tag_);
        for (auto& c : object->components_) {
            GiveUpSlot(c.get());
            // Marks the component as holding no slot, so that its old number is not taken for a
            // place in the next scene.
            c->sceneSlot_ = -1;
        }
        // Moving the pointer out leaves a hole here while the object keeps its address, so links
        // between parents and children stay good.
        kept.push_back(std::move(objects_[object->sceneSlot_]));
        ++objectHoles_;
    }
    Compact();
    return kept;
}

namespace {
// Holes up to an eighth of a list cost the walks little; closing them costs a walk of its own,
// so it is paid once per many frees instead of once per frame.
bool WorthCompacting(std::size_t holes, std::size_t size) { return holes > 0 && holes * 8 >= size; }
}  // namespace

// Closes the holes of a list of objects or components, renumbering the scene slots from the
// first hole on.
template <class List>
void Scene::CloseHoles(List& list) {
    // Packs the list in place and keeps its order: [A, null, B, null, C] becomes [A, B, C], with B
    // now at slot 1 and C at 2. Since the order holds, lists sorted by slot need only new numbers.
    auto hole = std::find(list.begin(), list.end(), nullptr);
    std::size_t out = static_cast<std::size_t>(hole - list.begin());
    for (std::size_t i = out; i < list.size(); ++i) {
        if (!list[i]) continue;
        // Numbered before the move, because moving a unique_ptr leaves list[i] empty.
        list[i]->sceneSlot_ = static_cast<int>(out);
        list[out++] = std::move(list[i]);
    }
    list.resize(out);
}

// Slots change here, so a slot number remembered from before must not be used afterwards.
void Scene::Compact() {
    // With 100 slots, 12 holes are left alone (96 < 100) and 13 are closed (104 >= 100). Objects
    // and components are judged separately.
    const bool objectsDue = WorthCompacting(objectHoles_, objects_.size());
    const bool componentsDue = WorthCompacting(componentHoles_, components_.size());
    if (objectsDue) {
        objectHoles_ = 0;
        CloseHoles(objects_);
        // Tag entries carry copies of the slots just renumbered; left stale, they would make the
        // searches in ListTag and UnlistTag miss.
        for (auto& [tag, list] : tagLists_) CloseTagHoles(list);
    }
    if (!componentsDue) return;
    componentHoles_ = 0;
    CloseHoles(components_);
    // The kind lists copy component slots in the same way, so each drops its holes and takes the
    // new numbers.
    for (std::uint32_t kinds = listedKinds_; kinds; kinds &= kinds - 1) {
        auto& entries = kindLists_[static_cast<std::size_t>(__builtin_ctz(kinds))].entries;
        std::size_t kept = 0;
        for (const KindEntry& e : entries)
            if (e.component) entries[kept++] = {e.component->sceneSlot_, e.component};
        entries.resize(kept);
    }
}
