/*
 * OnEnable keeps the cloth and a copy of its coefficients, and the other operations edit a fresh
 * copy and write it back. The Apply methods do this in one go, while the Stiffen routines write
 * after each changed vertex and pause now and then to spread the work. ResetCoefficients puts the
 * kept copy back.
 */
#include "kit/physics/ClothHandler.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/services/Debug.hpp"
#include "platform/time/Time.hpp"

namespace {
std::string PositionText(Vector3 v) {
    char text[96];
    // The size limit makes snprintf cut an overlong text short instead of writing past the buffer.
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}
}  // namespace

void ClothHandler::OnEnable() {
    cloth = GetComponent<Cloth>();
    // Taken anew at every enabling, so a reset returns to the coefficients as they were when the
    // component was last enabled.
    initialPoints = cloth ? cloth->coefficients() : std::vector<ClothSkinningCoefficient>{};
}

// A fifth of the last frame's length has normally run out by the time the next frame comes.
RoutineWait ClothHandler::Yield() { return WaitForSeconds(Time::deltaTime() / 5.0f); }

float ClothHandler::ColliderHeight() const {
    const Collider* collider = GetComponent<Collider>();
    // Without a collider the height is 0, which moves the callers' thresholds to 0 as well.
    return collider ? collider->bounds().size().y : 0.0f;
}

void ClothHandler::ApplyCut() {
    if (!cloth) return;
    std::vector<ClothSkinningCoefficient> points = cloth->coefficients();
    const std::vector<Vector3> vertices = cloth->vertices();
    // The two lists are separate, so the loop stops at the end of the shorter one. Vertices with y
    // between −1 and 1, ends excluded, are pinned.
    for (std::size_t i = 0; i < points.size() && i < vertices.size(); ++i)
        if (std::abs(vertices[i].y) < 1.0f) points[i].maxDistance = 0;
    // The edits were made on a local copy and reach the cloth with this call.
    cloth->SetCoefficients(points);
    cloth->bendingStiffness = 0;
    cloth->worldAccelerationScale = 1;
    cloth->worldVelocityScale = 1;
}

void ClothHandler::ApplyFabric() {
    if (!cloth) return;
    std::vector<ClothSkinningCoefficient> points = cloth->coefficients();
    const std::vector<Vector3> vertices = cloth->vertices();
    // Halved here and again in the test below, so pinning starts at a quarter of the height:
    // height 4 gives 2, and vertices at y 1 or above are held.
    const float halfHeight = ColliderHeight() * 0.5f;
    for (std::size_t i = 0; i < points.size() && i < vertices.size(); ++i)
        if (vertices[i].y >= 0.5f * halfHeight) points[i].maxDistance = 0;
    cloth->SetCoefficients(points);
    cloth->bendingStiffness = 1;
    cloth->worldAccelerationScale = 0.5f;
    cloth->worldVelocityScale = 0.5f;
    cloth->randomAcceleration = Vector3(0, 0, 1) * 10.0f;
}

// Pins all the vertices in index order, pausing after indices 0, 15, 30 and so on.
Routine ClothHandler::StiffenFabric() {
    if (!cloth) co_return;
    std::vector<ClothSkinningCoefficient> points = cloth->coefficients();
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i].maxDistance = 0;
        cloth->SetCoefficients(points);
        if (i % 15 == 0) {
            co_await Yield();
            // The cloth may have been destroyed during the wait, so it is tested again before the
            // next use.
            if (!cloth) co_return;
        }
    }
}

Routine ClothHandler::StiffenBottomFabric() {
    if (!cloth) co_return;
    std::vector<ClothSkinningCoefficient> points = cloth->coefficients();
    std::vector<Vector3> vertices = cloth->vertices();
    for (std::size_t i = 0; i < points.size() && i < vertices.size(); ++i) {
        // Skipped vertices never reach the pause below, so a wait happens just where a pinned
        // vertex has an index divisible by 15.
        if (vertices[i].y >= 1.0f) continue;
        Debug::Log(PositionText(vertices[i]));
        points[i].maxDistance = 0;
        cloth->SetCoefficients(points);
        if (i % 15 == 0) {
            co_await Yield();
            if (!cloth) co_return;
            // The cloth goes on moving during the wait, so the remaining vertices are judged by
            // their present positions.
            vertices = cloth->vertices();
        }
    }
}

Routine ClothHandler::StiffenTopFabric() {
    if (!cloth) co_return;
    std::vector<ClothSkinningCoefficient> points = cloth->coefficients();
    std::vector<Vector3> vertices = cloth->vertices();
    const float threshold = ColliderHeight();
    for (std::size_t i = 0; i < points.size() && i < vertices.size(); ++i) {
        // The top 2 percent of the height counts as the top: with height 2, vertices above 1.96
        // are pinned and the rest get a maxDistance of 1.
        if (vertices[i].y > threshold - 0.02f * threshold) {
            points[i].maxDistance = 0;
            cloth->SetCoefficients(points);
            if (i % 15 == 0) {
                co_await Yield();
                if (!cloth) co_return;
                vertices = cloth->vertices();
            }
        } else {
            points[i].maxDistance = 1;
            cloth->SetCoefficients(points);
        }
    }
    // These settings follow the whole pass; a routine that ends early because the cloth is gone
    // never gets here.
    cloth->stretchingStiffness = 1;
    cloth->bendingStiffness = 0;
    cloth->worldVelocityScale = 0.5f;
    cloth->worldAccelerationScale = 1;
    cloth->randomAcceleration = Vector3(20, 20, 20);
}

// Restores the coefficients alone: stiffness, world scales and random acceleration stay as the
// last operation set them.
void ClothHandler::ResetCoefficients() {
    if (cloth) cloth->SetCoefficients(initialPoints);
}
