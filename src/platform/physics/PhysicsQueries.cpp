// Ray casts, shape casts and overlap tests of the physics world, and the capsule sweeps the
// character controller moves with. Bullet finds the candidates; boxes, spheres and capsules
// are then tested exactly here, meshes by Bullet.

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

using namespace detail;

namespace {

// One candidate hit. A null collider means nothing was found, and the infinite start distance lets
// the first real hit win the comparison in Record. The triangle stays -1 unless a mesh was hit.
struct RayHitRecord {
    ColliderState* collider = nullptr;
    float distance = INFINITY;
    Vector3 normal;
    int triangle = -1;
};

// Bullet walks its box tree and asks needsCollision about the objects the ray may touch. That hook
// does the exact tests itself and returns false, so Bullet goes on to its own narrow test just for
// standalone meshes, whose triangles come back through addSingleResult. Both ways end in Record,
// which keeps either the nearest hit or the whole list.
struct RayQuery : btCollisionWorld::RayResultCallback {
    Vector3 origin;
    Vector3 dir;
    float length = 0.0f;       // of the segment handed to Bullet
    float maxDistance = 0.0f;  // what the caller asked for
    int mask = 0;
    bool triggers = true;
    bool all = false;
    btTransform fromT;
    btTransform toT;
    // Results are mutable because needsCollision is const in Bullet's interface, yet the exact
    // tests run and record from inside it.
    mutable RayHitRecord best;
    mutable std::vector<RayHitRecord> hits;
    mutable ColliderState* pending = nullptr;  // compound child under a Bullet test

    // In nearest mode the reach shrinks with each better hit: with maxDistance 10 and a hit at 4,
    // later shapes are tested up to 4. In all mode it must stay at maxDistance, or hits behind the
    // first would be lost.
    float Limit() const { return all ? maxDistance : std::min(best.distance, maxDistance); }

    // Collects every hit in all mode. Otherwise it keeps the nearest one and lowers Bullet's own
    // fraction to match, so a triangle test that follows ignores whatever lies behind an exact
    // hit.
    void Record(ColliderState* s, float d, Vector3 n, int triangle) const {
        if (all) {
            hits.push_back({s, d, n, triangle});
            return;
        }
        if (d < best.distance) {
            best = {s, d, n, triangle};
            // Bullet measures along the segment from 0 to 1, so a hit at 5 on a segment of 20
            // becomes 0.25. Exact tests may reach to maxDistance, past the end of the clipped
            // segment, hence the cap at 1; the zero check avoids a division by zero.
            const_cast<RayQuery*>(this)->m_closestHitFraction = length > 0.0f ? std::min(1.0f, d / length) : 0.0f;
        }
    }

    // `pose` is where the shape is, `t` the same as Bullet holds it.
    void Test(ColliderState* s, btCollisionObject* obj, const Pose& pose, const btTransform& t) const {
        // Shapes with a formula are solved directly. Limit() is handed over as the reach, so
        // nothing farther than the current best is returned.
        if (s->desc.analytic()) {
            float d = 0.0f;
            Vector3 n;
            if (geometry::RayShape(s->desc, pose, origin, dir, Limit(), d, n)) Record(s, d, n, -1);
            return;
        }
        // For a compound child Bullet reports the body's object, whose user pointer is a BodyState
        // and not a collider. addSingleResult takes the child from here instead. It must be null
        // again afterwards, because hits on standalone meshes rely on the object's own pointer.
        pending = s;
        btCollisionWorld::rayTestSingle(fromT, toT, obj, s->shape.get(), t, *const_cast<RayQuery*>(this));
        pending = nullptr;
    }

