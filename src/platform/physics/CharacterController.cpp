#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/PhysicsInternal.h"

namespace engine {

ENGINE_REGISTER(CharacterController);

using namespace detail;

namespace {

// Gap left between the grown capsule and a surface after each hit, so the next sweep does
// not start in contact.
constexpr float kContactOffset = 0.001f;
// How far below a downward move the capsule still looks for ground to stand on.
constexpr float kGroundProbe = 0.01f;
// A pass that would shift the capsule less than this leaves it where it is.
constexpr float kStillDistance = 1e-5f;
// Collide-and-slide passes along the ground per move.
constexpr int kMaxSlides = 5;
// Rounds of pushing the capsule out of what it overlaps at the start of a move.
constexpr int kRecoveryRounds = 4;

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct PendingHit {
    Ref<Collider> collider;
    int pass = 0;
    Vector3 point;
    Vector3 normal;
    Vector3 direction;
    float length = 0.0f;
};

// One attempt at a move, from a start with or without stepping up.
struct MoveRun {
    Vector3 center;
    CollisionFlags flags = CollisionFlags::None;
    std::vector<PendingHit> hits;
    bool steppedOntoSteep = false;
};

}  // namespace

void CharacterController::SetCenter(Vector3 center) {
    _center = center;
    ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CharacterController::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

void CharacterController::SetSkinWidth(float width) {
    _skinWidth = width;
    ShapeChanged();
}

void CharacterController::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("center", _center)("radius", _radius)("height", _height)("slopeLimit", _slopeLimit)("stepOffset", _stepOffset)(
        "skinWidth", _skinWidth)("minMoveDistance", _minMoveDistance);
    if (v.reading()) ShapeChanged();
}

ColliderShape CharacterController::WorldShape() const {
    Vector3 s = transform()->lossyScale();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Capsule;
    shape.axis = 1;
    shape.radius = std::fabs(_radius) * std::max(std::fabs(s.x), std::fabs(s.z));
    shape.height = std::max(std::fabs(_height * s.y), 2.0f * shape.radius);
    return shape;
}

Pose CharacterController::WorldPose() const {
    // The capsule stays upright whatever the object's rotation.
    return {transform()->TransformPoint(_center), Quaternion::identity()};
}

CollisionFlags CharacterController::Move(Vector3 motion) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || !physicsState() || !Finite(motion)) return CollisionFlags::None;
    PhysicsWorld::Impl& w = world->impl();
    w.Sync();
    ColliderState* self = physicsState();

    ColliderShape shape = WorldShape();
    float skin = std::max(_skinWidth, kContactOffset);
    float radius = shape.radius + skin;  // the capsule grown by the skin is what sweeps
    float cylinder = std::max(0.0f, shape.height - 2.0f * shape.radius);
    float halfSegment = cylinder * 0.5f;
    float walkableCos = std::cos(std::clamp(_slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);
    auto walkable = [walkableCos](Vector3 n) { return n.y >= walkableCos - 1e-4f; };

    Transform* t = transform();
    Vector3 start = t->position();
    Vector3 offset = WorldPose().position - start;
    Vector3 center = start + offset;

    // Whatever moved into the capsule since the last move pushes it out first.
    for (int round = 0; round < kRecoveryRounds; ++round) {
        std::vector<Penetration> pens = w.CapsulePenetrations(self, radius, cylinder, center);
        if (pens.empty()) break;
        Vector3 push;
        for (const Penetration& p : pens) push += p.normal * (p.depth + kContactOffset);
        center += push;
    }

    auto classify = [&](Vector3 point, Vector3 c) {
        if (point.y < c.y - halfSegment - 1e-4f) return CollisionFlags::Below;
        if (point.y > c.y + halfSegment + 1e-4f) return CollisionFlags::Above;
        return CollisionFlags::Sides;
    };
    // One report per collider and pass (up, sideways, down): sliding along one wall is one hit.
    auto record = [](MoveRun& run, const SweepHit& h, int pass, Vector3 dir, float length) {
        Collider* c = h.collider->collider;
        for (const PendingHit& p : run.hits)
            if (p.pass == pass && p.collider.get() == c) return;
        run.hits.push_back({Ref<Collider>(c), pass, h.point, h.normal, dir, length});
    };
    // Sweeps the centre by `delta`, stopping short of the first thing in the way.
    auto sweep = [&](Vector3& c, Vector3 delta, SweepHit& hit) {
        if (delta.sqrMagnitude() < 1e-14f) return false;
        if (!w.SweepCapsule(self, radius, cylinder, c, c + delta, hit)) {
            c += delta;
            return false;
        }
        Vector3 moved = delta * hit.fraction + hit.normal * kContactOffset;
        // Blocked right at the start, the contact offset would pull the capsule back against
        // its own motion, and the next sweep would bring it forward again.
        Vector3 along = delta.normalized();
        float back = Vector3::Dot(moved, along);
        if (back < 0.0f) moved -= along * back;
        // Pressed against what stopped it, the capsule stays exactly where it was instead of
        // trembling by rounding errors (game code compares heights between frames).
        if (moved.sqrMagnitude() > kStillDistance * kStillDistance) c += moved;
        return true;
    };
    // A sideways hit may lift the capsule when it is a walkable face (a ramp), or an edge no
    // higher above the feet than the step offset; a higher edge is a wall.
    float feet = center.y - halfSegment - radius;
    auto climbable = [&](const SweepHit& h) {
        if (!walkable(h.normal)) return false;
        if (h.point.y - feet <= std::max(_stepOffset, 0.0f) + 0.01f) return true;
        RaycastHit face;
        if (!world->Raycast(h.point + h.normal * 0.05f, -h.normal, 0.1f, LayerMask::AllLayers,
                            QueryTriggerInteraction::Ignore, &face))
            return false;
        return Vector3::Dot(face.normal, h.normal) > 0.996f;
    };

    // Whether a downward hit after stepping up landed on ground the capsule may stand on.
    // At a step's edge the contact normal leans sideways, so ask the surface itself.
    auto landsWalkable = [&](const SweepHit& h, Vector3 c) {
        if (h.point.y - feet > std::max(_stepOffset, 0.0f) + 0.01f) return false;
        if (walkable(h.normal)) return true;
        Vector3 out(h.point.x - c.x, 0.0f, h.point.z - c.z);
        out = out.sqrMagnitude() > 1e-10f ? out.normalized() * 0.01f : Vector3();
        RaycastHit ground;
        if (!world->Raycast(h.point + out + Vector3(0.0f, 0.05f, 0.0f), Vector3::down(), 0.1f, LayerMask::AllLayers,
                            QueryTriggerInteraction::Ignore, &ground))
            return false;
        return walkable(ground.normal);
    };

    Vector3 up(0.0f, std::max(motion.y, 0.0f), 0.0f);
    float down = std::max(-motion.y, 0.0f);
    Vector3 side(motion.x, 0.0f, motion.z);

    auto run = [&](float stepUp) {
        MoveRun r;
        Vector3 c = center;
        // Up: the upward part of the motion plus the step height.
        float stepPart = 0.0f;
        float upLength = up.y + stepUp;
        if (upLength > 0.0f) {
            float before = c.y;
            SweepHit h;
            if (sweep(c, Vector3(0.0f, upLength, 0.0f), h) && up.y > 0.0f) {
                r.flags |= classify(h.point, c);
                record(r, h, 0, Vector3::up(), h.fraction * upLength);
            }
            stepPart = std::clamp(c.y - before - up.y, 0.0f, stepUp);
        }
        // Sideways: collide and slide.
        Vector3 remaining = side;
        Vector3 previous;
        for (int i = 0; i < kMaxSlides && remaining.sqrMagnitude() > 1e-12f; ++i) {
            SweepHit h;
            Vector3 dir = remaining.normalized();
            if (!sweep(c, remaining, h)) break;
            r.flags |= classify(h.point, c);
            record(r, h, 1, dir, remaining.magnitude() * h.fraction);
            Vector3 rest = remaining * (1.0f - h.fraction);
            Vector3 n = h.normal;
            if (climbable(h)) {
                rest = Vector3::ProjectOnPlane(rest, n);
            } else {
                // A wall or a slope too steep: slide along it without climbing.
                Vector3 flat(n.x, 0.0f, n.z);
                n = flat.sqrMagnitude() > 1e-8f ? flat.normalized() : n;
                rest -= n * Vector3::Dot(rest, n);
                rest.y = std::min(rest.y, 0.0f);
            }
            if (previous.sqrMagnitude() > 0.0f && Vector3::Dot(rest, previous) < 0.0f) {
                // In a crease between two faces: follow the edge they share.
                Vector3 edge = Vector3::Cross(previous, n);
                rest = edge.sqrMagnitude() > 1e-8f ? edge.normalized() * Vector3::Dot(rest, edge.normalized()) : Vector3();
                if (!climbable(h)) rest.y = std::min(rest.y, 0.0f);
            }
            previous = n;
            remaining = rest;
        }
        // Down: the downward part of the motion plus what the step lifted, and a little more
        // to find the ground the capsule already stands on.
        float downLength = down + stepPart;
        if (motion.y <= 0.0f || stepPart > 0.0f) {
            float probe = downLength + kGroundProbe;
            SweepHit h;
            if (w.SweepCapsule(self, radius, cylinder, c, c - Vector3(0.0f, probe, 0.0f), h)) {
                if (stepPart > 0.0f && !landsWalkable(h, c)) r.steppedOntoSteep = true;
                Vector3 moved = Vector3(0.0f, -probe * h.fraction, 0.0f) + h.normal * kContactOffset;
                if (moved.sqrMagnitude() > kStillDistance * kStillDistance) c += moved;
                r.flags |= classify(h.point, c);
                record(r, h, 2, Vector3::down(), probe * h.fraction);
            } else {
                c.y -= downLength;
            }
        }
        r.center = c;
        return r;
    };

    bool moving = motion.magnitude() >= _minMoveDistance;
    MoveRun result;
    result.center = center;
    if (moving) {
        float stepUp = (isGrounded() && motion.y <= 0.0f && side.sqrMagnitude() > 1e-12f) ? std::max(_stepOffset, 0.0f) : 0.0f;
        result = run(stepUp);
        // Stepping up may only put the capsule on walkable ground; otherwise move as if flat.
        if (result.steppedOntoSteep) result = run(0.0f);
    }

    Vector3 end = result.center - offset;
    if (end.x != start.x || end.y != start.y || end.z != start.z) t->SetPosition(end);
    // Our own object follows at once, so the next query sees where we went.
    if (self->inWorld) {
        self->pose = {result.center, Quaternion::identity()};
        self->object->setWorldTransform(ToBt(self->pose));
        w.world->updateSingleAabb(self->object.get());
    }
    self->stamp = t->poseStamp();

    float dt = Time::deltaTime();
    _velocity = dt > 0.0f ? (end - start) / dt : Vector3();
    if (moving) _collisionFlags = result.flags;
    CollisionFlags flags = _collisionFlags;  // read now: a hit handler may destroy this controller

    // Report the hits once the move is complete; handlers may move or destroy things.
    if (!result.hits.empty()) {
        Ref<CharacterController> alive(this);
        std::vector<Ref<Behaviour>> receivers;
        for (Behaviour* b : GetComponents<Behaviour>()) receivers.emplace_back(b);
        for (const PendingHit& p : result.hits) {
            for (const Ref<Behaviour>& ref : receivers) {
                Behaviour* b = ref.get();
                if (!alive || !p.collider) break;
                if (!b || !b->gameObject()->activeInHierarchy()) continue;
                ControllerColliderHit hit;
                hit.point = p.point;
                hit.normal = p.normal;
                hit.moveDirection = p.direction;
                hit.moveLength = p.length;
                hit.SetColliders(this, p.collider.get());
                Lifecycle::Guard(b, "OnControllerColliderHit", [&] { b->OnControllerColliderHit(hit); });
            }
            if (!alive) break;
        }
    }
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = Time::deltaTime();
    if (isGrounded()) _simpleFallSpeed = 0.0f;
    _simpleFallSpeed += Physics::gravity().y * dt;
    Move({speed.x * dt, _simpleFallSpeed * dt, speed.z * dt});
    return isGrounded();
}

}  // namespace engine
