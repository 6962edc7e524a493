#include "platform/ui/LayoutGroup.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

ENGINE_REGISTER(HorizontalLayoutGroup);
ENGINE_REGISTER(VerticalLayoutGroup);

void LayoutGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("padding", padding)("spacing", spacing)("childAlignment", childAlignment);
}

void LayoutGroup::OnEnable() {
    if (UISystem* s = UISystem::current()) s->Register(this);
}

void LayoutGroup::OnDisable() {
    if (UISystem* s = UISystem::current()) s->Unregister(this);
}

namespace {

// The children a group places: active ones with a rectangle, in order.
template <class F>
void ForEachPlaced(Transform* parent, F f) {
    for (Transform* t : parent->children())
        if (t->gameObject()->activeSelf())
            if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) f(rt);
}

}  // namespace

void LayoutGroup::Arrange() {
    RectTransform* own = GetComponent<RectTransform>();
    if (!own) return;
    // Two walks over the children rather than a list of them: layout runs every frame.
    int count = 0;
    float sizes = 0.0f;
    const int main = _vertical ? 1 : 0, cross = 1 - main;
    ForEachPlaced(transform(), [&](RectTransform* c) {
        ++count;
        sizes += c->rect().size()[main];
    });
    if (count == 0) return;

    Rect area = own->rect();
    Vector2 inner(area.width - padding.left - padding.right, area.height - padding.top - padding.bottom);
    float total = spacing * static_cast<float>(count - 1) + sizes;

    // 0, 0.5 or 1 of the free room goes before the children, on each axis.
    int a = static_cast<int>(childAlignment);
    float alongX = (a % 3) * 0.5f, alongY = (a / 3) * 0.5f;  // from the left, from the top
    float lead = (inner[main] - total) * (main == 0 ? alongX : alongY);

    float cursor = lead;
    ForEachPlaced(transform(), [&](RectTransform* c) {
        Vector2 size = c->rect().size();
        Vector2 pivot = c->pivot();
        float crossLead = (inner[cross] - size[cross]) * (cross == 0 ? alongX : alongY);
        // Measured from the parent's top-left corner: x grows right, y grows down.
        Vector2 fromCorner;
        fromCorner[main] = cursor;
        fromCorner[cross] = crossLead;
        float x = padding.left + fromCorner.x + size.x * pivot.x;
        float y = -(padding.top + fromCorner.y + size.y * (1.0f - pivot.y));
        if (c->anchorMin() != Vector2(0, 1)) c->SetAnchorMin({0, 1});
        if (c->anchorMax() != Vector2(0, 1)) c->SetAnchorMax({0, 1});
        if (c->sizeDelta() != size) c->SetSizeDelta(size);
        if (c->anchoredPosition() != Vector2(x, y)) c->SetAnchoredPosition({x, y});
        cursor += size[main] + spacing;
    });
}

}  // namespace engine
