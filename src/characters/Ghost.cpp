/*
 * Moves the ghost forward each frame and compares its distance to the player with two thresholds.
 * Each reaction has its own flag, so it fires once and is not undone when the player leaves.
 */
#include "characters/Ghost.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"

using namespace engine;

ENGINE_REGISTER(Ghost);

void Ghost::Start() {
    if (!playerController) playerController = FindObjectOfType<PlayerController>();
}

void Ghost::Update() {
    transform()->SetPosition(transform()->position() + transform()->forward() * (speed * Time::deltaTime()));
    if (!playerController) return;
    float toPlayer = Vector3::Distance(transform()->position(), playerController->transform()->position());
    if (!setAsGhost && toPlayer < distance) ToGhost();
    if (!soundPlayed && toPlayer < distanceSound) {
        soundPlayed = true;
        if (ghostSound) ghostSound->Play();
    }
}

void Ghost::ToGhost() {
    // Set before the tweens start, so Update does not restart the fade on every frame spent near
    // the player.
    setAsGhost = true;
    for (const Ref<MeshRenderer>& renderer : renderers)
        if (renderer)
            if (Material* material = renderer->material())
                Tween::Color(material, ghostColor, "_BaseColor", FadeDuration);
}
