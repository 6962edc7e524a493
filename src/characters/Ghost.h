#pragma once

#include <vector>

#include "interaction/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"

// A ghost that glides straight ahead; near the player it turns ghostly and its sound starts.
class Ghost : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;  // whose "_BaseColor" turns ghostly
    engine::Color ghostColor{0.6f, 0.85f, 1.0f, 0.45f};       // colour it takes near the player
    engine::Ref<PlayerController> playerController;            // found on the first frame when not set
    float distance = 4.0f;                                     // nearer than this the ghost turns ghostly, units
    float speed = 1.0f;                                        // units per second along its forward
    bool setAsGhost = false;                                   // whether it has turned ghostly
    bool soundPlayed = false;                                  // whether its sound has started
    engine::Ref<engine::AudioSource> ghostSound;               // played once when the player comes near
    float distanceSound = 8.0f;                                // nearer than this the sound starts, units

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("renderers", renderers)("ghostColor", ghostColor)("playerController", playerController)("distance", distance)(
            "speed", speed)("setAsGhost", setAsGhost)("soundPlayed", soundPlayed)("ghostSound", ghostSound)(
            "distanceSound", distanceSound);
    }
    static void Methods(engine::MethodTable<Ghost>& m) { m("ToGhost", &Ghost::ToGhost); }

    // Seconds the colours take to turn ghostly.
    static constexpr float FadeDuration = 0.5f;

    // Finds the player.
    void Start() override;
    // Glides on, and answers the player's nearness.
    void Update() override;

    // Tweens every renderer's colour to ghostColor.
    void ToGhost();
};
