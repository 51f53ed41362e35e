#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/time/Routine.hpp"

// The base of the game's behaviours: a component that can run timed routines and delayed calls.
// Routines stop when the object is deactivated or the component destroyed, not when the
// component is disabled; delayed calls stop only with the component or CancelInvoke.
class MonoBehaviour : public Component {
public:
    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour& other) : Component(other) {}
    ~MonoBehaviour() override;

    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Calls `fn` after `delay` scaled seconds (negative counts as 0). The name lets
    // CancelInvoke and IsInvoking single it out.
    void Invoke(const std::string& name, std::function<void()> fn, float delay);
    void Invoke(std::function<void()> fn, float delay) { Invoke(std::string(), std::move(fn), delay); }
    void InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

protected:
    void OnStopped() override { StopAllCoroutines(); }
};
