#pragma once

#include "platform/core/Enum.h"
#include "platform/physics/Collider.h"

namespace engine {

// Which parts of the capsule touched something during the last Move.
ENGINE_ENUM(CollisionFlags, int,
            None = 0,
            Sides = 1,   // the middle of the capsule
            Above = 2,   // the top cap
            Below = 4)   // the bottom cap: standing on something
ENGINE_ENUM_FLAGS(CollisionFlags)

// An upright capsule moved by code with collide-and-slide: it walks up steps and gentle
// slopes, slides along walls, never ends a move inside solid geometry and is not pushed by
// physics. Hits of each move go to OnControllerColliderHit on its object.
class CharacterController : public Collider {
public:
    // Middle of the capsule in the object's space (scene field "center").
    Vector3 center() const { return _center; }
    void SetCenter(Vector3 center);
    // Radius of the capsule (scene field "radius").
    float radius() const { return _radius; }
    void SetRadius(float radius);
    // Length from end to end (scene field "height").
    float height() const { return _height; }
    void SetHeight(float height);
    // Steepest walkable slope in degrees (scene field "slopeLimit").
    float slopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees) { _slopeLimit = degrees; }
    // Highest step walked up without jumping, in units (scene field "stepOffset").
    float stepOffset() const { return _stepOffset; }
    void SetStepOffset(float offset) { _stepOffset = offset; }
    // Gap kept between the capsule and what it touches (scene field "skinWidth").
    float skinWidth() const { return _skinWidth; }
    void SetSkinWidth(float width);
    // Moves shorter than this are not made (scene field "minMoveDistance").
    float minMoveDistance() const { return _minMoveDistance; }
    void SetMinMoveDistance(float distance) { _minMoveDistance = distance; }

    // Moves by a displacement, sliding along what it meets; returns what it touched.
    CollisionFlags Move(Vector3 motion);
    // Moves at a horizontal speed (units per second) with gravity of its own; true when grounded.
    bool SimpleMove(Vector3 speed);
    // Whether the last move ended standing on something.
    bool isGrounded() const { return HasFlag(_collisionFlags, CollisionFlags::Below); }
    // What the last move touched.
    CollisionFlags collisionFlags() const { return _collisionFlags; }
    // Velocity of the last move (its displacement over the frame time).
    Vector3 velocity() const { return _velocity; }

    void Fields(FieldVisitor& v) override;
    ColliderShape WorldShape() const override;
    Pose WorldPose() const override;

private:
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _slopeLimit = 45.0f;
    float _stepOffset = 0.3f;
    float _skinWidth = 0.08f;
    float _minMoveDistance = 0.001f;

    CollisionFlags _collisionFlags = CollisionFlags::None;
    Vector3 _velocity;
    float _simpleFallSpeed = 0.0f;  // vertical speed SimpleMove keeps between calls
};

}  // namespace engine
