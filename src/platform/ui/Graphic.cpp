/*
 * Implements the shared base of visible widgets along with its picture and text kinds, and
 * registers all three types. The base ensures a rectangle exists, finds the canvas it belongs to
 * and answers pointer hits; Image and Text extend its field list with their own. Image also keeps
 * its fill amount within 0..1, and Text can reduce marked-up text to its plain characters.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cstring>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Text.h"

namespace engine {

ENGINE_REGISTER(Graphic);
ENGINE_REGISTER(Image);
ENGINE_REGISTER(Text);

// ---- Graphic ----

void Graphic::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v("color", color)("raycastTarget", raycastTarget)("material", material);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

// Starts at this object and climbs. Disabled or inactive canvases are passed over, so a widget
// under a disabled nested canvas gets the next enabled one above, or null if there is none.
Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return c;
    return nullptr;
}

// Tests the whole rectangle, and does not look at raycastTarget itself.
bool Graphic::Raycast(Vector2 screen, const Camera* camera) const {
    RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, screen, camera);
}

// ---- Image ----

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("sprite", sprite)("imageType", type)("fillMethod", fillMethod)("fillAmount", _fillAmount)("fillOrigin", fillOrigin);
    v("fillClockwise", fillClockwise)("preserveAspect", preserveAspect)("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
    // Loaded values bypass SetFillAmount, so they are brought into range here. The negated
    // comparison turns 0, negative numbers and NaN alike into 1, which matters because the
    // multiplier is used as a divisor.
    if (v.reading()) {
        _fillAmount = Mathf::Clamp01(_fillAmount);
        if (!(pixelsPerUnitMultiplier > 0.0f)) pixelsPerUnitMultiplier = 1.0f;
    }
}

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // sizeDelta is added to the distance between the anchors, so they are brought together first;
    // only then does it equal the final size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite->rect.size());
}

// ---- Text ----

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("text", text)("font", font)("fontSize", fontSize)("fontStyle", fontStyle)("alignment", alignment);
    v("supportRichText", supportRichText)("lineSpacing", lineSpacing)("horizontalOverflow", horizontalOverflow);
    v("verticalOverflow", verticalOverflow)("resizeTextForBestFit", resizeTextForBestFit);
}

// Drops known tags and copies everything else. "<color=red>Hi</color>" gives "Hi", while "x <3 and
// <b>y</b>" gives "x <3 and y". Names must match exactly, so "<B>" stays.
std::string Text::StripRichText(std::string_view text) {
    static const char* const kTags[] = {"b", "i", "color", "size", "material", "quad"};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inner = text.substr(i + 1, close - i - 1);
                if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
                // Without '=' this is npos, and the substr below then takes the whole of inner as
                // the name.
                size_t nameEnd = inner.find('=');
                std::string_view name = inner.substr(0, nameEnd);
                bool known = std::any_of(std::begin(kTags), std::end(kTags), [&](const char* t) { return name == t; });
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // After an unknown or unclosed tag only the '<' is copied, so a real tag further along,
        // even before the same '>', is still found.
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace engine
