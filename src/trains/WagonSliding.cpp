/*
 * Slides a wagon between two x positions in a coroutine, rolling the length of the coming rest
 * before each slide. The wagons share isGameOver: the first to touch the player sets it, and each
 * SlideLoop then ends at its next check, after the current slide and rest.
 */
#include "trains/WagonSliding.h"

#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "player/stats/PlayerHealth.h"

using namespace engine;

ENGINE_REGISTER(WagonSliding);

RunStatic<bool> WagonSliding::isGameOver{false};

void WagonSliding::Start() {
    _renderer = GetComponent<Renderer>();
    if (!_renderer) _renderer = GetComponentInChildren<Renderer>();
    StartCoroutine(SlideLoop());
}

Coroutine WagonSliding::SlideLoop() {
    while (!isGameOver.value) {
        _nextIsPause = Random::value() < SlowChance;
        // Always across: from the left side to the right, from anywhere else to the left.
        const float x = transform()->localPosition().x;
        // The tolerance absorbs float error in the position: x = -2.1 leads to 2.1, while 2.1 or 0
        // leads to -2.1.
        const float target = std::fabs(x - _xPoses[0]) < 1e-4f ? _xPoses[1] : _xPoses[0];
        // Ahead of a long rest the paint is left as it was until the slide completes.
        if (!_nextIsPause) SetMaterial(materialFast.get());
        ++_slides;
        const bool pause = _nextIsPause;
        _slideTween = Tween::LocalMoveX(transform(), target, MoveDuration).OnComplete([this, pause] {
            SetMaterial(pause ? materialNormal.get() : materialFast.get());
        });
        if (auto* source = GetComponent<AudioSource>()) source->Play();
        co_await WaitForSeconds(MoveDuration);
        // Added to the 0.2 s slide, a full cycle takes 0.7 s or 2.0 s.
        co_await WaitForSeconds(_nextIsPause ? PauseTimeLong : PauseTimeShort);
    }
}

void WagonSliding::SetMaterial(Material* material) {
    if (_renderer && material) _renderer->SetMaterial(material);
}

void WagonSliding::OnTriggerEnter(Collider& other) {
    GameObject* body = other.gameObject();
    // Because the flag is shared, contacts with other wagons after the first hit are ignored too.
    if (isGameOver.value || !body || !body->CompareTag("Player")) return;
    isGameOver.value = true;
    // Knocked away from the wagon's side, toward the middle of the track and beyond.
    const float push = transform()->localPosition().x > 0.0f ? -PushDistance : PushDistance;
    Transform* t = body->transform();
    // The push is added to the player's own x: a wagon at 2.1 moves a player standing at 1 to -4.
    Tween::MoveX(t, t->position().x + push, PushDuration);
    if (auto* health = body->GetComponent<Vesk::PlayerStats::PlayerHealth>()) health->SetDamage(100.0f);
}

// The completion callback captures this, so the tween must not outlive the wagon.
void WagonSliding::OnDestroy() { _slideTween.Kill(); }
