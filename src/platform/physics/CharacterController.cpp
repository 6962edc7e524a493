#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Scratch.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER(CharacterController);

namespace {

// How far below a downward move the capsule still looks for ground to stand on.
constexpr float kGroundProbe = 0.01f;
// Collide-and-slide passes along the ground per move.
constexpr int kMaxSlides = 5;
// Hits one run can record: the up pass, each slide, the down pass.
constexpr int kMaxHits = 1 + kMaxSlides + 1;

// The passes of one move, in the order they run.
enum Pass { kUpPass = 0, kSidePass = 1, kDownPass = 2 };

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct PendingHit {
    Ref<Collider> collider;
    int pass = 0;
    Vector3 point;
    Vector3 normal;
    Vector3 direction;
    float length = 0.0f;
};

// One attempt at a move, from a start with or without stepping up. Its hits sit in a fixed
// array: a move runs every frame and must not allocate.
struct MoveRun {
    Vector3 center;
    CollisionFlags flags = CollisionFlags::None;
    std::array<PendingHit, kMaxHits> hits;
    int hitCount = 0;
    bool steppedOntoSteep = false;
};

// The controller's capsule for one move, grown by the skin, and the three passes that move
// it: up (the rise and the step height), sideways (collide and slide), down (the fall and
// back onto the ground).
class CapsuleMover {
public:
    CapsuleMover(PhysicsWorld& world, const CharacterController& controller)
        : _world(world),
          _shape(controller.WorldShape()),
          _radius(_shape.radius + std::max(controller.skinWidth(), CapsuleSweep::kContactOffset)),
          _cylinder(std::max(0.0f, _shape.height - 2.0f * _shape.radius)),
          _halfSegment(_cylinder * 0.5f),
          _sweep(world, controller, _radius, _cylinder),
          _walkableCos(std::cos(std::clamp(controller.slopeLimit(), 0.0f, 90.0f) * Mathf::Deg2Rad)),
          _stepOffset(std::max(controller.stepOffset(), 0.0f)) {}

    // Whatever moved into the capsule since the last move pushes it out.
    Vector3 PushOut(Vector3 center) const { return _sweep.PushOut(center); }

    // The three passes from `center`, lifting by `stepUp` to walk up steps.
    MoveRun Run(Vector3 center, Vector3 motion, float stepUp) const {
        MoveRun run;
        run.center = center;
        const float feet = center.y - _halfSegment - _radius;
        const float rise = std::max(motion.y, 0.0f);
        const float stepPart = PassUp(run, rise, stepUp);
        PassSideways(run, Vector3(motion.x, 0.0f, motion.z), feet);
        // Down: the downward part of the motion plus what the step lifted.
        if (motion.y <= 0.0f || stepPart > 0.0f) PassDown(run, std::max(-motion.y, 0.0f) + stepPart, stepPart, feet);
        return run;
    }

private:
    // Up by the rise plus the step height; returns how much of the step it made.
    float PassUp(MoveRun& run, float rise, float stepUp) const {
        const float length = rise + stepUp;
        if (length <= 0.0f) return 0.0f;
        const float before = run.center.y;
        CapsuleHit h;
        if (_sweep.Move(run.center, Vector3(0.0f, length, 0.0f), h) && rise > 0.0f) {
            run.flags |= Classify(h.point, run.center);
            Record(run, h, kUpPass, Vector3::up(), h.fraction * length);
        }
        return std::clamp(run.center.y - before - rise, 0.0f, stepUp);
    }

    // Sideways with collide and slide: along walls, up ramps, into the crease between two faces.
    void PassSideways(MoveRun& run, Vector3 side, float feet) const {
        Vector3 remaining = side;
        Vector3 previous;
        for (int i = 0; i < kMaxSlides && remaining.sqrMagnitude() > 1e-12f; ++i) {
            CapsuleHit h;
            Vector3 dir = remaining.normalized();
            if (!_sweep.Move(run.center, remaining, h)) break;
            run.flags |= Classify(h.point, run.center);
            Record(run, h, kSidePass, dir, remaining.magnitude() * h.fraction);
            Vector3 rest = remaining * (1.0f - h.fraction);
            Vector3 n = h.normal;
            const bool climbable = Climbable(h, feet);
            if (climbable) {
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
                if (!climbable) rest.y = std::min(rest.y, 0.0f);
            }
            previous = n;
            remaining = rest;
        }
    }

    // Down by `length`, probing a little further for the ground the capsule already stands on.
    void PassDown(MoveRun& run, float length, float stepPart, float feet) const {
        const float probe = length + kGroundProbe;
        Vector3& c = run.center;
        CapsuleHit h;
        if (!_sweep.Cast(c, c - Vector3(0.0f, probe, 0.0f), h)) {
            c.y -= length;
            return;
        }
        if (stepPart > 0.0f && !LandsWalkable(h, c, feet)) run.steppedOntoSteep = true;
        Vector3 moved = Vector3(0.0f, -probe * h.fraction, 0.0f) + h.normal * CapsuleSweep::kContactOffset;
        if (moved.sqrMagnitude() > CapsuleSweep::kStillDistance * CapsuleSweep::kStillDistance) c += moved;
        run.flags |= Classify(h.point, c);
        Record(run, h, kDownPass, Vector3::down(), probe * h.fraction);
    }

    bool Walkable(Vector3 n) const { return n.y >= _walkableCos - 1e-4f; }

