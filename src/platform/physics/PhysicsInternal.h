#pragma once

// Bullet side of the physics world. Only the sources of platform/physics include this.

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/NodePool.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

class CharacterController;
class GameObject;

namespace detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const Pose& p) { return btTransform(ToBt(p.rotation), ToBt(p.position)); }
inline Pose FromBt(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }

// Broadphase groups. Static scenery never pairs with static scenery or with controllers
// (controllers sweep for themselves); everything else pairs when one side can move.
enum Group : int {
    kStatic = 1,         // solid collider without a body
    kStaticTrigger = 2,  // trigger without a body
    kDynamic = 4,        // simulated body
    kKinematic = 8,      // kinematic body, or a collider that follows a body without being part of it
    kController = 16,    // character controller capsule
    kBodyTrigger = 32,   // trigger that moves with a body
    kAllGroups = 63,
};

inline int MaskOf(int group) {
    switch (group) {
        case kStatic: return kDynamic | kKinematic | kBodyTrigger;
        case kStaticTrigger: return kDynamic | kKinematic | kController | kBodyTrigger;
        case kController: return kStaticTrigger | kDynamic | kKinematic | kBodyTrigger;
        default: return kAllGroups;
    }
}

// What a Bullet object stands for (its user index).
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct BodyState;

// The world's record of one registered collider.
struct ColliderState {
    Collider* collider = nullptr;
    CharacterController* controller = nullptr;  // when the collider is one
    size_t index = 0;                           // place in the world's list
    uint64_t stamp = ~0ull;                     // transform pose stamp last synced
    bool dirty = true;                          // shape, flags or binding need a look
    Rigidbody* attached = nullptr;              // body it moves with, or null
    BodyState* compoundOf = nullptr;            // body whose compound holds the shape, or null
    int childIndex = -1;                        // place in that compound
    ColliderShape desc;                         // shape as last built
    Pose pose;                                  // world pose as last synced
    bool isTrigger = false;
    bool inWorld = false;                       // standalone object added to the Bullet world
    bool warnedConcave = false;
    int group = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // standalone object (not part of a compound)
};

// The world's record of one registered rigid body.
struct BodyState {
    Rigidbody* rb = nullptr;
    size_t index = 0;
    uint64_t stamp = ~0ull;
    bool dirty = true;       // compound or mass properties need rebuilding
    bool childMoved = false;  // a compound child's pose changed
    bool inWorld = false;
    bool kinematic = false;
    Vector3 com;             // centre of mass in the body transform's frame
    std::vector<ColliderState*> children;  // compound children, in compound order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    Vector3 stepVelocity;    // velocity before the last step
    bool hasMovePosition = false;
    Vector3 movePosition;
    bool hasMoveRotation = false;
    Quaternion moveRotation;
};

// Two colliders, ordered by instance id.
struct PairKey {
    uint64_t a = 0;
    uint64_t b = 0;
    bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
};

struct PairKeyHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b); }
};

// A pair of colliders in touch, as last seen.
struct Contact {
    Ref<Collider> first;
    Ref<Collider> second;
    bool trigger = false;
};

// A pair of colliders touching in this step, with its contact points.
struct Touch {
    PairKey key;
    ColliderState* first = nullptr;
    ColliderState* second = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // seen from `first`
    Vector3 impulse;                   // toward `first`
};

// One hit of a controller sweep.
struct SweepHit {
    float fraction = 1.0f;
    Vector3 point;
    Vector3 normal;
    ColliderState* collider = nullptr;
};

// One way a capsule overlaps something solid.
struct Penetration {
    Vector3 normal;      // direction that pushes the capsule out
    float depth = 0.0f;  // how far it is in
};

}  // namespace detail

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btEmptyShape emptyShape;  // the shape of a body without colliders

    std::vector<detail::ColliderState*> colliders;
    std::vector<detail::BodyState*> bodies;
    std::unordered_map<const GameObject*, Rigidbody*> bodyObjects;  // objects that carry a registered body
    std::unordered_map<detail::PairKey, detail::Contact, detail::PairKeyHash> contacts;
    // The pairs touching in the step being stepped (the first touchingCount), and their index by
    // pair: open addressing into `touching`, -1 for a free slot. Kept from step to step, points
    // and all, so a body resting on the floor steps without allocating.
    std::vector<detail::Touch> touching;
    size_t touchingCount = 0;
    std::vector<int> touchSlots;
    NodePool<std::unordered_map<detail::PairKey, detail::Contact, detail::PairKeyHash>> contactNodes;

    uint64_t syncedVersion = ~0ull;
    bool structureDirty = true;
    bool unloading = false;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    bool queriesHitBackfaces = false;

    // ---- keeping Bullet in step ----
    void Sync();
    void SyncCollider(detail::ColliderState* s);
    void SyncBody(detail::BodyState* b);
    void RebuildBody(detail::BodyState* b);
    void Detach(detail::ColliderState* s);
    void RemoveBodyFromWorld(detail::BodyState* b);
    Rigidbody* FindBody(const Collider* c) const;
    btTransform PivotPose(const detail::BodyState* b) const;
    void WriteBack();
    void ApplyBodySettings(detail::BodyState* b);
    // Wakes sleeping bodies whose boxes meet this one (scenery moved or went away under them).
    void WakeAround(const btCollisionObject* o);

    // ---- lookups ----
    static detail::ColliderState* ColliderOf(const btCollisionObject* o, int childIndex);
    // World pose of a registered collider's shape as Bullet holds it.
    static btTransform ShapeTransform(const detail::ColliderState* s);
    bool HitsTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    }
    static bool Accept(const detail::ColliderState* s, int layerMask, bool triggers);
    Vector3 VelocityOf(const detail::ColliderState* s) const;
    // Length to cast a ray before it leaves everything in the world.
    float ClipLength(Vector3 origin, Vector3 direction, float maxDistance, float grow) const;

    // ---- contacts ----
    void StepContacts();
    // The slot of `key` in touchSlots: its index in `touching`, or a free slot (-1).
    int& TouchSlot(const detail::PairKey& key);
    void DropContactsOf(Collider* c);
    void SendTrigger(Collider* receiver, Collider* other, bool enter);
    void SendCollision(Collider* receiver, Collision& collision, bool enter);

    // ---- controller support ----
    // Sweeps an upright capsule (cap radius, distance between cap centres) between centres.
    bool SweepCapsule(const detail::ColliderState* self, float radius, float cylinder, Vector3 from, Vector3 to,
                      detail::SweepHit& hit);
    // Where an upright capsule at `center` overlaps static or kinematic solids; the list holds
    // until the next call (a character moves every frame: the buffers keep their room).
    const std::vector<detail::Penetration>& CapsulePenetrations(const detail::ColliderState* self, float radius,
                                                                float cylinder, Vector3 center);
    std::vector<std::pair<detail::ColliderState*, detail::Penetration>> overlapBuffer;
    std::vector<detail::Penetration> penetrations;

    // ---- shapes ----
    std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& desc);
};

}  // namespace engine
