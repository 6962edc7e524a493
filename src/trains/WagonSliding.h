#pragma once

#include <array>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

// One wagon of the sliding course: it crosses the track from side to side, resting short or
// long between slides, and its paint tells which: fast means it moves again after 0.5 s,
// normal gives a 1.8 s window. A wagon that hits the player knocks him aside and kills him.
class WagonSliding : public engine::Behaviour {
public:
    engine::Ref<engine::Material> materialNormal;  // resting long
    engine::Ref<engine::Material> materialFast;    // sliding, or resting short

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("materialNormal", materialNormal)("materialFast", materialFast);
    }

    static constexpr float SlowChance = 0.3f;       // chance of a long rest after a slide
    static constexpr float MoveDuration = 0.2f;     // seconds a slide takes
    static constexpr float PauseTimeShort = 0.5f;   // seconds of a short rest, after the slide's 0.2 s
    static constexpr float PauseTimeLong = 1.8f;    // seconds of a long rest, after the slide's 0.2 s
    static constexpr float PushDistance = 5.0f;     // how far a hit knocks the player along x, units
    static constexpr float PushDuration = 0.5f;     // seconds the knock takes

    // Set by the wagon that hits the player: every wagon ends its loop at its next cycle. The
    // course clears it when it is laid out (the level script may clear it too).
    static engine::RunStatic<bool> isGameOver;

    // Starts sliding.
    void Start() override;
    // The player: knocked aside and killed; the course stops.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    // Whether the rest after the latest slide is the long one, and how many slides it began.
    bool nextIsPause() const { return _nextIsPause; }
    int slides() const { return _slides; }

private:
    engine::Coroutine SlideLoop();
    void SetMaterial(engine::Material* material);

    std::array<float, 2> _xPoses{-2.1f, 2.1f};
    bool _nextIsPause = false;
    int _slides = 0;
    engine::Ref<engine::Renderer> _renderer;
    engine::Tween _slideTween;
};
