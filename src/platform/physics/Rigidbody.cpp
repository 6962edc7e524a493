/*
 * Keeps a body's settings in the component and passes them to the Bullet body while the physics
 * world holds one, which a non-null _state marks. Without it, setters only store values, and
 * velocity changes collect in _velocity and _angularVelocity as a starting state. Pose goes
 * through the transform, so methods that push the body call SyncTransforms before they act on it.
 * Changes that should show at once also activate the body, because Bullet does not move a sleeping
 * one.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsInternal.h"

namespace engine {

ENGINE_REGISTER(Rigidbody);

using namespace detail;

namespace {

PhysicsWorld* World() { return PhysicsWorld::Current(); }

// The Bullet body of a registered component, or null.
btRigidBody* BodyOf(const BodyState* s) { return s ? s->body.get() : nullptr; }

}  // namespace

// An unchanged mass returns early and spares the world a BodyChanged call. The member is written
// first, so the world finds the new value when it is told.
void Rigidbody::SetMass(float mass) {
    if (_mass == mass) return;
    _mass = mass;
    if (_state && World()) World()->BodyChanged(this);
}

void Rigidbody::SetDrag(float drag) {
    _drag = drag;
    if (_state && World()) World()->impl().ApplyBodySettings(_state);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    _angularDrag = angularDrag;
    if (_state && World()) World()->impl().ApplyBodySettings(_state);
}

// Waking matters here: a body asleep in mid-air would otherwise hang there after gravity is turned
// on.
void Rigidbody::SetUseGravity(bool useGravity) {
    _useGravity = useGravity;
    if (_state && World()) {
        World()->impl().ApplyBodySettings(_state);
        _state->body->activate(true);
    }
}

// The flag is set before the world is told, so BodyChanged and ColliderChanged already see the new
// kind of body. Outside the world only the flag changes.
void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (_isKinematic == isKinematic) return;
    _isKinematic = isKinematic;
    if (_state && World()) {
        if (isKinematic) {
            // A body turned kinematic stops where it is.
            _state->body->setLinearVelocity(btVector3(0, 0, 0));
            _state->body->setAngularVelocity(btVector3(0, 0, 0));
        }
        World()->BodyChanged(this);
        // Colliders below that follow the body change their group with it.
        for (Collider* c : GetComponentsInChildren<Collider>())
            if (c->physicsState()) World()->ColliderChanged(c);
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    _constraints = constraints;
    if (_state && World()) World()->impl().ApplyBodySettings(_state);
}

// Works on all three rotation bits at once and leaves the position bits alone. With
// FreezePositionX (2) set, freezing gives 2 | 112 = 114, and unfreezing gives 2 again. Unfreezing
// also clears a rotation axis that was frozen on its own: 18 becomes 2.
void Rigidbody::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? (_constraints | RigidbodyConstraints::FreezeRotation)
                          : (_constraints & ~RigidbodyConstraints::FreezeRotation));
}

Vector3 Rigidbody::velocity() const {
    if (btRigidBody* b = BodyOf(_state)) return FromBt(b->getLinearVelocity());
    return _velocity;
}

// In the world the velocity goes straight to Bullet, and a kinematic body ignores it. Outside, it
// is stored even for a kinematic body.
void Rigidbody::SetVelocity(Vector3 v) {
    if (btRigidBody* b = BodyOf(_state)) {
        if (_isKinematic) return;
        b->setLinearVelocity(ToBt(v));
        b->activate(true);
        return;
    }
    _velocity = v;
}

Vector3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = BodyOf(_state)) return FromBt(b->getAngularVelocity());
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 v) {
    if (btRigidBody* b = BodyOf(_state)) {
        if (_isKinematic) return;
        b->setAngularVelocity(ToBt(v));
        b->activate(true);
        return;
    }
    _angularVelocity = v;
}

// The transform is the source of the pose for these four; they don't read or write the Bullet
// body.
Vector3 Rigidbody::position() const { return transform()->position(); }
void Rigidbody::SetPosition(Vector3 p) { transform()->SetPosition(p); }
Quaternion Rigidbody::rotation() const { return transform()->rotation(); }
void Rigidbody::SetRotation(Quaternion q) { transform()->SetRotation(q); }

// Syncing first makes a transform moved since the last step count in the answer. Outside the world
// the transform's own position stands in for the centre of mass.
Vector3 Rigidbody::worldCenterOfMass() const {
    if (_state && World()) {
        World()->SyncTransforms();
        return FromBt(_state->body->getCenterOfMassPosition());
    }
    return transform()->position();
}

// In the world this only records a target, so position() does not change at once, and a second
// call before the target is used replaces the first. Position and rotation have separate flags, so
// either can be requested alone.
void Rigidbody::MovePosition(Vector3 p) {
    if (!_state) {
        transform()->SetPosition(p);
        return;
    }
    _state->hasMovePosition = true;
    _state->movePosition = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
    if (!_state) {
        transform()->SetRotation(q);
        return;
    }
    _state->hasMoveRotation = true;
    _state->moveRotation = q;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (_isKinematic) return;
    btRigidBody* b = BodyOf(_state);
    // The floor of 1e-4 keeps a zero mass from dividing by zero. An impulse of 6 on a mass of 2
    // adds 3 m/s.
    if (!b) {
        // Out of the world only instant changes stick (they become the starting velocity).
        if (mode == ForceMode::Impulse) _velocity += force / std::max(_mass, 1e-4f);
        else if (mode == ForceMode::VelocityChange) _velocity += force;
        return;
    }
    World()->SyncTransforms();
    btVector3 f = ToBt(force);
    // Bullet divides forces by mass, so Acceleration multiplies by it first: 5 m/s2 on a mass of 2
    // is applied as a force of 10. VelocityChange bypasses mass, so it must apply the linear
    // factor itself, or it would move the body along axes whose factor is 0.
    switch (mode) {
        case ForceMode::Force: b->applyCentralForce(f); break;
        case ForceMode::Acceleration: b->applyCentralForce(f * std::max(_mass, 1e-4f)); break;
        case ForceMode::Impulse: b->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor()); break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(transform()->TransformDirection(force), mode); }

// Outside the world the point is ignored and the call acts as a plain AddForce, without any spin.
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (_isKinematic) return;
    btRigidBody* b = BodyOf(_state);
    if (!b) {
        AddForce(force, mode);
        return;
    }
    World()->SyncTransforms();
    btVector3 f = ToBt(force);
    // The lever arm from the centre of mass, in world axes, as Bullet expects. A force of 10
    // acting at right angles to an arm of 0.5 gives a torque of 5.
    btVector3 rel = ToBt(position) - b->getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: b->applyForce(f, rel); break;
        case ForceMode::Acceleration: b->applyForce(f * std::max(_mass, 1e-4f), rel); break;
        case ForceMode::Impulse: b->applyImpulse(f, rel); break;
        // Multiplying by mass cancels Bullet's division, so the linear change equals the vector
        // given. The spin still depends on the body's inertia.
        case ForceMode::VelocityChange: b->applyImpulse(f * std::max(_mass, 1e-4f), rel); break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (_isKinematic) return;
    btRigidBody* b = BodyOf(_state);
    // Unlike AddForce, nothing is kept for a body outside the world, whatever the mode.
    if (!b) return;
    World()->SyncTransforms();
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: b->applyTorque(t); break;
        case ForceMode::Acceleration:
            // An angular acceleration held for one fixed step.
            b->setAngularVelocity(b->getAngularVelocity() + t * Time::fixedDeltaTime() * b->getAngularFactor());
            break;
        case ForceMode::Impulse: b->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
            break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) {
    AddTorque(transform()->TransformDirection(torque), mode);
}

// Adds the part due to spin to the linear velocity: 2 m from the axis of a 3 rad/s turn, that part
// is 6 m/s. Outside the world the stored linear velocity is returned and spin is left out.
Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    btRigidBody* b = BodyOf(_state);
    if (!b) return _velocity;
    return FromBt(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

void Rigidbody::Sleep() {
    btRigidBody* b = BodyOf(_state);
    if (!b || _isKinematic) return;
    World()->SyncTransforms();
    // Velocities are cleared so the body does not resume its old motion on waking. The forced call
    // sets the state even where Bullet's ordinary setter would refuse.
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (btRigidBody* b = BodyOf(_state)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
    btRigidBody* b = BodyOf(_state);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Fields(FieldVisitor& v) {
    Component::Fields(v);
    // Mass and kinematic go through local copies because their setters compare with the old
    // member. Reading straight into the members would make both setters return early, and the
    // world would never hear of the change. The other fields are read in place and handed over
    // together by ApplyBodySettings.
    float mass = _mass;
    bool kinematic = _isKinematic;
    v("mass", mass)("drag", _drag)("angularDrag", _angularDrag)("useGravity", _useGravity)("isKinematic", kinematic)(
        "constraints", _constraints);
    if (v.reading()) {
        SetMass(mass);
        SetIsKinematic(kinematic);
        if (_state && World()) World()->impl().ApplyBodySettings(_state);
    }
}

void Rigidbody::EngineEnable() {
    if (PhysicsWorld* w = World()) w->AddBody(this);
}

void Rigidbody::EngineDisable() {
    if (PhysicsWorld* w = World()) w->RemoveBody(this);
}

// Makes the same request as EngineDisable; if both run, RemoveBody is called twice for this body.
void Rigidbody::EngineDestroy() {
    if (PhysicsWorld* w = World()) w->RemoveBody(this);
}

}  // namespace engine
