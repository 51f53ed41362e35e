/*
 * Feeds two effects into the overlay layer: a ring where a press meets the floor, and speed lines
 * while the time scale is above 1.01. LateUpdate first asks FloorTapped about the ring, then
 * spends the real time gathered in sinceLine_ on calls to StreamLine. lineCount_ both counts the
 * lines and decides where each one goes.
 */
#include "content/feedback/BoostTrail.hpp"

#include "content/feedback/OverlaySparks.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/RaycastHit.hpp"
#include "platform/render/Camera.hpp"
#include "platform/time/Time.hpp"
#include "platform/ui/RectTransform.hpp"

// The same test as the boost's own: a world press whose ray meets the floor first.
bool BoostTrail::FloorTapped() {
    if (!Input::GetWorldPressDown()) return false;
    Camera* camera = Camera::main();
    RaycastHit hit;
    return camera && Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), hit) && hit.collider &&
           hit.collider->gameObject()->CompareTag("Floor");
}

void BoostTrail::LateUpdate() {
    Transform* layer = effects.get();
    if (!layer) return;
    if (FloorTapped()) {
        const Vector3 at = Input::mousePosition();
        OverlaySparks::Ring(layer, {at.x, at.y, 0});
    }
    if (Time::timeScale() <= 1.01f) {
        // Kept full at normal speed, so the first fast frame draws a line at once.
        sinceLine_ = lineEvery;
        return;
    }
    sinceLine_ += Time::unscaledDeltaTime();
    // At most three lines a frame: 0.1 s gathered draws three and carries 0.025 s over. The cap
    // also ends the loop if lineEvery is zero.
    for (int i = 0; sinceLine_ >= lineEvery && i < 3; ++i) {
        sinceLine_ -= lineEvery;
        StreamLine();
    }
}

void BoostTrail::StreamLine() {
    const Rect screen = RectTransform::Of(effects->gameObject())->ScreenRect();
    ++lineCount_;
    // A fixed scatter (golden-ratio steps) down both sides of the screen, left and right in turn.
    const float u = static_cast<float>(lineCount_ * 0.618034) -
                    static_cast<float>(static_cast<int>(lineCount_ * 0.618034));
    const bool left = (lineCount_ & 1u) != 0;
    const float x = screen.xMin() + screen.width * (left ? 0.02f + 0.16f * u : 0.82f + 0.16f * u);
    const float y = screen.yMin() + screen.height * (0.35f + 0.4f * u);
    const float length = screen.height * (0.08f + 0.06f * u);
    OverlaySparks::SpeedLine(effects.get(), {x, y, 0}, {x, y + screen.height * 0.25f, 0}, length);
}

void BoostTrail::Inspect(Inspector& in) {
    in.Field("effects", effects);
    in.Field("lineEvery", lineEvery);
}
