/*
 * Runs a wagon's rise and fall as a coroutine and handles its contact with the player. Start fixes
 * the height to rise to and launches MoveLoop, which picks a colour, starts a tween and then waits
 * out its duration. The wagons share WagonSpawner::isFlying: OnTriggerEnter clears it, and
 * MoveLoop reads it only between cycles.
 */
#include "trains/WagonFlying.h"

#include <string>

#include "interaction/PlayerController.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "player/stats/PlayerHealth.h"
#include "trains/WagonSpawner.h"

using namespace engine;

ENGINE_REGISTER(WagonFlying);

void WagonFlying::Start() {
    _meshRenderer = GetComponent<MeshRenderer>();
    _startPosition = transform()->position();
    _targetPosition = _startPosition + Vector3(0.0f, maxHeight, 0.0f);
    StartCoroutine(MoveLoop());
}

Coroutine WagonFlying::MoveLoop() {
    while (WagonSpawner::isFlying.value) {
        // With freeChance 0.4, a roll of 0.7 gives a red fast drop and a roll of 0.3 a white cycle
        // with the wait at the top.
        const bool fastDrop = Random::value() > freeChance;
        _lastCycleFast = fastDrop;
        ++_cycles;
        SetColor(fastDrop);
        if (hitSource) hitSource->Play();
        Tween::MoveY(transform(), _targetPosition.y, riseSpeed).SetEase(Ease::OutQuad);
        // The wait equals the tween's duration, so the fall starts only once the rise is over.
        // With the defaults a red cycle lasts 1 + 5 = 6 s and a white one 7 s.
        co_await WaitForSeconds(riseSpeed);
        if (!fastDrop) co_await WaitForSeconds(waitTimeAtTop);
        Tween::MoveY(transform(), GroundHeight, fallSpeed).SetEase(Ease::InQuad);
        co_await WaitForSeconds(fallSpeed);
    }
}

void WagonFlying::SetColor(bool fastDrop) {
    const float g = fastDrop ? 0.0f : 1.0f;
    // The whole wagon body, not only its own renderer: a template may split it into parts.
    // Every cycle tints: the lists reuse their buffers.
    gameObject()->GetComponentsInChildren(_renderers, true);
    for (MeshRenderer* renderer : _renderers) {
        renderer->GetMaterials(_materials);
        for (Material* material : _materials)
            if (material) material->SetColor(Color(1.0f, g, g, 1.0f));
    }
}

void WagonFlying::InitNumber(int number) {
    if (number == -1 || number == 0) return;
    if (numberText) numberText->text = std::to_string(number);
}

void WagonFlying::OnTriggerEnter(Collider& other) {
    // The flag lets one wagon deal its damage once, even if further contacts arrive.
    if (_hitPlayer || !other.gameObject() || !other.gameObject()->CompareTag("Player")) return;
    _hitPlayer = true;
    WagonSpawner::isFlying.value = false;
    GameObject* player = other.gameObject();
    auto* controller = player->GetComponent<PlayerController>();
    if (!controller) controller = FindObjectOfType<PlayerController>();
    auto* health = player->GetComponent<Vesk::PlayerStats::PlayerHealth>();
    // The touched object may carry the tag but not the components, so health is also looked for on
    // the controller found above.
    if (!health && controller) health = controller->GetComponent<Vesk::PlayerStats::PlayerHealth>();
    if (health) health->SetDamage(100.0f);
    if (controller) {
        controller->SetControlsOn(false);
        controller->UnequipItem();
    }
    Destroy(gameObject());
}

void WagonFlying::OnDestroy() { Tween::Kill(transform()); }
