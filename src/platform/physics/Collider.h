#pragma once

#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
struct Ray;
struct RaycastHit;

namespace detail {
struct ColliderState;
}

// Base of every collision shape on an object. Without a rigid body on its object or a parent
// it is static scenery; with one it moves with that body. Its size follows the transform's
// lossy scale; its layer and tag are its object's.
class Collider : public Component {
public:
    // Whether the collider takes part in the physics world (scene field "enabled").
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Triggers report OnTriggerEnter/Exit and never block anything (scene field "isTrigger").
    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool isTrigger);

    // The rigid body this collider moves with: on its object or the nearest parent, or null.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape.
    Bounds bounds() const;
    // Casts a ray against this collider alone.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The point of the collider nearest to `position` (the position itself when inside).
    Vector3 ClosestPoint(Vector3 position) const;

    void Fields(FieldVisitor& v) override;

    // Engine side: the shape in world units, and where it sits.
    virtual ColliderShape WorldShape() const = 0;
    virtual Pose WorldPose() const;
    // Tells the physics world that the shape or flags changed.
    void ShapeChanged();
    detail::ColliderState* physicsState() const { return _state; }

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;
    bool IsEnabledSelf() const override { return _enabled; }

private:
    friend class PhysicsWorld;

    bool _enabled = true;
    bool _isTrigger = false;
    detail::ColliderState* _state = nullptr;  // set while the physics world holds this collider
};

}  // namespace engine