    // Which part of the capsule centred at `c` a contact point touches.
    CollisionFlags Classify(Vector3 point, Vector3 c) const {
        if (point.y < c.y - _halfSegment - 1e-4f) return CollisionFlags::Below;
        if (point.y > c.y + _halfSegment + 1e-4f) return CollisionFlags::Above;
        return CollisionFlags::Sides;
    }

    // A sideways hit may lift the capsule when it is a walkable face (a ramp), or an edge no
    // higher above the feet than the step offset; a higher edge is a wall.
    bool Climbable(const CapsuleHit& h, float feet) const {
        if (!Walkable(h.normal)) return false;
        if (h.point.y - feet <= _stepOffset + 0.01f) return true;
        RaycastHit face;
        if (!_world.Raycast(h.point + h.normal * 0.05f, -h.normal, 0.1f, LayerMask::AllLayers,
                            QueryTriggerInteraction::Ignore, &face))
            return false;
        return Vector3::Dot(face.normal, h.normal) > 0.996f;
    }

    // Whether a downward hit after stepping up landed on ground the capsule may stand on.
    // At a step's edge the contact normal leans sideways, so ask the surface itself.
    bool LandsWalkable(const CapsuleHit& h, Vector3 c, float feet) const {
        if (h.point.y - feet > _stepOffset + 0.01f) return false;
        if (Walkable(h.normal)) return true;
        Vector3 out(h.point.x - c.x, 0.0f, h.point.z - c.z);
        out = out.sqrMagnitude() > 1e-10f ? out.normalized() * 0.01f : Vector3();
        RaycastHit ground;
        if (!_world.Raycast(h.point + out + Vector3(0.0f, 0.05f, 0.0f), Vector3::down(), 0.1f, LayerMask::AllLayers,
                            QueryTriggerInteraction::Ignore, &ground))
            return false;
        return Walkable(ground.normal);
    }

    // One report per collider and pass: sliding along one wall is one hit.
    static void Record(MoveRun& run, const CapsuleHit& h, int pass, Vector3 dir, float length) {
        for (int i = 0; i < run.hitCount; ++i)
            if (run.hits[i].pass == pass && run.hits[i].collider.get() == h.collider) return;
        if (run.hitCount == kMaxHits) return;  // each pass records at most its own attempts
        run.hits[run.hitCount++] = {Ref<Collider>(h.collider), pass, h.point, h.normal, dir, length};
    }

    PhysicsWorld& _world;
    ColliderShape _shape;
    float _radius;       // cap radius grown by the skin: what sweeps
    float _cylinder;     // distance between the cap centres
    float _halfSegment;
    CapsuleSweep _sweep;
    float _walkableCos;  // cosine of the slope limit
    float _stepOffset;
};

// The receivers of hit reports, lent to one report at a time (a handler may move another
// controller, whose report borrows its own).
std::vector<Ref<Behaviour>> s_receiverHome;

// Tells every behaviour on the controller's object about the move's hits, once the move is
// complete; handlers may move or destroy things, the controller too.
void ReportHits(CharacterController& controller, const MoveRun& run) {
    if (run.hitCount == 0) return;
    Ref<CharacterController> alive(&controller);
    // The behaviours there now: the handlers may add or destroy components.
    Scratch<Ref<Behaviour>> receivers(s_receiverHome);
    for (Component* c : controller.gameObject()->components())
        if (auto* b = dynamic_cast<Behaviour*>(c)) receivers->emplace_back(b);
    for (int i = 0; i < run.hitCount; ++i) {
        const PendingHit& p = run.hits[i];
        for (const Ref<Behaviour>& ref : *receivers) {
            Behaviour* b = ref.get();
            if (!alive || !p.collider) break;
            if (!b || !b->gameObject()->activeInHierarchy()) continue;
            ControllerColliderHit hit;
            hit.point = p.point;
            hit.normal = p.normal;
            hit.moveDirection = p.direction;
            hit.moveLength = p.length;
            hit.SetColliders(&controller, p.collider.get());
            Lifecycle::Guard(b, "OnControllerColliderHit", [&] { b->OnControllerColliderHit(hit); });
        }
        if (!alive) break;
    }
}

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
    world->SyncTransforms();

    Transform* t = transform();
    const Vector3 start = t->position();
    const Vector3 offset = WorldPose().position - start;  // object position to capsule centre
    const CapsuleMover mover(*world, *this);
    const Vector3 center = mover.PushOut(start + offset);

    const bool moving = motion.magnitude() >= _minMoveDistance;
    MoveRun result;
    result.center = center;
    if (moving) {
        const bool walking = isGrounded() && motion.y <= 0.0f && Vector3(motion.x, 0.0f, motion.z).sqrMagnitude() > 1e-12f;
        result = mover.Run(center, motion, walking ? std::max(_stepOffset, 0.0f) : 0.0f);
        // Stepping up may only put the capsule on walkable ground; otherwise move as if flat.
        if (result.steppedOntoSteep) result = mover.Run(center, motion, 0.0f);
    }

    const Vector3 end = result.center - offset;
    if (end.x != start.x || end.y != start.y || end.z != start.z) t->SetPosition(end);
    world->PlaceController(*this, result.center);

    const float dt = Time::deltaTime();
    _velocity = dt > 0.0f ? (end - start) / dt : Vector3();
    if (moving) _collisionFlags = result.flags;
    const CollisionFlags flags = _collisionFlags;  // read now: a hit handler may destroy this controller
    ReportHits(*this, result);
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
