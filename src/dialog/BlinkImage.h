#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

// Makes an image blink between two colours while a second image swaps between two sprites.
class BlinkImage : public engine::Behaviour {
public:
    engine::Ref<engine::Image> targetImage;          // takes the two colours
    engine::Ref<engine::Image> targetImage2;         // takes the two sprites
    engine::Ref<engine::Sprite> originalSprite;      // the resting sprite
    engine::Ref<engine::Sprite> alternateSprite;     // the blinking sprite
    engine::Color color1{1.0f, 1.0f, 1.0f, 1.0f};    // the resting colour
    engine::Color color2{1.0f, 0.0f, 0.0f, 1.0f};    // the blinking colour
    float blinkInterval = 1.0f;                      // seconds of each half of a blink
    bool isBlinking = true;                          // the blink repeats while set

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("targetImage", targetImage)("targetImage2", targetImage2)("originalSprite", originalSprite)(
            "alternateSprite", alternateSprite)("color1", color1)("color2", color2)("blinkInterval", blinkInterval)(
            "isBlinking", isBlinking);
    }
    static void Methods(engine::MethodTable<BlinkImage>& m) {
        m("StartBlinking", &BlinkImage::StartBlinking)("StopBlinking", &BlinkImage::StopBlinking);
    }

    void Start() override;

    // Starts the blink unless it runs already.
    void StartBlinking();
    // Stops the blink and puts the resting colour and sprite back.
    void StopBlinking();

    // Whether the blink sequence runs.
    bool blinkRunning() const { return blinkCoroutine.running(); }

private:
    engine::Coroutine Blink();
    void Show(engine::Color color, engine::Sprite* sprite);

    engine::CoroutineHandle blinkCoroutine;
};
