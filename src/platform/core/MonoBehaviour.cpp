/*
 * Hands coroutines and delayed calls to the current Engine's routine runner, always naming this
 * component as their owner, so that its work can be stopped, cancelled or asked about separately
 * from that of others. No timing state is kept here.
 */
#include "platform/core/MonoBehaviour.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Engine.hpp"

// The runner is told this address as the owner, so both coroutines and delayed calls are dropped
// before it goes stale. Without a current engine there is nothing to tell.
MonoBehaviour::~MonoBehaviour() {
    if (Engine::HasCurrent()) {
        Engine::Current().routines().StopAll(this);
        Engine::Current().routines().CancelInvoke(this, nullptr);
    }
}

// An inactive owner gets an error and a default Coroutine back; the routine is never started.
Coroutine MonoBehaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        (gameObject() ? gameObject()->name : std::string("?")) + "' is inactive!");
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const Coroutine& routine) {
    if (routine) Engine::Current().routines().Stop(routine.id);
}

void MonoBehaviour::StopAllCoroutines() { Engine::Current().routines().StopAll(this); }

void MonoBehaviour::Invoke(const std::string& name, std::function<void()> fn, float delay) {
    // A repeat rate of 0 marks a single call.
    Engine::Current().routines().Invoke(this, name, std::move(fn), delay, 0);
}

void MonoBehaviour::InvokeRepeating(const std::string& name, std::function<void()> fn, float delay, float repeatRate) {
    Engine::Current().routines().Invoke(this, name, std::move(fn), delay, repeatRate);
}

// A null name covers every delayed call of this component.
void MonoBehaviour::CancelInvoke() { Engine::Current().routines().CancelInvoke(this, nullptr); }
void MonoBehaviour::CancelInvoke(const std::string& name) { Engine::Current().routines().CancelInvoke(this, &name); }
bool MonoBehaviour::IsInvoking() const { return Engine::Current().routines().IsInvoking(this, nullptr); }
bool MonoBehaviour::IsInvoking(const std::string& name) const {
    return Engine::Current().routines().IsInvoking(this, &name);
}