    // Decides per object and, for whatever can be solved here, does the test on the spot.
    // Returning false then means "already handled" as well as "not wanted".
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() == kColliderObject) {
            auto* s = static_cast<ColliderState*>(obj->getUserPointer());
            if (!PhysicsWorld::Impl::Accept(s, mask, triggers)) return false;
            if (s->desc.analytic()) {
                // A standalone collider's Bullet transform is its synced pose.
                Test(s, obj, s->pose, obj->getWorldTransform());
                return false;
            }
            return true;  // triangles: Bullet's own test reports through addSingleResult
        }
        // A body's compound is walked child by child, since layer and trigger filters apply to
        // single colliders. The false at the end keeps Bullet from testing the whole compound a
        // second time.
        if (obj->getUserIndex() == kBodyObject) {
            auto* b = static_cast<BodyState*>(obj->getUserPointer());
            for (ColliderState* c : b->children) {
                if (!PhysicsWorld::Impl::Accept(c, mask, triggers)) continue;
                // The child's world transform is the body's transform times the child's local one.
                // childIndex is the slot given out by RebuildBody, so the queries sync before they
                // cast.
                const btTransform t = obj->getWorldTransform() * b->compound->getChildTransform(c->childIndex);
                Test(c, obj, FromBt(t), t);
            }
        }
        return false;
    }

    // Bullet goes on with the fraction returned here. In nearest mode that is the shrunken one; in
    // all mode Record leaves it at its start value, so triangles behind the first are reported
    // too.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        ColliderState* s = pending ? pending : static_cast<ColliderState*>(r.m_collisionObject->getUserPointer());
        float d = r.m_hitFraction * length;
        if (!s || d > Limit()) return m_closestHitFraction;
        // The normal may come in the object's local space and is then turned by the object's
        // rotation. Position plays no part for a direction.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The shape info can be null, and its index is passed on as a triangle just for concave
        // meshes; other shapes report -1.
        int triangle = r.m_localShapeInfo && s->desc.kind == ColliderShape::Kind::Mesh ? r.m_localShapeInfo->m_triangleIndex : -1;
        Record(s, d, FromBt(n).normalized(), triangle);
        return m_closestHitFraction;
    }
};

// Needs a record with a collider, so callers check for one first. The point is computed from the
// distance, which gives exact and Bullet hits the same treatment.
void FillHit(RaycastHit& out, const RayHitRecord& r, Vector3 origin, Vector3 dir) {
    out.point = origin + dir * r.distance;
    out.normal = r.normal;
    out.distance = r.distance;
    out.triangleIndex = r.triangle;
    out.SetCollider(r.collider->collider);
}

// Keeps the nearest hit of a swept shape. Accepting a hit lowers m_closestHitFraction, so Bullet
// passes on closer ones from then on. The result fields mean something just when best is set.
struct ShapeQuery : btCollisionWorld::ConvexResultCallback {
    int mask = 0;
    bool triggers = true;
    ColliderState* best = nullptr;
    Vector3 point;
    Vector3 normal;
    int triangle = -1;

    // A standalone collider can be judged here. A body is let through whole, because which of its
    // children is hit is not known until addSingleResult.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() == kColliderObject)
            return PhysicsWorld::Impl::Accept(static_cast<ColliderState*>(obj->getUserPointer()), mask, triggers);
        return obj->getUserIndex() == kBodyObject;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Bullet uses this one field for the child of a compound and for the triangle of a mesh.
        // ColliderOf reads it as a child index for bodies and ignores it for standalone colliders.
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* s = PhysicsWorld::Impl::ColliderOf(r.m_hitCollisionObject, index);
        // A cast that starts inside a collider does not see it.
        if (!s || !PhysicsWorld::Impl::Accept(s, mask, triggers) || r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Returning the new fraction narrows the rest of the sweep. The rejecting branch above
        // returns the old one, so a refused collider does not hide an accepted one behind it.
        m_closestHitFraction = r.m_hitFraction;
        best = s;
        point = FromBt(r.m_hitPointLocal);
        normal = FromBt(n).normalized();
        triangle = s->desc.kind == ColliderShape::Kind::Mesh ? index : -1;
        return r.m_hitFraction;
    }
};

