/*
 * Holds the state of one shot: its looks by level, its own boost and the rules for taking it off
 * the track. Movement happens in the path, which reads the speed kept here each frame, so changing
 * that number is enough to change the motion. Removal goes through the owner's lists, so
 * electricPath has to be set before a shot can be removed.
 */
#include "circuit/Kiv_ElectricShot.hpp"

#include <algorithm>
#include <string>

#include "circuit/Kiv_ElectricPath.hpp"
#include "circuit/Kiv_Slot.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/services/Debug.hpp"

namespace {
const Color kBoostedColor{0, 0, 0, 1};

// Searches by identity and, if asked, takes the entry out in the same step, so that the caller
// learns which of the owner's lists the shot was in.
bool Holds(std::vector<Ref<GameObject>>& list, GameObject* object, bool erase) {
    auto it = std::find(list.begin(), list.end(), object);
    if (it == list.end()) return false;
    if (erase) list.erase(it);
    return true;
}
}  // namespace

void Kiv_ElectricShot::Remove(Kiv_Slot* _slot) {
    // Two empty references count as the same socket, so a shot without one also gets its first
    // pass when the request names none.
    if (emittedSlot == _slot) {
        Debug::Log("Same Slot");
        if (!hasLooped) {
            Debug::Log("Just looped");
            hasLooped = true;
            return;
        }
    } else {
        Debug::Log("Different Slot");
    }
    Kiv_ElectricPath* owner = electricPath.get();
    if (!owner) return;
    // Leaving the list before being destroyed frees the place at once, and the spawner can send a
    // replacement.
    if (Holds(owner->objects, gameObject(), true)) {
        Debug::Log("Shot returned and destroyed");
        Object::Destroy(gameObject());
    } else if (Holds(owner->junctionObjects, gameObject(), true)) {
        Debug::Log("Shot returned and destroyed at junction");
        Object::Destroy(gameObject());
    }
}

void Kiv_ElectricShot::OnTriggerEnter(Collider* other) {
    if (!other->CompareTag("Shot") || other->gameObject() == gameObject()) return;
    // The owner's type counts here, not that of the junction that made the shot: a loop shot filed
    // with an emitter is left alone.
    if (Kiv_ElectricPath* owner = electricPath.get(); owner && owner->type == ElectricPathType::Junction)
        Remove(emittedSlot.get());
    Debug::Log("Same type object removed");
}

SpriteRenderer* Kiv_ElectricShot::sprite() const {
    const GameObject* visible = mesh.get();
    return visible ? visible->GetComponentInChildren<SpriteRenderer>(true) : nullptr;
}

Color Kiv_ElectricShot::LevelColor(int level) const {
    if (shotColors.empty()) {
        Debug::LogError("Kiv_ElectricShot: " + gameObject()->Path() + " has no shot colours");
        return Color::white();
    }
    const int last = static_cast<int>(shotColors.size());
    if (level < 1 || level > last) {
        Debug::LogError("Kiv_ElectricShot: no colour for power level " + std::to_string(level) + " on " +
                        gameObject()->Path());
        // A level beyond the table is reported but still drawn in the nearest colour: with 3
        // colours, level 5 becomes 3 and reads entry 2.
        level = std::clamp(level, 1, last);
    }
    return shotColors[static_cast<std::size_t>(level - 1)];
}

void Kiv_ElectricShot::Paint(Color color) {
    if (SpriteRenderer* renderer = sprite()) renderer->color = color;
}

Color Kiv_ElectricShot::shownColor() const {
    const SpriteRenderer* renderer = sprite();
    return renderer ? renderer->color : Color::white();
}

void Kiv_ElectricShot::SetShotColor(int level) {
    // Kept even while the shot is painted in the boost colour, so that RemoveBoost can return to
    // the right level colour.
    arrowLevel = level;
    Paint(isBoosted ? kBoostedColor : LevelColor(level));
    const float t = Mathf::Clamp01(static_cast<float>(level - 1) / 9.0f);
    // Grows from 1 at level 1 to 1.5 at level 10 and stays there above it; level 4 gives about
    // 1.17.
    const float scale = 1.0f + 0.5f * t;
    transform()->SetLocalScale({scale, scale, scale});
}

void Kiv_ElectricShot::BoostSpeed(float _ampVal) {
    if (_ampVal != ampVal) {
        // The unboosted speed is kept from the first factor on, so that a change of factor
        // replaces the boost instead of multiplying it, and RemoveBoost gets back to it.
        if (ampVal == 1) speedBeforeBoost = speed;
        // From speed 4, factor 2 gives 8 and a later factor 3 gives 12, not 24. Repeating the
        // current factor skips this block and leaves the speed alone.
        speed = speedBeforeBoost * _ampVal;
        ampVal = _ampVal;
    }
    isBoosted = true;
    Paint(kBoostedColor);
}

void Kiv_ElectricShot::RemoveBoost() {
    // Only a factor that was applied is taken back: a shot never sped up keeps its speed.
    if (ampVal != 1) speed = speedBeforeBoost;
    ampVal = 1;
    Paint(LevelColor(arrowLevel));
    isBoosted = false;
}

void Kiv_ElectricShot::UpdateSpeed(float _speed) { speed = _speed; }

void Kiv_ElectricShot::ToggleMesh(bool isActive, Kiv_Slot* slot) {
    // At its own socket a fresh shot stays visible until it has been round once.
    if (slot && emittedSlot == slot && !hasLooped) return;
    // Only the visible child is switched; the shot's own object stays active, so its path keeps
    // moving it while hidden.
    if (GameObject* visible = mesh.get()) visible->SetActive(isActive);
}

Routine Kiv_ElectricShot::_EnableCollider() {
    co_await WaitForSeconds(kEnableColliderDelay);
    if (BoxCollider* box = col.get()) box->SetEnabled(true);
}

void Kiv_ElectricShot::Inspect(Inspector& in) {
    in.Field("mesh", mesh);
    in.Field("emittedSlot", emittedSlot);
    in.Field("electricPath", electricPath);
    in.Field("instantiatedPath", instantiatedPath);
    in.Field("col", col);
    in.Field("hasLooped", hasLooped);
    in.Field("speed", speed);
    in.Field("ampVal", ampVal);
    in.Field("travelTime", travelTime);
    in.Field("isBoosted", isBoosted);
    in.Field("shotColors", shotColors);
}
