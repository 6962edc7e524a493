/*
 * Start sets two things going: a delayed call that queues the dialogue, and a coroutine that
 * tweens the chicken from point to point. The coroutine waits as long as the tween it has just
 * started, then begins the next leg. It returns when the chicken is gone or the setup cannot be
 * walked.
 */
#include "characters/ChickenController.h"

#include "dialog/DialogSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"

using namespace engine;

ENGINE_REGISTER(ChickenController);

void ChickenController::Start() {
    Invoke("PlayDialog", DialogDelay);
    StartCoroutine(Walk());
}

void ChickenController::OnDestroy() {
    // The tweens belong to the chicken's transform, not to this object, so they are ended by that
    // target.
    if (chicken) Tween::Kill(chicken.get());
}

void ChickenController::PlayDialog() {
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::C3_Level3_Chicken, [] {});
}

Coroutine ChickenController::Walk() {
    co_await WaitForSeconds(WalkDelay);
    if (!chicken || points.empty()) co_return;
    // Speed divides the distance below: 6 units at speed 1.5 give a 4 s leg.
    if (speed <= 0.0f) {
        Debug::LogWarning("ChickenController: speed " + std::to_string(speed) + " cannot walk the chicken");
        co_return;
    }
    if (auto* animator = chicken->gameObject()->GetComponentInChildren<Animator>()) animator->SetTrigger("Walk");
    for (size_t i = 0;; i = (i + 1) % points.size()) {
        if (!chicken) co_return;
        _target = static_cast<int>(i);
        Transform* point = points[i].get();
        if (!point) {
            // Without this wait, a list holding only empty points would spin forever within one
            // frame.
            co_await NextFrame();
            continue;
        }
        const Vector3 to = point->position();
        const float duration = Vector3::Distance(chicken->position(), to) / speed;
        Tween::Move(chicken.get(), to, duration).SetEase(Ease::Linear);
        Vector3 look = to;
        look.y = chicken->position().y;
        if ((look - chicken->position()).sqrMagnitude() > 1e-8f) Tween::LookAt(chicken.get(), look, TurnDuration);
        // A point on top of the chicken still takes a frame, so a loop of one spot cannot hang.
        if (duration > 0.0f) co_await WaitForSeconds(duration);
        else co_await NextFrame();
    }
}