// Collects the colliders that touch a probe object. Bullet reports contact points rather than
// objects, so one collider can turn up many times and is listed once.
struct OverlapQuery : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    int mask = 0;
    bool triggers = true;
    std::vector<ColliderState*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() == kColliderObject)
            return PhysicsWorld::Impl::Accept(static_cast<ColliderState*>(obj->getUserPointer()), mask, triggers);
        return obj->getUserIndex() == kBodyObject;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap. Bullet reports near misses as well, and those wider than
        // 0.0001 are dropped here.
        if (cp.getDistance() > 1e-4f) return 0;
        // Bullet may put the probe on either side of the pair. The other object and its child
        // index have to be picked with the same flag, or the index would belong to the probe.
        bool probeFirst = w0->getCollisionObject() == probe;
        ColliderState* s = PhysicsWorld::Impl::ColliderOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                                          probeFirst ? index1 : index0);
        // Children of a body meet the layer and trigger filter here for the first time, since
        // needsCollision let the body through whole.
        if (s && PhysicsWorld::Impl::Accept(s, mask, triggers) && std::find(found.begin(), found.end(), s) == found.end())
            found.push_back(s);
        return 0;
    }
};

// Blocking geometry for a controller: everything solid but itself.
bool BlocksController(const btBroadphaseProxy* proxy, const ColliderState* self) {
    // The group test comes first and drops the two trigger groups cheaply. A body needs no look at
    // its children further down, because SyncCollider never puts triggers into a compound.
    if (!(proxy->m_collisionFilterGroup & (kStatic | kDynamic | kKinematic | kController))) return false;
    auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (obj->getUserIndex() == kColliderObject) {
        auto* s = static_cast<const ColliderState*>(obj->getUserPointer());
        return s != self && !s->isTrigger;
    }
    return obj->getUserIndex() == kBodyObject;
}

// Finds the first surface that stops a capsule moving along dir. dir must have unit length, as the
// test against the normal treats the dot product as a cosine.
struct ControllerSweep : btCollisionWorld::ConvexResultCallback {
    const ColliderState* self = nullptr;
    Vector3 dir;
    SweepHit hit;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return BlocksController(proxy, self); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderState* s = PhysicsWorld::Impl::ColliderOf(r.m_hitCollisionObject, index);
        if (!s || s == self || s->isTrigger) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // With unit vectors, walking over a level floor gives a dot product of 0 and is let pass,
        // while falling straight onto it gives -1 and counts.
        Vector3 normal = FromBt(n).normalized();
        // Sliding along a surface or leaving it is no hit.
        if (Vector3::Dot(normal, dir) > -1e-4f) return m_closestHitFraction;
        // Narrowing happens after the checks. A surface that was slid along leaves the fraction
        // alone, so a wall farther on is still found.
        m_closestHitFraction = r.m_hitFraction;
        hit.fraction = r.m_hitFraction;
        hit.point = FromBt(r.m_hitPointLocal);
        hit.normal = normal;
        hit.collider = s;
        return r.m_hitFraction;
    }
};

// Gathers one entry per overlapped collider, holding its deepest point and the direction that
// leads the capsule out. The buffer is borrowed and must outlive this object; clearing it keeps
// its capacity for the next call.
struct ControllerOverlap : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    const ColliderState* self = nullptr;
    float tolerance = 0.0f;
    std::vector<std::pair<ColliderState*, Penetration>>& deepest;  // the world's buffer, emptied

    explicit ControllerOverlap(std::vector<std::pair<ColliderState*, Penetration>>& buffer) : deepest(buffer) {
        deepest.clear();
    }

    // Narrower than the sweep's filter: dynamic bodies and other controllers can stop a sweep but
    // never push the capsule out.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Scenery and kinematic bodies push the capsule out; loose bodies give way to it instead.
        if (!(proxy->m_collisionFilterGroup & (kStatic | kKinematic))) return false;
        return BlocksController(proxy, self);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet gives overlap as a negative distance: -0.03 becomes a depth of 0.03, while a gap
        // becomes negative and falls below the tolerance.
        float depth = -cp.getDistance();
        if (depth <= tolerance) return 0;
        bool probeFirst = w0->getCollisionObject() == probe;
        ColliderState* s = PhysicsWorld::Impl::ColliderOf(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                                          probeFirst ? index1 : index0);
        if (!s || s == self || s->isTrigger) return 0;
        // The normal on B points from B toward A.
        Vector3 n = FromBt(cp.m_normalWorldOnB);
        // The stored normal must point from the obstacle toward the capsule. That already holds
        // when the capsule is A, and has to be turned round when it is B.
        if (!probeFirst) n = -n;
        // Points of the same collider are merged, not added up: depths of 0.02 and 0.05 leave 0.05
        // with its normal. Summing them would push the capsule too far off a surface that touches
        // it at several points.
        for (auto& [c, p] : deepest) {
            if (c == s) {
                if (depth > p.depth) p = {n, depth};
                return 0;
            }
        }
        deepest.push_back({s, {n, depth}});
        return 0;
    }
};

}  // namespace

