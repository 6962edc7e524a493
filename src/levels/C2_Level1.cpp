/*
 * Collects arriving Jacks and, at the fifth, runs a coroutine that plays the whole cutscene in
 * timed steps. AddJack fills the list, EpicScene moves and then destroys its members, and
 * JackPosition reads places from the same array that supplies the gathering point. Tweens and
 * sounds are started without being awaited; the WaitForSeconds calls alone set the pace. A missing
 * object drops its part of the scene while the waits still run.
 */
#include "levels/C2_Level1.h"

#include "characters/AnimatedJack.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/tween/Tween.h"

ENGINE_REGISTER(C2_Level1);

namespace {
constexpr int kJacksToGather = 5;
constexpr int kGatheringPoint = 2;
constexpr float kExplosionLifetime = 3.0f;  // seconds a blast's smoke is left before it goes
}

void C2_Level1::AddJack(AnimatedJack* jack) {
    _jacks.emplace_back(jack);
    // Tested for equality so that a sixth arrival does not start the scene again; the list keeps
    // its entries even after the Jacks are destroyed.
    if (_jacks.size() == kJacksToGather) StartEpicScene();
}

engine::Transform* C2_Level1::JackPosition(int jackIndex) {
    if (jackIndex < 0 || jackIndex >= static_cast<int>(jacksPositions.size())) return nullptr;
    return jacksPositions[static_cast<size_t>(jackIndex)].get();
}

void C2_Level1::StartEpicScene() { StartCoroutine(EpicScene()); }

engine::Coroutine C2_Level1::EpicScene() {
    _epicScenePlaying = true;
    PlayerController* player = FindObjectOfType<PlayerController>();
    // The scene lasts many seconds, in which the player may be destroyed, so its last step tests
    // this reference and does not use the raw pointer.
    engine::Ref<PlayerController> playerRef(player);

    // 1. The player watches through the epic camera.
    if (player) {
        player->SetVisibleCharacter(true);
        player->SetControlsOn(false);
    }
    if (epicCamera) epicCamera->SetActive(true);
    PlayClip(clipEpic.get());
    co_await engine::WaitForSeconds(IntroDuration);

    // 2. Every Jack hurries to the gathering point.
    if (engine::Transform* point = JackPosition(kGatheringPoint))
        for (const engine::Ref<AnimatedJack>& jack : _jacks)
            if (jack) engine::Tween::Move(jack->transform(), point->position(), GatherDuration).SetEase(engine::Ease::InCubic);
    co_await engine::WaitForSeconds(GatherDuration);

    // 3. They merge into the giant.
    PlayClip(clipExplosion.get());
    PlayClip(clipEpic2.get());
    if (bigJack) Explode(explosionPrefab.get(), bigJack->transform()->position());
    for (const engine::Ref<AnimatedJack>& jack : _jacks)
        if (jack) Destroy(jack->gameObject());
    if (bigJack) bigJack->SetActive(true);
    co_await engine::WaitForSeconds(MergedDuration);

    // 4. The giant runs for the exit and the camera follows him. It keeps its own pitch: a level
    // turn would lose the giant's head out of the top of the picture.
    if (bigJack) {
        if (auto* animator = bigJack->GetComponent<engine::Animator>()) animator->SetTrigger("Run");
        // The run takes 6 s but is not waited out: the door breaks 1 s in and the player has
        // control again after 3 s, with the giant still on the move.
        if (endPos) engine::Tween::Move(bigJack->transform(), endPos->position(), RunDuration);
    }
    if (epicCamera) {
        const float pitch = epicCamera->transform()->eulerAngles().x;
        engine::Tween::Rotate(epicCamera->transform(), engine::Vector3(pitch, CameraHeading, 0.0f), CameraTurnDuration);
    }
    co_await engine::WaitForSeconds(CameraTurnDuration);

    // 5. The door gives way.
    if (door) {
        door->SetActive(false);
        Explode(explosionPrefab2.get(), door->transform()->position());
    }
    PlayClip(clipExplosion.get());
    co_await engine::WaitForSeconds(AfterDoorDuration);

    // 6. Back to the player.
    if (epicCamera) epicCamera->SetActive(false);
    if (playerRef) {
        playerRef->SetVisibleCharacter(false);
        playerRef->SetControlsOn(true);
    }
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::C2_Level1_End, {}, nullptr, false);
    _epicScenePlaying = false;
}

void C2_Level1::PlayClip(engine::AudioClip* clip) {
    if (!clip) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

void C2_Level1::Explode(engine::GameObject* prefab, engine::Vector3 at) {
    if (!prefab) return;
    if (engine::GameObject* blast = Instantiate(prefab, at, engine::Quaternion::identity())) Destroy(blast, kExplosionLifetime);
}
