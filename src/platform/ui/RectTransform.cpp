/*
 * Turns anchors, pivot and size into a local position on the Transform, and reads a position set
 * there by others back into _anchoredPosition. ApplyLayout writes the position and remembers it in
 * _written; SyncFromTransform compares against that to notice a foreign move. Setters therefore
 * read back first, then change their field, then apply. Changes of anchors, size or pivot run both
 * passes over the child rectangles too, because those are measured from this one.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

ENGINE_REGISTER(RectTransform);

namespace {

Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

RectTransform* RectOf(const Transform* t) { return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr; }

// Reads moves made to the Transforms below before a size change moves the anchors.
void SyncTree(const RectTransform* rt, void (*sync)(const RectTransform*)) {
    sync(rt);
    // The walk ends at a child without a RectTransform, as the one in ApplyLayout does.
    for (Transform* child : rt->transform()->children())
        if (RectTransform* c = RectOf(child)) SyncTree(c, sync);
}

}  // namespace

void RectTransform::Fields(FieldVisitor& v) {
    Component::Fields(v);
    if (!v.reading()) SyncFromTransform();
    v("anchorMin", _anchorMin)("anchorMax", _anchorMax)("anchoredPosition", _anchoredPosition)("sizeDelta", _sizeDelta);
    v("pivot", _pivot);
    // The loaded fields win: with the flag cleared, the next layout writes them out instead of
    // reading the old Transform position back over them.
    if (v.reading()) _hasWritten = false;
}

void RectTransform::EngineAwake() { ApplyLayout(false); }

RectTransform* RectTransform::parentRect() const { return RectOf(transform()->parent()); }

Rect RectTransform::rect() const {
    Vector2 size = _sizeDelta;
    if (RectTransform* p = parentRect()) {
        Rect pr = p->rect();
        // With a parent 400 wide, anchors 0 to 1 and a size delta of -20, the width is 380; a
        // pivot of 0.5 then puts the left edge at -190.
        size += Mul(pr.size(), _anchorMax - _anchorMin);
    }
    return Rect(Mul(-1.0f * _pivot, size), size);
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return Vector2::zero();
    Rect pr = p->rect();
    Vector2 point = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    return pr.min() + Mul(pr.size(), point);
}

void RectTransform::SyncFromTransform() const {
    if (!_hasWritten) return;
    Vector3 lp = transform()->localPosition();
    if (lp == _written) return;
    // This must run before the anchors, the pivot or a parent's size change, since the same
    // position measured from a new reference would give a wrong offset.
    _anchoredPosition = Vector2(lp) - AnchorReference();
    _written = lp;
}

Vector2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    SyncFromTransform();
    _anchoredPosition = v;
    ApplyLayout(false);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    SyncTree(this, [](const RectTransform* r) { r->SyncFromTransform(); });
    _anchorMin = v;
    ApplyLayout(true);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    SyncTree(this, [](const RectTransform* r) { r->SyncFromTransform(); });
    _anchorMax = v;
    ApplyLayout(true);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    SyncTree(this, [](const RectTransform* r) { r->SyncFromTransform(); });
    _sizeDelta = v;
    ApplyLayout(true);
}

void RectTransform::SetPivot(Vector2 v) {
    SyncTree(this, [](const RectTransform* r) { r->SyncFromTransform(); });
    _pivot = v;
    ApplyLayout(true);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vector2 parentSize = parentRect() ? parentRect()->rect().size() : Vector2::zero();
    Vector2 d = _sizeDelta;
    // Solves rect() for the size delta: a parent 400 wide with anchors 0 to 0.5 spans 200, so a
    // size of 300 needs a delta of 100.
    d[axis] = size - parentSize[axis] * (_anchorMax[axis] - _anchorMin[axis]);
    SetSizeDelta(d);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(_sizeDelta, _pivot); }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + Mul(_sizeDelta, Vector2::one() - _pivot); }

void RectTransform::ApplyLayout(bool recursive) {
    SyncFromTransform();
    Transform* t = transform();
    Vector3 current = t->localPosition();
    Vector2 p = AnchorReference() + _anchoredPosition;
    // z belongs to the Transform; layout sets x and y.
    Vector3 wanted(p.x, p.y, current.z);
    if (!_hasWritten || wanted != current) t->SetLocalPosition(wanted);
    _written = t->localPosition();
    _hasWritten = true;
    if (!recursive) return;
    for (Transform* child : t->children())
        if (RectTransform* c = RectOf(child)) c->ApplyLayout(true);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4& m = transform()->localToWorldMatrix();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint3x4(corners[i]);
}

}  // namespace engine
