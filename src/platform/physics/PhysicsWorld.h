#pragma once

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

// The physics world of one engine: owns the Bullet world, keeps it in step with the scene's
// colliders, bodies and transforms, steps it in the fixed step and reports contacts.
class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running engine, or null when there is none.
    static PhysicsWorld* Current();

    // Syncs moved transforms, steps by exactly dt, writes bodies back, reports contacts.
    void FixedStep(float dt) override;
    // While a scene unloads, colliders leave without exit callbacks.
    void BeforeSceneUnload() override;
    void AfterSceneLoad() override;

    // The settings behind Physics::gravity, queriesHitTriggers and queriesHitBackfaces.
    Vector3 gravity() const;
    void SetGravity(Vector3 gravity);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool value);
    bool queriesHitBackfaces() const;
    void SetQueriesHitBackfaces(bool value);

    // Brings moved transforms, new components and changed shapes into the Bullet world.
    void SyncTransforms();

    // Components joining, leaving or changing.
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void ColliderChanged(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    void BodyChanged(Rigidbody* body);

    // Queries; `direction` has unit length.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggerInteraction query,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                       QueryTriggerInteraction query);
    // Sweeps a sphere or capsule shape from a pose along a direction.
    bool ShapeCast(const ColliderShape& shape, const Pose& from, Vector3 direction, float maxDistance, int layerMask,
                   QueryTriggerInteraction query, RaycastHit* hit);
    // Colliders overlapping a box, sphere or capsule; stops at the first when `firstOnly`.
    std::vector<Collider*> Overlap(const ColliderShape& shape, const Pose& pose, int layerMask,
                                   QueryTriggerInteraction query, bool firstOnly);

    // The Bullet side, for the physics sources only.
    struct Impl;
    Impl& impl() { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
