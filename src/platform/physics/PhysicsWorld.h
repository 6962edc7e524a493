#pragma once

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Physics.h"

namespace engine {

class Collider;
class Rigidbody;

// What a character controller's capsule met on a sweep.
struct CapsuleHit {
    float fraction = 1.0f;          // part of the sweep made before the hit (0..1)
    Vector3 point;                  // contact point, world space
    Vector3 normal;                 // surface normal at the contact, pointing at the capsule
    Collider* collider = nullptr;   // what was hit
};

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

    // Puts a character controller's own capsule centre at `center` at once, so that the next
    // query within the same frame sees where it went.
    void PlaceController(Collider& controller, Vector3 center);

    // The Bullet side, for the physics sources only.
    struct Impl;
    Impl& impl() { return *_impl; }

private:
    std::unique_ptr<Impl> _impl;
};

// A character controller's upright capsule as the world sweeps it: cap radius and distance
// between the cap centres given, never meeting the controller's own collider or triggers.
// Made for one move, once the world is in sync.
class CapsuleSweep {
public:
    // Gap left between the capsule and a surface after each hit, so the next sweep does not
    // start in contact.
    static constexpr float kContactOffset = 0.001f;
    // A sweep that would shift the capsule less than this leaves it where it is.
    static constexpr float kStillDistance = 1e-5f;

    CapsuleSweep(PhysicsWorld& world, const Collider& self, float radius, float cylinder);

    // Casts the capsule between two centres; true with the first hit on the way.
    bool Cast(Vector3 from, Vector3 to, CapsuleHit& hit) const;
    // Moves `center` by `delta`, stopping short of the first thing in the way; true with it.
    bool Move(Vector3& center, Vector3 delta, CapsuleHit& hit) const;
    // `center` pushed out of the scenery and kinematic bodies the capsule overlaps there.
    Vector3 PushOut(Vector3 center) const;

private:
    PhysicsWorld& _world;
    const Collider& _self;
    float _radius;
    float _cylinder;
};

}  // namespace engine
