/*
 * Fits root canvases to the screen or to a camera's view, and works out the scale, opacity and
 * input rules that apply to widgets. UpdateRoot takes its scale from an enabled CanvasScaler on
 * the same object, then writes the transform and the rect. The CanvasGroup queries share one
 * upward walk, ForGroups, which decides how far the settings of parent groups reach.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Screen.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace engine {

ENGINE_REGISTER(Canvas);
ENGINE_REGISTER(CanvasScaler);
ENGINE_REGISTER(CanvasGroup);
ENGINE_REGISTER(Outline);

// ---- Canvas ----

void Canvas::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("renderMode", renderMode)("sortingOrder", sortingOrder)("scaleFactor", scaleFactor)("worldCamera", worldCamera);
    v("planeDistance", planeDistance)("overrideSorting", overrideSorting);
}

void Canvas::Awake() {
    // UpdateRoot gives up without a RectTransform, so it has to be added first.
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    if (isRootCanvas()) UpdateRoot();
}

void Canvas::OnEnable() {
    if (UISystem* s = UISystem::current()) s->Register(this);
}

void Canvas::OnDisable() {
    if (UISystem* s = UISystem::current()) s->Unregister(this);
}

// Disabled canvases above do not count, so a canvas under a disabled one acts as a root.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

// Keeps walking after a match, so the topmost enabled canvas wins, not the nearest.
Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) root = c;
    return root;
}

// A ScreenSpaceCamera canvas without a camera returns null, like the overlay it is shown as. Only
// WorldSpace falls back to the main camera.
Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (worldCamera) return worldCamera.get();
    return renderMode == RenderMode::WorldSpace ? Camera::main() : nullptr;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::UpdateRoot() {
    // The scaler overwrites scaleFactor on each call; without one, the value already set stays.
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
        scaleFactor = scaler->ScaleFor(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // The screen size is divided by this below, so it must be above zero.
    if (scaleFactor <= 0.0f) scaleFactor = 1.0f;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (renderMode == RenderMode::WorldSpace) return;  // placed and sized by the scene
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    Transform* t = transform();
    // The centre of the screen in pixels. With the pivot in the middle, a 1920 by 1080 overlay
    // sits at (960, 540) and its lower left corner falls on the world origin.
    Vector3 position(w * 0.5f, h * 0.5f, 0.0f);
    Quaternion rotation = Quaternion::identity();
    float scale = scaleFactor;
    // A camera canvas without a camera shows as an overlay.
    if (Camera* cam = worldCamera.get(); cam && renderMode == RenderMode::ScreenSpaceCamera) {
        // Fills the camera's view at planeDistance.
        float viewHeight = cam->orthographic ? 2.0f * cam->orthographicSize
                                             : 2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
        // World units per pixel times the factor. With a view 10 units high, 1000 pixels and a
        // factor of 2, the scale is 0.02; the rect is 500 units high, and 500 * 0.02 fills the 10
        // units.
        scale = (h > 0.0f ? viewHeight / h : 1.0f) * scaleFactor;
        position = cam->transform()->position() + cam->transform()->forward() * planeDistance;
        rotation = cam->transform()->rotation();
    }
    // Here and below, values are written only when they differ, so a call with nothing new leaves
    // the transforms untouched.
    if (t->position() != position || t->rotation() != rotation) t->SetPositionAndRotation(position, rotation);
    if (t->localScale() != Vector3::one() * scale) t->SetLocalScale(Vector3::one() * scale);
    Vector2 size(w / scaleFactor, h / scaleFactor);
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    if (rt->anchorMin() != Vector2::zero()) rt->SetAnchorMin(Vector2::zero());
    if (rt->anchorMax() != Vector2::zero()) rt->SetAnchorMax(Vector2::zero());
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);
}

// ---- CanvasScaler ----

void CanvasScaler::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("uiScaleMode", uiScaleMode)("scaleFactor", scaleFactor)("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ScaleFor(float width, float height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // A logarithm needs a ratio above zero, so empty sizes give a neutral factor.
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || width <= 0.0f || height <= 0.0f) return 1.0f;
    // Blends the two ratios on a log scale, so halving one side and doubling the other cancel out.
    float w = std::log2(width / referenceResolution.x);
    float h = std::log2(height / referenceResolution.y);
    // For 800 by 600 shown at 1600 by 600, w is 1 and h is 0: a match of 0 gives 2, a match of 1
    // gives 1, and 0.5 gives about 1.41.
    return std::pow(2.0f, Mathf::Lerp(w, h, Mathf::Clamp01(matchWidthOrHeight)));
}

// ---- CanvasGroup ----

void CanvasGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)("ignoreParentGroups", ignoreParentGroups);
}

namespace {
// Visits the groups from `t` upward until one ignores its parents.
template <class F>
void ForGroups(const Transform* t, F f) {
    for (; t; t = t->parent()) {
        for (Component* c : t->gameObject()->components()) {
            auto* g = dynamic_cast<CanvasGroup*>(c);
            // A disabled group is passed over entirely, so its ignoreParentGroups does not stop
            // the walk either.
            if (!g || !g->isActiveAndEnabled()) continue;
            // The callback runs first, so a group that ignores its parents still applies its own
            // setting. Returning false from the callback ends the walk early.
            if (!f(*g) || g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
    bool ok = true;
    // The assignment both records the answer and ends the walk at the first group that says no.
    // With no groups the answer stays true.
    ForGroups(t, [&](const CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool ok = true;
    ForGroups(t, [&](const CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

float CanvasGroup::AlphaAt(const Transform* t) {
    float a = 1.0f;
    ForGroups(t, [&](const CanvasGroup& g) {
        // Opacities multiply: 0.5 inside 0.5 gives 0.25, or 0.5 if the inner group ignores its
        // parents.
        a *= g.alpha;
        return true;
    });
    return a;
}

// ---- Outline ----

void Outline::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("effectColor", effectColor)("effectDistance", effectDistance)("useGraphicAlpha", useGraphicAlpha);
}

}  // namespace engine
