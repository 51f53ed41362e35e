/*
 * Forwards static queries to the physics world of the current engine. The overloads funnel into
 * one call per kind of query, which fetches the world anew each time. Without a world, casts
 * report no hit, lists come back empty and setting gravity does nothing.
 */
#include "platform/physics/Physics.hpp"

#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/world/PhysicsWorld.hpp"

namespace {
PhysicsWorld* World() {
    PhysicsSystem* system = PhysicsSystem::Find();
    return system ? &system->world() : nullptr;
}
}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsWorld* world = World();
    // The null list asks the world for the nearest hit alone; RaycastAll passes the opposite pair
    // of arguments.
    return world && world->Raycast(ray.origin, ray.direction, maxDistance, layerMask, &hit, nullptr);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    if (PhysicsWorld* world = World())
        world->Raycast(ray.origin, ray.direction, maxDistance, layerMask, nullptr, &hits);
    return hits;
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask) {
    PhysicsWorld* world = World();
    // The world expects unit length: (0, 0, 5) becomes (0, 0, 1), so maxDistance is a true
    // distance.
    return world && world->SphereCast(origin, radius, direction.normalized(), maxDistance, layerMask, hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    std::vector<Collider*> found;
    if (PhysicsWorld* world = World()) world->OverlapSphere(center, radius, layerMask, found);
    return found;
}

bool Physics::CheckSphere(Vector3 center, float radius, int layerMask) {
    // Gathers the full list just to test it. The mask is passed on explicitly because the defaults
    // differ: CheckSphere skips layer 2, OverlapSphere does not.
    return !OverlapSphere(center, radius, layerMask).empty();
}

Vector3 Physics::gravity() {
    PhysicsWorld* world = World();
    // Without a world this matches the gravity a new world starts with.
    return world ? world->gravity() : Vector3(0, -9.81f, 0);
}

void Physics::SetGravity(Vector3 g) {
    if (PhysicsWorld* world = World()) world->SetGravity(g);
}
