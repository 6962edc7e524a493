#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A contact as OnCollisionEnter/OnCollisionExit report it: everything is about the other side.
class Collision {
public:
    // The collider touched.
    Collider* collider() const;
    // The other side's rigid body object, or its collider's object when it has no body.
    GameObject* gameObject() const;
    // The transform of gameObject().
    Transform* transform() const;
    // The other side's rigid body, or null.
    Rigidbody* rigidbody() const;
    // Velocity of the other side relative to this one when the contact began.
    Vector3 relativeVelocity() const { return _relativeVelocity; }
    // Total impulse the solver applied at the contact points, toward this side.
    Vector3 impulse() const { return _impulse; }
    int contactCount() const { return static_cast<int>(_contacts.size()); }
    const ContactPoint& GetContact(int index) const { return _contacts.at(static_cast<size_t>(index)); }
    const std::vector<ContactPoint>& contacts() const { return _contacts; }

private:
    friend class PhysicsWorld;
    Ref<Collider> _collider;
    Ref<Rigidbody> _rigidbody;
    Vector3 _relativeVelocity;
    Vector3 _impulse;
    std::vector<ContactPoint> _contacts;
};

}  // namespace engine
