#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/math/Rect.h"

namespace engine {

// The rectangle of a widget, beside the Transform of its object. The anchors are points of the
// parent's rectangle (0..1); the pivot is the point of this rectangle placed at
// `anchoredPosition` from the anchors. The Transform's position follows, and moving the
// Transform directly moves the rectangle (its anchored position is read back from it).
class RectTransform : public Component {
public:
    void Fields(FieldVisitor& v) override;

    Vector2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 v);
    // The size beyond what the anchors span (the whole size when the anchors meet).
    Vector2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 v);
    Vector2 pivot() const { return _pivot; }
    void SetPivot(Vector2 v);
    // Edges relative to the anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;

    // The rectangle in its own space, relative to the pivot.
    Rect rect() const;
    // Sets the size along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // The four corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 corners[4]) const;
    void GetLocalCorners(Vector3 corners[4]) const;
    // The RectTransform of the parent object, or null.
    RectTransform* parentRect() const;

    // ---- engine side ----
    // Puts the Transform where the rectangle says, and the children after it.
    void ApplyLayout(bool recursive = true);

protected:
    void EngineAwake() override;

private:
    // The anchor point in the parent's space that the anchored position is measured from.
    Vector2 AnchorReference() const;
    // Reads a Transform moved by someone else back into the anchored position.
    void SyncFromTransform() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    mutable Vector2 _anchoredPosition;
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _pivot{0.5f, 0.5f};
    mutable Vector3 _written;           // the local position last put on the Transform
    mutable bool _hasWritten = false;
};

}  // namespace engine
