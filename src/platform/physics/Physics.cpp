/*
 * Static front door to the current physics world: each call fetches the world, turns its arguments
 * into a unit direction or a shape with a pose, and passes them on. Without a world, queries
 * report nothing, setters do nothing and getters give the values a new world starts with. Casts go
 * to the world's Raycast, RaycastAll or ShapeCast, while the Overlap and Check calls share its
 * Overlap.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

// May be null, so each caller tests the result before using it.
PhysicsWorld* World() { return PhysicsWorld::Current(); }

ColliderShape Sphere(float radius) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    // A negative radius counts as its absolute value, here and in the other shape helpers.
    s.radius = std::fabs(radius);
    return s;
}

// A capsule between two sphere centres, as a shape along its own y axis and its pose.
ColliderShape Capsule(Vector3 a, Vector3 b, float radius, Pose& pose) {
    // Centres (0, 0, 0) and (0, 2, 0) with radius 0.5 give height 2 + 2 * 0.5 = 3 and position (0,
    // 1, 0). The height includes both round caps, not just the distance between the centres.
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = std::fabs(radius);
    s.height = Vector3::Distance(a, b) + 2.0f * s.radius;
    s.axis = 1;
    pose.position = (a + b) * 0.5f;
    Vector3 axis = b - a;
    // Centres closer than about 1e-6 leave no usable direction to rotate toward. The capsule is
    // then practically a ball, so any rotation would do and identity is taken.
    pose.rotation = axis.sqrMagnitude() > 1e-12f ? Quaternion::FromToRotation(Vector3::up(), axis) : Quaternion::identity();
    return s;
}

ColliderShape Box(Vector3 halfExtents) {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    return s;
}

}  // namespace

Vector3 Physics::gravity() {
    PhysicsWorld* w = World();
    // The same value a new world starts with, so callers see the default before there is a world.
    return w ? w->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(Vector3 g) {
    // Without a world the value is dropped, not kept for a later one; gravity() goes on giving the
    // default.
    if (PhysicsWorld* w = World()) w->SetGravity(g);
}

bool Physics::queriesHitTriggers() {
    PhysicsWorld* w = World();
    return w ? w->queriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(bool value) {
    if (PhysicsWorld* w = World()) w->SetQueriesHitTriggers(value);
}

bool Physics::queriesHitBackfaces() {
    PhysicsWorld* w = World();
    return w && w->queriesHitBackfaces();
}

void Physics::SetQueriesHitBackfaces(bool value) {
    if (PhysicsWorld* w = World()) w->SetQueriesHitBackfaces(value);
}

void Physics::SyncTransforms() {
    if (PhysicsWorld* w = World()) w->SyncTransforms();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction query) {
    PhysicsWorld* w = World();
    // The direction is normalized so that maxDistance is in world units: (0, 0, 5) with
    // maxDistance 10 reaches 10 units, not 50.
    return w && w->Raycast(origin, direction.normalized(), maxDistance, layerMask, query, &hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction query) {
    PhysicsWorld* w = World();
    return w && w->Raycast(origin, direction.normalized(), maxDistance, layerMask, query, nullptr);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction query) {
    // A ray's direction is of unit length already, unless its field was set by hand.
    const float length2 = ray.direction.sqrMagnitude();
    // The tolerance is on the squared length: a length of 1.000004 squares to about 1.000008 and
    // the direction is used unchanged, while 1.00001 squares to about 1.00002 and is normalized.
    // Skipping the needless division also keeps the direction's exact components.
    const Vector3 direction = std::fabs(length2 - 1.0f) < 1e-5f ? ray.direction : ray.direction.normalized();
    PhysicsWorld* w = World();
    return w && w->Raycast(ray.origin, direction, maxDistance, layerMask, query, &hit);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction query) {
    // Goes through the vector overload, which normalizes without the unit length test above.
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, query);
}

bool Physics::Linecast(Vector3 start, Vector3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction query) {
    Vector3 d = end - start;
    float length = d.magnitude();
    // Equal points give no direction, and the division below would be by zero. The hit is left
    // untouched.
    if (length <= 0.0f) return false;
    // The length doubles as the maximum distance, which ends the ray at the second point: from (0,
    // 0, 0) to (0, 3, 4) it is 5, with direction (0, 0.6, 0.8).
    return Raycast(start, d / length, hit, length, layerMask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction query) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, query);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction query) {
    PhysicsWorld* w = World();
    if (!w) return {};
    return w->RaycastAll(origin, direction.normalized(), maxDistance, layerMask, query);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction query) {
    PhysicsWorld* w = World();
    // A ball looks the same however it is turned, so identity serves as its rotation.
    return w && w->ShapeCast(Sphere(radius), {origin, Quaternion::identity()}, direction.normalized(), maxDistance,
                             layerMask, query, &hit);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction query) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, query);
}

bool Physics::CapsuleCast(Vector3 point1, Vector3 point2, float radius, Vector3 direction, RaycastHit& hit,
                          float maxDistance, int layerMask, QueryTriggerInteraction query) {
    PhysicsWorld* w = World();
    if (!w) return false;
    Pose pose;
    // Capsule fills in pose as well as returning the shape, so it has to run before the cast reads
    // pose.
    ColliderShape shape = Capsule(point1, point2, radius, pose);
    return w->ShapeCast(shape, pose, direction.normalized(), maxDistance, layerMask, query, &hit);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction query) {
    PhysicsWorld* w = World();
    if (!w) return {};
    // The last argument is false in the Overlap calls, which return the list, and true in the
    // Check calls, which only look at whether it is empty.
    return w->Overlap(Sphere(radius), {position, Quaternion::identity()}, layerMask, query, false);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                           QueryTriggerInteraction query) {
    PhysicsWorld* w = World();
    if (!w) return {};
    // The sizes are half extents: (1, 1, 1) covers a cube with sides of 2, centred on center and
    // turned by orientation.
    return w->Overlap(Box(halfExtents), {center, orientation}, layerMask, query, false);
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                               QueryTriggerInteraction query) {
    PhysicsWorld* w = World();
    if (!w) return {};
    Pose pose;
    ColliderShape shape = Capsule(point0, point1, radius, pose);
    return w->Overlap(shape, pose, layerMask, query, false);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction query) {
    PhysicsWorld* w = World();
    // The null test must come first, since the negation applies only to the list: with no world
    // the answer is false, not "nothing found" turned around.
    return w && !w->Overlap(Sphere(radius), {position, Quaternion::identity()}, layerMask, query, true).empty();
}

bool Physics::CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask, QueryTriggerInteraction query) {
    PhysicsWorld* w = World();
    if (!w) return false;
    Pose pose;
    ColliderShape shape = Capsule(start, end, radius, pose);
    // Equal start and end are fine here; the capsule shrinks to a ball of height 2 * radius.
    return !w->Overlap(shape, pose, layerMask, query, true).empty();
}

bool Physics::CheckBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                       QueryTriggerInteraction query) {
    PhysicsWorld* w = World();
    return w && !w->Overlap(Box(halfExtents), {center, orientation}, layerMask, query, true).empty();
}

}  // namespace engine
