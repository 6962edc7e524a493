#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A collider that a character controller ran into during Move, reported to OnControllerColliderHit.
struct ControllerColliderHit {
    Vector3 point;                      // where the capsule touched, world space
    Vector3 normal;                     // surface normal there, pointing toward the capsule
    Vector3 moveDirection;              // unit direction of the motion that hit
    float moveLength = 0.0f;            // how far that motion went before the hit

    // The controller that moved.
    CharacterController* controller() const;
    // The collider touched (null when it has been destroyed since).
    Collider* collider() const;
    // The touched collider's object.
    GameObject* gameObject() const;
    // The touched collider's transform.
    Transform* transform() const;
    // The rigid body the touched collider belongs to, or null.
    Rigidbody* rigidbody() const;

    // Engine side.
    void SetColliders(CharacterController* controller, Collider* collider);

private:
    Ref<CharacterController> _controller;
    Ref<Collider> _collider;
};

}  // namespace engine