// Syncs first, so transforms changed since the last step are seen. Returns the nearest hit; hit
// may be null when the caller just needs a yes or no.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           QueryTriggerInteraction query, RaycastHit* hit) {
    Impl& w = *_impl;
    w.Sync();
    // Written as a negation so that a NaN distance is refused as well as zero and negative ones. A
    // direction close to zero has nowhere to go.
    if (!(maxDistance > 0.0f) || direction.sqrMagnitude() < 1e-12f) return false;
    // Cut at the edge of the occupied world, an infinite maxDistance still gives Bullet a finite
    // end point. Zero means the ray misses that region altogether.
    float length = w.ClipLength(origin, direction, maxDistance, 0.1f);
    if (length <= 0.0f) return false;
    RayQuery q;
    q.origin = origin;
    q.dir = direction;
    q.length = length;
    q.maxDistance = maxDistance;
    q.mask = layerMask;
    q.triggers = w.HitsTriggers(query);
    q.fromT = btTransform(btMatrix3x3::getIdentity(), ToBt(origin));
    q.toT = btTransform(btMatrix3x3::getIdentity(), ToBt(origin + direction * length));
    if (!w.queriesHitBackfaces) q.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    w.world->rayTest(q.fromT.getOrigin(), q.toT.getOrigin(), q);
    if (!q.best.collider) return false;
    if (hit) FillHit(*hit, q.best, origin, direction);
    return true;
}

// Same setup as Raycast, but it returns one hit per collider, nearest first, and an empty list
// where Raycast would return false.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction query) {
    Impl& w = *_impl;
    w.Sync();
    std::vector<RaycastHit> out;
    if (!(maxDistance > 0.0f) || direction.sqrMagnitude() < 1e-12f) return out;
    float length = w.ClipLength(origin, direction, maxDistance, 0.1f);
    if (length <= 0.0f) return out;
    RayQuery q;
    q.all = true;
    q.origin = origin;
    q.dir = direction;
    q.length = length;
    q.maxDistance = maxDistance;
    q.mask = layerMask;
    q.triggers = w.HitsTriggers(query);
    q.fromT = btTransform(btMatrix3x3::getIdentity(), ToBt(origin));
    q.toT = btTransform(btMatrix3x3::getIdentity(), ToBt(origin + direction * length));
    if (!w.queriesHitBackfaces) q.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    w.world->rayTest(q.fromT.getOrigin(), q.toT.getOrigin(), q);
    // One hit per collider: a mesh reports every triangle the ray passes.
    std::sort(q.hits.begin(), q.hits.end(), [](const RayHitRecord& a, const RayHitRecord& b) { return a.distance < b.distance; });
    std::unordered_set<ColliderState*> seen;
    for (const RayHitRecord& r : q.hits) {
        // The hits are sorted by now, so the first one met for a collider is its nearest and the
        // later ones are dropped.
        if (!seen.insert(r.collider).second) continue;
        RaycastHit h;
        FillHit(h, r, origin, direction);
        out.push_back(h);
    }
    return out;
}

