/*
 * Connects a collider to the physics world and answers geometric questions about it. Flag changes
 * are stored first and then passed on, through Lifecycle for enabling and through ShapeChanged for
 * the trigger flag. Bounds, rays and closest points rebuild the shape and pose from the virtual
 * WorldShape and WorldPose on each call, so no geometry is cached here. Boxes, spheres and
 * capsules are answered from that geometry alone, while a ray against a mesh has to go through the
 * world.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/math/Ray.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Collider::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // Must be set before Lifecycle runs, because IsEnabledSelf reads it. The value also stays
    // stored when the next check returns early, for example on an inactive object.
    _enabled = enabled;
    // Colliders are not behaviours: joining and leaving the world follows the flag directly.
    if (!gameObject() || !gameObject()->activeInHierarchy() || !awoken()) return;
    if (enabled) Lifecycle::Activate(this);
    else Lifecycle::Deactivate(this);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (_isTrigger == isTrigger) return;
    _isTrigger = isTrigger;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // A collider the world holds as a controller has no body, even when a Rigidbody sits on its
    // object or a parent.
    if (!gameObject() || (_state && _state->controller)) return nullptr;
    // In the world only bodies that are in it too count; the nearest one wins.
    for (const Transform* t = transform(); t; t = t->parent())
        for (Component* c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c); rb && (!_state || rb->physicsState())) return rb;
    return nullptr;
}

Pose Collider::WorldPose() const {
    const Transform* t = transform();
    return {t->position(), t->rotation()};
}

Bounds Collider::bounds() const { return geometry::ShapeBounds(WorldShape(), WorldPose()); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    ColliderShape shape = WorldShape();
    Pose pose = WorldPose();
    // This path needs neither the world nor _state, so a box, sphere or capsule outside the world
    // can still be hit. A miss leaves `hit` untouched.
    if (shape.analytic()) {
        float d = 0.0f;
        Vector3 n;
        if (!geometry::RayShape(shape, pose, ray.origin, ray.direction, maxDistance, d, n)) return false;
        hit.point = ray.GetPoint(d);
        hit.normal = n;
        hit.distance = d;
        hit.triangleIndex = -1;
        hit.SetCollider(const_cast<Collider*>(this));
        return true;
    }
    // Meshes: a world cast that only this collider may answer.
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !_state) return false;
    // All layers and triggers are let in so that this collider's own layer or trigger flag cannot
    // hide it; hits on other colliders are skipped.
    for (const RaycastHit& h : world->RaycastAll(ray.origin, ray.direction, maxDistance, LayerMask::AllLayers,
                                                 QueryTriggerInteraction::Collide)) {
        if (h.collider() == this) {
            hit = h;
            return true;
        }
    }
    return false;
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    ColliderShape shape = WorldShape();
    Pose pose = WorldPose();
    switch (shape.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 local = Quaternion::Inverse(pose.rotation) * (position - pose.position);
            Vector3 e = shape.halfExtents;
            // With half extents (1, 1, 1), local (3, 0.5, -2) becomes (1, 0.5, -1). A point inside
            // passes through the clamp unchanged.
            local = {std::clamp(local.x, -e.x, e.x), std::clamp(local.y, -e.y, e.y), std::clamp(local.z, -e.z, e.z)};
            return pose.position + pose.rotation * local;
        }
        case ColliderShape::Kind::Sphere: {
            Vector3 d = position - pose.position;
            // Returning here also keeps a point at the exact centre, where `d` has no direction,
            // away from normalized().
            if (d.sqrMagnitude() <= shape.radius * shape.radius) return position;
            return pose.position + d.normalized() * shape.radius;
        }
        case ColliderShape::Kind::Capsule: {
            Vector3 a, b;
            geometry::CapsuleSegment(shape, pose, a, b);
            Vector3 q = geometry::ClosestOnSegment(a, b, position);
            Vector3 d = position - q;
            if (d.sqrMagnitude() <= shape.radius * shape.radius) return position;
            return q + d.normalized() * shape.radius;
        }
        default: return bounds().ClosestPoint(position);
    }
}

void Collider::Fields(FieldVisitor& v) {
    Component::Fields(v);
    bool enabled = _enabled;
    bool trigger = _isTrigger;
    v("enabled", enabled)("isTrigger", trigger);
    // Going through the setters lets a loaded value reach Lifecycle and the physics world, which
    // writing the members directly would not.
    if (v.reading()) {
        SetEnabled(enabled);
        SetIsTrigger(trigger);
    }
}

void Collider::ShapeChanged() {
    if (!_state) return;
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->ColliderChanged(this);
}

void Collider::EngineEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->AddCollider(this);
}

void Collider::EngineDisable() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(this);
}

void Collider::EngineDestroy() {
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveCollider(this);
}

}  // namespace engine
