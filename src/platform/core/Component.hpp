#pragma once
#include <memory>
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

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    Scene* scene() const;
    std::string GetName() const override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    // Transform and physics bodies cannot be switched off; everything else can.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // The type's name as the game writes it (e.g. "Kiv_Part"); used by tools and the dump.
    const std::string& TypeName() const;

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
    const std::string* typeName_ = nullptr;
    int sceneSlot_ = -1;  // index in the scene's component list
};
