/*
 * Walks a Jack to its place in the line-up and reports it to the level. Interact triggers the walk
 * animation, starts the turn and the move as tweens, and takes the item from the player without
 * waiting for them. Arrive, run when the move completes or at once without a place, hands the Jack
 * to the gathering.
 */
#include "characters/AnimatedJack.h"

#include <cmath>

#include "characters/IJackGathering.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"

ENGINE_REGISTER(AnimatedJack);

namespace {
constexpr float kTurnDuration = 0.2f;
constexpr float kSecondsPerUnit = 0.5f;  // 2 units a second
}

void AnimatedJack::Awake() { _animator = GetComponent<engine::Animator>(); }

void AnimatedJack::Interact() {
    if (_animator) _animator->SetTrigger("Walk");
    engine::Transform* target = nullptr;
    if (IJackGathering* gathering = Gathering()) target = gathering->JackPosition(jackIndex);
    engine::Ref<AnimatedJack> self(this);
    if (target) {
        engine::Vector3 to = target->position();
        engine::Vector3 flat(to.x - transform()->position().x, 0.0f, to.z - transform()->position().z);
        // A Jack already within about 0.001 units of its place has no direction to face, so the
        // turn is left out.
        if (flat.sqrMagnitude() > 1e-6f)
            engine::Tween::Rotate(transform(), engine::Quaternion::LookRotation(flat), kTurnDuration);
        // Along the floor only: its height is its own (the black-coated one floats as he goes).
        const float duration = WalkDuration();
        // Both axes share one duration and linear easing, which keeps the path straight. Only the
        // Z tween carries the callback, so Arrive runs once per walk; it holds a Ref because the
        // Jack may be gone by then.
        engine::Tween::MoveX(transform(), to.x, duration).SetEase(engine::Ease::Linear);
        engine::Tween::MoveZ(transform(), to.z, duration).SetEase(engine::Ease::Linear).OnComplete([self] {
            if (self) self->Arrive();
        });
    }
    if (PlayerController* player = FindObjectOfType<PlayerController>())
        if (player->inventory) player->inventory->RemoveItem(interWith);
    // Without a place it has nowhere to walk: it stands where it is and is counted at once.
    if (!target) Arrive();
}

float AnimatedJack::WalkDuration() const {
    IJackGathering* gathering = Gathering();
    engine::Transform* target = gathering ? gathering->JackPosition(jackIndex) : nullptr;
    if (!target) return 0.0f;
    engine::Vector3 d = target->position() - transform()->position();
    // Height is left out, as the walk doesn't change it: 3 units in x and 4 in z make 5 units, so
    // 2.5 seconds.
    return std::sqrt(d.x * d.x + d.z * d.z) * kSecondsPerUnit;
}

void AnimatedJack::Arrive() {
    if (_animator) _animator->SetTrigger("Idle");
    if (IJackGathering* gathering = Gathering()) gathering->AddJack(this);
}

IJackGathering* AnimatedJack::Gathering() const {
    // Searches by cast because the level is known only through its interface; the first match is
    // used.
    for (engine::Behaviour* b : FindObjectsOfType<engine::Behaviour>())
        if (auto* gathering = dynamic_cast<IJackGathering*>(b)) return gathering;
    return nullptr;
}
