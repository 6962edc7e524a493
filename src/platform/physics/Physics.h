#pragma once

#include <vector>

#include "platform/core/Enum.h"
#include "platform/math/Mathf.h"
#include "platform/math/Ray.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query sees trigger colliders.
ENGINE_ENUM(QueryTriggerInteraction, int,
            UseGlobal = 0,  // as Physics::queriesHitTriggers says
            Ignore = 1,     // never
            Collide = 2)    // always

// The physics world as game code reaches it: settings, ray and shape casts, overlap tests.
// Every query first brings moved transforms into the world.
class Physics {
public:
    static constexpr int DefaultRaycastLayers = LayerMask::DefaultRaycastLayers;
    static constexpr int AllLayers = LayerMask::AllLayers;
    static constexpr int IgnoreRaycastLayer = 1 << LayerMask::IgnoreRaycastLayer;

    // Acceleration of gravity, m/s2 (default (0, -9.81, 0)).
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);
    // Whether queries see triggers unless they say otherwise (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // Whether rays hit the back faces of mesh triangles (default false).
    static bool queriesHitBackfaces();
    static void SetQueriesHitBackfaces(bool value);

    // Brings every moved transform into the physics world now (also done before each query).
    static void SyncTransforms();

    // The closest hit along a ray from `origin`, up to `maxDistance`.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Whether anything lies on the segment between two points.
    static bool Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Every collider along a ray (one hit each), nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    // The first hit of a ball swept along a ray; colliders the ball starts in are not seen.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // The first hit of a capsule (between the centres of its end spheres) swept along a direction.
    static bool CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                            float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);

    // Colliders touching or inside a ball.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside a box.
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::identity(), int layerMask = AllLayers,
                                             QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside a capsule.
    static std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask = AllLayers,
                                                 QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Whether any collider touches a ball.
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Whether any collider touches a capsule between two sphere centres.
    static bool CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
    // Whether any collider touches a box.
    static bool CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction query = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
