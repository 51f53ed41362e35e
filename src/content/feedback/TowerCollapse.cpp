/*
 * Play builds a rubble object out of primitive pieces and records the start, velocity and scale of
 * each. LateUpdate works out each pose afresh from those records and the elapsed time, so nothing
 * drifts with the frame rate. The sign of a piece's vertical velocity picks its whole motion:
 * above zero it is thrown, otherwise it sinks. Once the duration is up the root object is
 * destroyed.
 */
#include "content/feedback/TowerCollapse.hpp"

#include <algorithm>
#include <string>

#include "content/models/FramingScale.hpp"
#include "content/scenes/WorldKit.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Inspector.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/time/Time.hpp"

GameObject* TowerCollapse::Play(Vector3 at) {
    GameObject* rubble = WorldKit::Object({.name = "TowerRubble", .position = at});
    auto* collapse = rubble->AddComponent<TowerCollapse>();
    rubble->AddComponent<FramingScale>();  // the size the tower was drawn at
    // Mesh and record are made from the same values, so the motion starts exactly where the piece
    // is first drawn.
    auto piece = [&](PrimitiveType shape, Color color, Vector3 position, Vector3 scale, Vector3 velocity,
                     const std::string& name) {
        MeshRenderer* mesh = WorldKit::Mesh(
            rubble, {.shape = shape, .color = color, .position = position, .scale = scale, .name = name});
        collapse->pieces_.push_back({mesh->gameObject(), position, velocity, scale});
    };
    // The keep and its battlements sink; the merlons fly off the corners and fall.
    piece(PrimitiveType::Cylinder, Color(0.45f, 0.2f, 0.22f, 1), {0, 1, 0}, {2.2f, 1, 2.2f}, {0, -2.5f, 0}, "Keep");
    piece(PrimitiveType::Box, Color(0.6f, 0.25f, 0.25f, 1), {0, 2.4f, 0}, {2.5f, 0.6f, 2.5f}, {0, -3.5f, 0},
          "Battlements");
    for (int i = 0; i < 4; ++i) {
        // i = 0 to 3 gives the corners (-1, -1), (1, -1), (-1, 1) and (1, 1); the same signs times
        // 3.5 throw each merlon away from the centre.
        const float x = i % 2 == 0 ? -1.0f : 1.0f, z = i < 2 ? -1.0f : 1.0f;
        piece(PrimitiveType::Box, Color(0.5f, 0.22f, 0.24f, 1), {x, 2.95f, z}, {0.5f, 0.5f, 0.5f},
              {x * 3.5f, 5.0f, z * 3.5f}, "Merlon_" + std::to_string(i));
    }
    return rubble;
}

void TowerCollapse::LateUpdate() {
    t_ += Time::deltaTime();
    // t_ can overshoot the duration on the last frame; u stops at 1 so that the squash never turns
    // negative.
    const float u = std::min(t_ / duration, 1.0f);
    for (const Piece& p : pieces_) {
        GameObject* object = p.object.get();
        if (!object) continue;
        // Thrown pieces fall under gravity; the sinking ones slide down and squash.
        const Vector3 at = p.start + p.velocity * t_ +
                           Vector3{0, -9.0f * t_ * t_ * (p.velocity.y > 0 ? 1.0f : 0.0f), 0};
        // At 0.9 s a merlon is at 2.95 + 4.5 - 7.29 = 0.16 and the keep at 1 - 2.25 = -1.25, so
        // the limit of -2 comes into play only when t_ runs further.
        object->transform()->SetLocalPosition({at.x, std::max(at.y, -2.0f), at.z});
        // Thrown pieces flatten to nothing by the end, sinking ones keep 30% of their height.
        const float squash = p.velocity.y > 0 ? 1 - u : 1 - 0.7f * u;
        object->transform()->SetLocalScale(
            {p.scale.x * (1 + 0.2f * u), p.scale.y * squash, p.scale.z * (1 + 0.2f * u)});
    }
    if (t_ >= duration) Object::Destroy(gameObject());
}

void TowerCollapse::Inspect(Inspector& in) {
    in.Field("duration", duration);
    in.Field("t", t_);
}
