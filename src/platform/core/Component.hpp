#pragma once
#include <concepts>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Object.hpp"

class GameObject;
class Transform;
class Collider;
class Inspector;
class Scene;

// A piece of behaviour or data attached to a game object. Lifecycle callbacks are virtual here;
// the engine calls them in the frame order the game relies on.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies settings, not attachment or lifecycle state
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // Components come and go in waves (copies of templates, a level's worth at a time); their
    // memory is kept per size for the next ones (BlockPool).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) {
        ::operator delete(block, size, alignment);
    }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Scene* scene() const;
    std::string GetName() const override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Transform and physics bodies cannot be switched off; everything else can.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    inline bool isActiveAndEnabled() const;  // defined beside GameObject

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // The type's name as the game writes it (e.g. "Kiv_Part"); used by tools and the dump.
    const std::string& TypeName() const;
    // What the engine knows of a component class: its name, and which kinds of component
    // (ComponentKind) it is, worked out once per class.
    struct TypeRecord {
        std::string name;
        std::size_t id = 0;  // dense, in the order classes are first met
        mutable std::uint32_t kindsKnown = 0;
        mutable std::uint32_t kindsMatched = 0;
    };
    const TypeRecord* typeRecord() const { return type_; }
    // dynamic_cast<T*>(component), worked out once per class of component: GetComponent runs
    // on many per-frame paths, and a cast that walks the class hierarchy there costs.
    template <class T>
    static T* Cast(Component* component);

    // Lists the public fields for tools and the scene dump.
    virtual void Inspect(Inspector&) {}

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics and pointer messages.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnCollisionEnter(Collider*) {}
    virtual void OnCollisionExit(Collider*) {}
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    // Screen-overlay controls: press on the control, release after such a press, and a click
    // (release over the control that was pressed).
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
    // App lifecycle.
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationQuit() {}

    // Engine bookkeeping.
    struct Lifecycle {
        bool awoken = false;
        bool started = false;
        bool enableCalled = false;  // OnEnable ran and OnDisable has not
        bool destroyRequested = false;
        bool everActive = false;
    };
    Lifecycle& lifecycle() { return lifecycle_; }
    const Lifecycle& lifecycle() const { return lifecycle_; }
    // The physics and pointer messages a component's class handles, so the physics system can
    // pass over objects where nobody listens. Worked out from the class by AddComponent; a
    // component made otherwise counts as handling all of them.
    enum Message : std::uint8_t {
        kTriggerEnter = 1 << 0,
        kTriggerStay = 1 << 1,
        kTriggerExit = 1 << 2,
        kCollisionEnter = 1 << 3,
        kCollisionExit = 1 << 4,
        kMouseDown = 1 << 5,
        kMouseUp = 1 << 6,
        kAllMessages = 0x7f,
    };
    std::uint8_t handledMessages() const { return handledMessages_; }
    template <class T>
    static constexpr std::uint8_t MessagesHandledBy();
    // The frame passes a component's class takes part in, so the scene calls only those that
    // do something there. Worked out by AddComponent; a component made otherwise takes all.
    enum Tick : std::uint8_t {
        kFixedUpdateTick = 1 << 0,
        kUpdateTick = 1 << 1,
        kLateUpdateTick = 1 << 2,
        kAllTicks = 0x7,
    };
    std::uint8_t ticks() const { return ticks_; }
    template <class T>
    static constexpr std::uint8_t TicksOverriddenBy();
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    Cloner cloner() const { return cloner_; }
    virtual bool CanBeDisabled() const { return true; }

protected:
    // Called by the engine when the component was stopped (deactivation or destruction);
    // behaviours end their timed routines here.
    virtual void OnStopped() {}
    friend class GameObject;
    friend class Scene;
    friend class Engine;

private:
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    Lifecycle lifecycle_;
    Cloner cloner_ = nullptr;
    const TypeRecord* type_ = nullptr;
    int sceneSlot_ = -1;            // index in the scene's component list
    std::uint32_t sceneKinds_ = 0;  // the scene's kind lists that hold it (ComponentKind bits)
    std::uint8_t handledMessages_ = kAllMessages;
    std::uint8_t ticks_ = kAllTicks;
};

// A message counts as handled unless `&T::OnX` is plainly Component's own (an override, even a
// private one that cannot be named here, counts as handling it).
template <class T>
constexpr std::uint8_t Component::MessagesHandledBy() {
    using Touch = void (Component::*)(Collider*);
    using Plain = void (Component::*)();
    std::uint8_t m = 0;
    if constexpr (!requires {
                      { &T::OnTriggerEnter } -> std::same_as<Touch>;
                  })
        m |= kTriggerEnter;
    if constexpr (!requires {
                      { &T::OnTriggerStay } -> std::same_as<Touch>;
                  })
        m |= kTriggerStay;
    if constexpr (!requires {
                      { &T::OnTriggerExit } -> std::same_as<Touch>;
                  })
        m |= kTriggerExit;
    if constexpr (!requires {
                      { &T::OnCollisionEnter } -> std::same_as<Touch>;
                  })
        m |= kCollisionEnter;
    if constexpr (!requires {
                      { &T::OnCollisionExit } -> std::same_as<Touch>;
                  })
        m |= kCollisionExit;
    if constexpr (!requires {
                      { &T::OnMouseDown } -> std::same_as<Plain>;
                  })
        m |= kMouseDown;
    if constexpr (!requires {
                      { &T::OnMouseUp } -> std::same_as<Plain>;
                  })
        m |= kMouseUp;
    return m;
}

// As above: a pass counts unless `&T::X` is plainly Component's own.
template <class T>
constexpr std::uint8_t Component::TicksOverriddenBy() {
    using Plain = void (Component::*)();
    std::uint8_t m = 0;
    if constexpr (!requires {
                      { &T::FixedUpdate } -> std::same_as<Plain>;
                  })
        m |= kFixedUpdateTick;
    if constexpr (!requires {
                      { &T::Update } -> std::same_as<Plain>;
                  })
        m |= kUpdateTick;
    if constexpr (!requires {
                      { &T::LateUpdate } -> std::same_as<Plain>;
                  })
        m |= kLateUpdateTick;
    return m;
}

// The lookup templates above are defined beside GameObject; every user of a component gets them.
#include "platform/core/GameObject.hpp"
