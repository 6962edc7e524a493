#pragma once

#include "characters/Chaser.h"
#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

// Trixy, who asks the questions of the conversation: a deadly answer makes her angry (her
// colour turns and she chases the player); a conversation that ends well sends her away.
class TrixyCharacter : public Chaser {
public:
    engine::Ref<engine::Renderer> myRenderer;              // whose materials take the angry colour
    engine::Color angryColor{0.85f, 0.05f, 0.05f, 1.0f};   // her colour when angry

    void Fields(engine::FieldVisitor& v) override {
        Chaser::Fields(v);
        v("myRenderer", myRenderer)("angryColor", angryColor);
    }

    // Turns her colour to angryColor over 0.5 s and starts the chase.
    void BeAngry() override;
};
