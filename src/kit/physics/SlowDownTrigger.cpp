/*
 * Start finds the time manager once, and a matching entry then asks it for slow motion; without a
 * manager, entries have no effect.
 */
#include "kit/physics/SlowDownTrigger.hpp"

#include "kit/lifetime/TimeManagerScript.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/scenes/SceneManager.hpp"

void SlowDownTrigger::Start() { tm = SceneManager::GetActiveScene().FindObjectOfType<TimeManagerScript>(); }

void SlowDownTrigger::OnTriggerEnter(Collider* other) {
    // DoSlowMotion sets no hold, so the scale climbs back by itself unless a hold is already on.
    if (other->CompareTag(objtag) && tm) tm->DoSlowMotion();
}

void SlowDownTrigger::Inspect(Inspector& in) { in.Field("objtag", objtag); }
