#pragma once
#include <vector>

#include "platform/math/Mathf.hpp"
#include "platform/math/Ray.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/RaycastHit.hpp"

class Collider;

// Queries of the current engine's physics world. Layer masks: bit i stands for layer i.
// Every query first brings moved transforms and edited colliders into the world, and sees
// triggers too.
class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);

    // The nearest hit; a ray starting inside a collider does not hit it, a zero direction hits nothing.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    // Every hit, in the world's order.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);
    // The nearest collider a sphere moved along `direction` touches; colliders the sphere
    // overlaps where it starts are not hit.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask = AllLayers);
    static bool CheckSphere(Vector3 center, float radius, int layerMask = DefaultRaycastLayers);

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
};
