#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of an object, and its place in the hierarchy.
class Transform : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // World scale, exact only without skew.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    void SetRight(Vector3 r) { SetRotation(Quaternion::FromToRotation(Vector3::right(), r)); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetUp(Vector3 u) { SetRotation(Quaternion::FromToRotation(Vector3::up(), u)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    // Exact without skew (a rotated child of a non-uniformly scaled parent), which the game never uses.
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) { if (target) LookAt(target->position(), worldUp); }

    Transform* parent() const { return _parent; }
    // Moves under a new parent (null: the scene root), keeping the world pose unless asked not to.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

    // Set when the pose of this transform or an ancestor changed; whoever reads it clears it.
    bool hasChanged() const { return _hasChanged; }
    void SetHasChanged(bool v) { _hasChanged = v; }
    // Bumped on every pose change anywhere, so systems can skip work when nothing moved.
    static uint64_t poseVersion();
    // The pose version of the last change of this transform or an ancestor; systems compare
    // it with what they saw last to find what moved without clearing hasChanged.
    uint64_t poseStamp() const { return _poseStamp; }

    void Fields(FieldVisitor& v) override;

private:
    friend class GameObject;
    void MarkDirty();
    void MarkDirtyFrom(uint64_t version);
    void RemoveChild(Transform* child);

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one();
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Matrix4x4 _world;
    mutable bool _worldDirty = true;
    bool _hasChanged = true;
    uint64_t _poseStamp = 0;
};

}  // namespace engine
