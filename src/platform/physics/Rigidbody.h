#pragma once

#include "platform/core/Component.h"
#include "platform/core/Enum.h"
#include "platform/math/Quaternion.h"

namespace engine {

// How AddForce and its relatives apply their vector.
ENGINE_ENUM(ForceMode, int,
            Force = 0,           // a force over the next fixed step, mass counts (N)
            Impulse = 1,         // an instant change of momentum, mass counts (N s)
            VelocityChange = 2,  // an instant change of velocity, mass ignored (m/s)
            Acceleration = 5)    // an acceleration over the next fixed step, mass ignored (m/s2)

// Axes along which a body may not move or about which it may not turn (world axes).
ENGINE_ENUM(RigidbodyConstraints, int,
            None = 0,
            FreezePositionX = 2,
            FreezePositionY = 4,
            FreezePositionZ = 8,
            FreezeRotationX = 16,
            FreezeRotationY = 32,
            FreezeRotationZ = 64,
            FreezePosition = 14,
            FreezeRotation = 112,
            FreezeAll = 126)
ENGINE_ENUM_FLAGS(RigidbodyConstraints)

namespace detail {
struct BodyState;
}

// A simulated body. The colliders on its object and its children (that have no body of
// their own) make its shape. Dynamic bodies move in the fixed step and write their pose to
// the transform; kinematic ones follow their transform and push dynamic bodies aside.
class Rigidbody : public Component {
public:
    // Mass in kilograms (scene field "mass").
    float mass() const { return _mass; }
    void SetMass(float mass);
    // Linear damping per second (scene field "drag"); 0 keeps momentum.
    float drag() const { return _drag; }
    void SetDrag(float drag);
    // Angular damping per second (scene field "angularDrag").
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float angularDrag);
    // Whether gravity pulls the body (scene field "useGravity").
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Kinematic bodies are moved by their transform, not by forces (scene field "isKinematic").
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);
    // Frozen axes (scene field "constraints").
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints constraints);
    // Whether all three rotation axes are frozen.
    bool freezeRotation() const { return HasFlag(_constraints, RigidbodyConstraints::FreezeRotation); }
    void SetFreezeRotation(bool freeze);

    // Linear velocity, world space, m/s.
    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    // Angular velocity, world space, radians per second.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);
    // The body's pose; setting it teleports the body and its transform.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // World position of the centre of mass.
    Vector3 worldCenterOfMass() const;

    // Moves the body to a position in the next fixed step (kinematic bodies carry what they touch).
    void MovePosition(Vector3 position);
    // Turns the body to a rotation in the next fixed step.
    void MoveRotation(Quaternion rotation);
    // Applies a force at the centre of mass.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    // Applies a force given in the body's own axes.
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Applies a force at a world point, which also turns the body.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Applies a torque, world axes.
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Applies a torque given in the body's own axes.
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // Velocity of a world point moving with the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    // Puts the body to sleep until something touches or wakes it.
    void Sleep();
    // Wakes a sleeping body.
    void WakeUp();
    bool IsSleeping() const;

    void Fields(FieldVisitor& v) override;

    // Engine side.
    detail::BodyState* physicsState() const { return _state; }

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;

private:
    friend class PhysicsWorld;

    float _mass = 1.0f;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;

    // Kept while the body is out of the world (inactive object), handed over when it enters.
    Vector3 _velocity;
    Vector3 _angularVelocity;
    detail::BodyState* _state = nullptr;  // set while the physics world holds this body
};

}  // namespace engine