// Sweeps a shape without turning it: start and end share one rotation. The optional hit is written
// on success and left alone otherwise.
bool PhysicsWorld::ShapeCast(const ColliderShape& shape, const Pose& from, Vector3 direction, float maxDistance,
                             int layerMask, QueryTriggerInteraction query, RaycastHit* hit) {
    Impl& w = *_impl;
    w.Sync();
    if (!(maxDistance > 0.0f) || direction.sqrMagnitude() < 1e-12f) return false;
    Bounds b = geometry::ShapeBounds(shape, from);
    // The world box is widened by the half diagonal of the shape's bounds, because a shape whose
    // centre passes outside that box can still touch something at its edge.
    float grow = b.extents.magnitude() + 0.1f;
    float length = w.ClipLength(from.position, direction, maxDistance, grow);
    if (length <= 0.0f) return false;
    std::unique_ptr<btCollisionShape> cast = w.BuildShape(shape);
    // Bullet sweeps convex shapes only, so a concave mesh, or a shape that could not be built,
    // finds nothing.
    if (!cast || !cast->isConvex()) return false;
    ShapeQuery q;
    q.mask = layerMask;
    q.triggers = w.HitsTriggers(query);
    btTransform start = ToBt(from);
    btTransform end = start;
    end.setOrigin(ToBt(from.position + direction * length));
    w.world->convexSweepTest(static_cast<btConvexShape*>(cast.get()), start, end, q);
    if (!q.best) return false;
    if (hit) {
        hit->point = q.point;
        hit->normal = q.normal;
        // The fraction refers to the clipped segment and not to maxDistance: 0.25 of a clipped
        // length of 8 is a distance of 2.
        hit->distance = q.m_closestHitFraction * length;
        hit->triangleIndex = q.triangle;
        hit->SetCollider(q.best->collider);
    }
    return true;
}

// Tests a temporary object against the world. An empty list also comes back when the shape cannot
// be built.
std::vector<Collider*> PhysicsWorld::Overlap(const ColliderShape& shape, const Pose& pose, int layerMask,
                                             QueryTriggerInteraction query, bool firstOnly) {
    Impl& w = *_impl;
    w.Sync();
    std::vector<Collider*> out;
    std::unique_ptr<btCollisionShape> probeShape = w.BuildShape(shape);
    if (!probeShape) return out;
    // The probe is never added to the world. It points at probeShape without owning it, so the
    // shape is declared first and destroyed last.
    btCollisionObject probe;
    probe.setCollisionShape(probeShape.get());
    probe.setWorldTransform(ToBt(pose));
    OverlapQuery q;
    q.probe = &probe;
    q.mask = layerMask;
    q.triggers = w.HitsTriggers(query);
    w.world->contactTest(&probe, q);
    for (ColliderState* s : q.found) {
        out.push_back(s->collider);
        // firstOnly shortens the returned list; the contact test above has gathered all matches by
        // then.
        if (firstOnly) break;
    }
    return out;
}

// ---------------------------------------------------------------- controller support

bool PhysicsWorld::Impl::SweepCapsule(const ColliderState* self, float radius, float cylinder, Vector3 from, Vector3 to,
                                      SweepHit& hit) {
    Vector3 motion = to - from;
    // A motion shorter than 1e-7 has no dependable direction to normalize and counts as
    // unobstructed. This function does not sync, so it sees the colliders as Bullet holds them
    // now.
    if (motion.sqrMagnitude() < 1e-14f) return false;
    btCapsuleShape capsule(radius, cylinder);
    ControllerSweep q;
    q.self = self;
    q.dir = motion.normalized();
    btTransform a(btQuaternion::getIdentity(), ToBt(from));
    btTransform b(btQuaternion::getIdentity(), ToBt(to));
    world->convexSweepTest(&capsule, a, b, q);
    if (!q.hit.collider) return false;
    hit = q.hit;
    return true;
}

