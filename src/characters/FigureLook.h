#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

// The colours of a figure built from primitives, so one figure template serves many characters:
// on creation every renderer of a group gets its own copy of its material in the group's colour.
// A figure's skin is its bare head and hands (an animal's fur), its top the body and arms, its
// bottom the legs, its hair the hair, hat, ears or comb, its shoes the feet, paws or beak.
class FigureLook : public engine::Behaviour {
public:
    engine::Color skinColor{0.93f, 0.74f, 0.6f, 1.0f};     // bare skin or fur
    engine::Color topColor{0.25f, 0.4f, 0.7f, 1.0f};       // shirt, coat, body
    engine::Color bottomColor{0.2f, 0.2f, 0.25f, 1.0f};    // trousers, legs
    engine::Color hairColor{0.25f, 0.15f, 0.08f, 1.0f};    // hair, hat, ears, comb
    engine::Color shoeColor{0.1f, 0.08f, 0.06f, 1.0f};     // shoes, paws, beak
    std::vector<engine::Ref<engine::Renderer>> skinParts;
    std::vector<engine::Ref<engine::Renderer>> topParts;
    std::vector<engine::Ref<engine::Renderer>> bottomParts;
    std::vector<engine::Ref<engine::Renderer>> hairParts;
    std::vector<engine::Ref<engine::Renderer>> shoeParts;

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("skinColor", skinColor)("topColor", topColor)("bottomColor", bottomColor)("hairColor", hairColor);
        v("shoeColor", shoeColor)("skinParts", skinParts)("topParts", topParts)("bottomParts", bottomParts);
        v("hairParts", hairParts)("shoeParts", shoeParts);
    }

    void Awake() override { Apply(); }

    // Paints every part in its group's colour.
    void Apply();
};
