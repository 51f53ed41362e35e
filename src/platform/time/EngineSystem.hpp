#pragma once

class Scene;

// A service the frame loop drives at its fixed points (physics, the screen overlay, drawing,
// sound). Systems are called in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnSceneLoaded(Scene&) {}
    virtual void OnSceneUnloading(Scene&) {}
    // One physics step of `step` seconds: simulate, then send trigger and contact messages.
    virtual void FixedStep(float /*step*/) {}
    // Pointer messages: screen controls first, then colliders under the pointer.
    virtual void DeliverPointer() {}
    // After Update and the routines, before LateUpdate (animation, navigation, particles).
    virtual void AfterUpdate() {}
    virtual void Render() {}
};