// Returns a reference to a buffer of the world that the next call overwrites, so the result must
// be used up before calling again.
const std::vector<Penetration>& PhysicsWorld::Impl::CapsulePenetrations(const ColliderState* self, float radius,
                                                                        float cylinder, Vector3 center) {
    btCapsuleShape capsule(radius, cylinder);
    btCollisionObject probe;
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    ControllerOverlap q(overlapBuffer);
    q.probe = &probe;
    q.self = self;
    // Overlaps up to 0.001 are left alone, so a capsule resting against a surface does not count
    // as stuck in it.
    q.tolerance = 1e-3f;
    world->contactTest(&probe, q);
    penetrations.clear();
    for (auto& [s, p] : q.deepest) penetrations.push_back(p);
    return penetrations;
}

void PhysicsWorld::PlaceController(Collider& controller, Vector3 center) {
    ColliderState* self = controller.physicsState();
    if (!self) return;
    // Bullet gets the new place at once, so the next query finds the controller there without a
    // sync. The box is refreshed by hand, or the broadphase would go on looking for it at the old
    // spot.
    if (self->inWorld) {
        self->pose = {center, Quaternion::identity()};
        self->object->setWorldTransform(ToBt(self->pose));
        _impl->world->updateSingleAabb(self->object.get());
    }
    // The move itself is no change for the next sync to pick up.
    self->stamp = controller.transform()->poseStamp();
}

namespace {
// Rounds of pushing the capsule out of what it overlaps.
constexpr int kPushOutRounds = 4;
}  // namespace

// Keeps references, so the world and the collider must outlive the sweep. cylinder is the straight
// part without the round caps: radius 0.5 with cylinder 1 stands 2 tall.
CapsuleSweep::CapsuleSweep(PhysicsWorld& world, const Collider& self, float radius, float cylinder)
    : _world(world), _self(self), _radius(radius), _cylinder(cylinder) {}

bool CapsuleSweep::Cast(Vector3 from, Vector3 to, CapsuleHit& hit) const {
    SweepHit h;
    if (!_world.impl().SweepCapsule(_self.physicsState(), _radius, _cylinder, from, to, h)) return false;
    hit = {h.fraction, h.point, h.normal, h.collider->collider};
    return true;
}

// Moves center as far along delta as the way is free and returns true when something blocked it,
// even if center did not change. What is left of the motion is for the caller to deal with.
bool CapsuleSweep::Move(Vector3& center, Vector3 delta, CapsuleHit& hit) const {
    if (delta.sqrMagnitude() < 1e-14f) return false;
    if (!Cast(center, center + delta, hit)) {
        center += delta;
        return false;
    }
    // Goes up to the contact and then a little off the surface along its normal, so the next sweep
    // does not start in touch with it.
    Vector3 moved = delta * hit.fraction + hit.normal * kContactOffset;
    // Blocked right at the start, the contact offset would pull the capsule back against its
    // own motion, and the next sweep would bring it forward again.
    Vector3 along = delta.normalized();
    // Example: blocked at fraction 0 by a floor while moving down, moved is just the offset upward
    // and back is minus that offset. Taking that part out leaves zero. Against a slanted surface
    // the sideways part remains.
    float back = Vector3::Dot(moved, along);
    if (back < 0.0f) moved -= along * back;
    // Pressed against what stopped it, the capsule stays exactly where it was instead of
    // trembling by rounding errors (game code compares heights between frames).
    if (moved.sqrMagnitude() > kStillDistance * kStillDistance) center += moved;
    return true;
}

// Getting out of one collider can lead into another, so overlaps are measured afresh in each
// round. It stops early once nothing overlaps, and after the last round returns the position as it
// stands.
Vector3 CapsuleSweep::PushOut(Vector3 center) const {
    for (int round = 0; round < kPushOutRounds; ++round) {
        const std::vector<Penetration>& pens =
            _world.impl().CapsulePenetrations(_self.physicsState(), _radius, _cylinder, center);
        if (pens.empty()) break;
        Vector3 push;
        // All pushes of a round are added before center moves, so they refer to the same measured
        // position. The list is the world's shared buffer and is read fully before the next round
        // refills it.
        for (const Penetration& p : pens) push += p.normal * (p.depth + kContactOffset);
        center += push;
    }
    return center;
}

}  // namespace engine
