/*
 * Keeps a tree of object poses: each node stores a position, rotation and scale relative to its
 * parent, and world values are derived by walking or multiplying up the parent chain. World
 * setters convert their input into the parent's frame and hand it to the local setters, which mark
 * the whole subtree dirty. The world matrix is cached and rebuilt on the next read. Reparenting
 * also keeps the scene's root list, the object's space and its active state in step with the tree.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace engine {

namespace {
uint64_t s_poseVersion = 0;
}

uint64_t Transform::poseVersion() { return s_poseVersion; }

// Does not stop at nodes that are already dirty: their matrix would still be rebuilt, but they
// would miss the new stamp and the changed flag.
void Transform::MarkDirtyFrom(uint64_t version) {
    _worldDirty = true;
    _hasChanged = true;
    _poseStamp = version;
    for (Transform* c : _children) c->MarkDirtyFrom(version);
}

// One change takes one version number, shared by the whole subtree. Code that writes the local
// fields directly has to call this afterwards, or cached matrices go stale.
void Transform::MarkDirty() {
    ++s_poseVersion;
    MarkDirtyFrom(s_poseVersion);
}

void Transform::SetLocalPosition(Vector3 p) {
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    _localRotation = Quaternion::Normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    _localScale = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (_worldDirty) {
        Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
        // The recursion refreshes stale ancestors first, so a clean node never sits below a dirty
        // one. The parent goes on the left because points are multiplied as columns.
        _world = _parent ? _parent->localToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}

Vector3 Transform::position() const {
    if (!_parent) return _localPosition;
    const Matrix4x4& m = localToWorldMatrix();
    // The fourth column of the matrix holds the translation.
    return {m(0, 3), m(1, 3), m(2, 3)};
}

// Undoes translation, rotation and scale in that order. With this at (10, 0, 0), unrotated and
// scaled by 2, the point (14, 0, 0) becomes (4, 0, 0) and then (2, 0, 0). An axis with zero scale
// gives 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 local = Quaternion::Inverse(rotation()) * (p - position());
    Vector3 s = lossyScale();
    return {s.x != 0 ? local.x / s.x : 0.0f, s.y != 0 ? local.y / s.y : 0.0f, s.z != 0 ? local.z / s.z : 0.0f};
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Quaternion q = _localRotation;
    // Each ancestor is applied on the left, so the root's rotation acts last.
    for (const Transform* t = _parent; t; t = t->_parent) q = t->_localRotation * q;
    return q;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* t = _parent; t; t = t->_parent) s = Vector3::Scale(s, t->_localScale);
    return s;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // Self turns the offset by the world rotation but does not scale it, so moving by (0, 0, 1)
    // covers one world unit even under a scaled parent.
    if (relativeTo == Space::World) SetPosition(position() + translation);
    else SetPosition(position() + TransformDirection(translation));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
    Quaternion r = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self) SetLocalRotation(_localRotation * r);
    else SetRotation(r * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
    else SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the pivot: half a turn about y around the origin takes (1, 0, 0) to
    // (-1, 0, 0). The object's own rotation then gets the same turn.
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 d = worldPosition - position();
    // The limit is on the squared length, so a target closer than about 1e-6 units gives no usable
    // direction and leaves the rotation alone.
    if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    for (Transform* p = parent; p; p = p->_parent) {
        if (p == this) return;  // would make a cycle
    }
    // The world pose must be read before relinking, since it depends on the old parent chain.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject* go = gameObject();
    if (_parent) _parent->RemoveChild(this);
    else SceneManager::RemoveRoot(go);
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
        // A child lives where its parent lives.
        if (parent->gameObject()->space() != go->space()) go->SetSpace(parent->gameObject()->space());
    } else {
        SceneManager::AddRoot(go);
    }
    if (worldPositionStays) {
        if (parent) {
            // The fields are written directly so that the single MarkDirty below covers the whole
            // move with one version.
            _localPosition = parent->InverseTransformPoint(worldPos);
            _localRotation = Quaternion::Normalize(Quaternion::Inverse(parent->rotation()) * worldRot);
            Vector3 ps = parent->lossyScale();
            _localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0};
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    MarkDirty();
    go->RefreshActiveInHierarchy();
}

void Transform::RemoveChild(Transform* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) _children.erase(it);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return SceneManager::RootIndex(gameObject());
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

// The index is the final position, counted after removal: moving A to 1 in A, B, C leaves B, C and
// then gives B, A, C. The clamp therefore allows the end of the list. Order does not affect poses,
// so nothing is marked dirty.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        SceneManager::SetRootIndex(gameObject(), index);
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Goes down one level per name, taking the first direct child that matches: "arm/hand" looks for
// "arm" here, then "hand" under it. A name without a slash does not search deeper levels, and an
// empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->_children) {
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

// A transform counts as a child of itself, and a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

// SetParent removes the child from this list, so the loop takes the last one until none is left
// instead of iterating.
void Transform::DetachChildren() {
    while (!_children.empty()) _children.back()->SetParent(nullptr, true);
}

void Transform::Fields(FieldVisitor& v) {
    v("localPosition", _localPosition)("localRotation", _localRotation)("localScale", _localScale);
    // Reading fills the fields without going through the setters, so the caches have to be
    // invalidated here.
    if (v.reading()) MarkDirty();
}

}  // namespace engine
