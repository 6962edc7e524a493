#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

class Transform;

// Settings for a whole subtree of widgets.
class CanvasGroup : public Behaviour {
public:
    float alpha = 1.0f;              // multiplies the opacity of everything below
    bool interactable = true;        // false: the widgets below do not react
    bool blocksRaycasts = true;      // false: pointers pass through the widgets below
    bool ignoreParentGroups = false; // stops the groups above from applying

    void Fields(FieldVisitor& v) override;

    // What the groups above and on `t` allow.
    static bool AllowsRaycasts(const Transform* t);
    static bool AllowsInteraction(const Transform* t);
    static float AlphaAt(const Transform* t);
};

}  // namespace engine
