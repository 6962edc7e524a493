/*
 * Runs a boss fight from meeting to end screen. StartMeetDialog leads to StartBattle, directly or
 * through the dialog's callback; StartBattle raises _isBattleStarted, which keeps the boost loop
 * alive until GameOver clears it. GameOver clears the stage and stores the result, while ShowEnd
 * separately brings up the end screen and takes the controls. The player and the Inspector are
 * looked up once in Start, and the later steps check for them before use.
 */
#include "levels/Level5.h"

#include "characters/InspectorController.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/HandItem.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/core/Cursor.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "player/stats/PlayerHealth.h"
#include "player/utils/CharacterControllerExtensions.h"

ENGINE_REGISTER(Level5);

// Cleared only by a victory or a new run of the program.
engine::RunStatic<bool> Level5::_dialogPlayed(false);

void Level5::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("itemsToEquip", itemsToEquip)("music", music)("enemyHealthBar", enemyHealthBar)("playerHealthBar", playerHealthBar);
    v("fireballPrefab", fireballPrefab)("fireballSpawnPoints", fireballSpawnPoints)("playerGameOverPos", playerGameOverPos);
    v("uiEndAnimator", uiEndAnimator)("minDelayToAppearBoost", minDelayToAppearBoost);
    v("maxDelayToAppearBoost", maxDelayToAppearBoost)("gameVariantType", gameVariantType)("jumpButton", jumpButton);
}

void Level5::Start() {
    // The touch jump button is live here: the slam is jumped.
    if (jumpButton) {
        jumpButton->SetEnabled(true);
        if (auto* image = jumpButton->GetComponent<engine::Image>()) image->SetEnabled(true);
    }
    _playerController = FindObjectOfType<PlayerController>();
    _inspectorController = FindObjectOfType<InspectorController>();
    // The jump button is set up before this return, so it works even when there is no player or
    // inventory to equip.
    if (!_playerController || !_playerController->inventory) return;
    for (auto& item : itemsToEquip)
        if (item) _playerController->inventory->AddItem(item.get());
    _playerController->EquipItem(0);
}

void Level5::StartMeetDialog() {
    // A retry after the lines have been started goes straight to the fight.
    if (_dialogPlayed.value) {
        StartBattle();
        return;
    }
    DialogType type = DialogType::None;
    if (gameVariantType == GameVariantType::Chapter1) type = DialogType::Level5_Meet;
    if (gameVariantType == GameVariantType::Chapter2) type = DialogType::C2_Level5_Hello;
    if (type != DialogType::None)
        if (DialogSystem* dialogs = DialogSystem::Instance()) {
            // The lines may outlast this level, so the callback holds a Ref and tests it before
            // starting the battle.
            engine::Ref<Level5> self(this);
            dialogs->AddSequence(type, [self] { if (self) self->StartBattle(); }, nullptr, false);
        }
    if (_inspectorController) _inspectorController->LooktAtPlayer();
    // Set when the lines are queued, not when they finish, so leaving halfway through still counts
    // as having heard them.
    _dialogPlayed.value = true;
}

void Level5::StartBattle() {
    // Once, and never after the boss is beaten (the debug key may beat him during the meeting).
    if (_isBattleStarted || !_inspectorController || _inspectorController->isDefeated()) return;
    if (enemyHealthBar) enemyHealthBar->SetActive(true);
    if (playerHealthBar) playerHealthBar->SetActive(true);
    if (music) music->Play();
    // Must be set before the boost loop begins, because the loop ends as soon as it reads false.
    _isBattleStarted = true;
    StartCoroutine(BoostAppearLoop());
    _inspectorController->LooktAtPlayer();
    _inspectorController->StartBattle();
}

// Brings one boost at a time after two waits: _timer must pass currentDelay, then a fresh random
// delay runs. currentDelay is drawn once per battle. With the defaults of 3 and 8 s, a threshold
// of 5 and a second wait of 4 put a boost about 9 s after the last timer reset.
engine::Coroutine Level5::BoostAppearLoop() {
    currentDelay = engine::Random::Range(minDelayToAppearBoost, maxDelayToAppearBoost);
    while (_isBattleStarted) {
        _timer += engine::Time::deltaTime();
        // _timer keeps counting while a boost is out, so once that one is gone the first wait may
        // already be over and only the second remains.
        if (_timer > currentDelay && !_currentFireball && fireballPrefab && !fireballSpawnPoints.empty()) {
            co_await engine::WaitForSeconds(engine::Random::Range(minDelayToAppearBoost, maxDelayToAppearBoost));
            // The battle may have ended during the wait, and a boost spawned now would come after
            // GameOver's cleanup.
            if (!_isBattleStarted) break;
            engine::Transform* point =
                fireballSpawnPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fireballSpawnPoints.size())))].get();
            if (point) {
                _currentFireball = Instantiate(fireballPrefab.get(), point->position(), engine::Quaternion::identity());
                if (_currentFireball) _currentFireball->SetActive(true);
            }
            // Reset even when the chosen point was empty, so the next try goes through both waits
            // again.
            _timer = 0.0f;
        }
        co_await engine::NextFrame();
    }
}

// The damage needs a PlayerHealth on the player; the controls and the held item are taken either
// way. The battle flag stays as it is.
void Level5::Fall() {
    if (!_playerController) return;
    if (auto* health = _playerController->GetComponent<Vesk::PlayerStats::PlayerHealth>()) health->SetDamage(100.0f);
    _playerController->SetControlsOn(false);
    _playerController->UnequipItem();
}

void Level5::GameOver() {
    // Ends the boost loop at its next check, including one that is in the middle of its second
    // wait.
    _isBattleStarted = false;
    if (music) engine::Tween::Volume(music.get(), 0.0f, 0.5f);
    if (enemyHealthBar) enemyHealthBar->SetActive(false);
    if (playerHealthBar) playerHealthBar->SetActive(false);
    if (_currentFireball) Destroy(_currentFireball.get());
    if (_playerController) {
        _playerController->UnequipItem();
        if (_playerController->inventory) _playerController->inventory->RemoveAllItems();
        if (playerGameOverPos) {
            engine::Transform* body = _playerController->transform();
            // A body with a CharacterController is moved through Transfer, and its position is set
            // directly only when it has none. The rotation is set on the transform in both cases.
            if (auto* controller = _playerController->GetComponent<engine::CharacterController>())
                Vesk::Utils::CharacterControllerExtensions::Transfer(*controller, playerGameOverPos->position());
            else
                body->SetPosition(playerGameOverPos->position());
            body->SetRotation(playerGameOverPos->rotation());
        }
    }
    // The stored level number goes back to 0 and only the flag of this level's own chapter is set;
    // the other chapters' flags are left alone.
    SaveManager::SetCurrentLevelNumber(0);
    if (gameVariantType == GameVariantType::Chapter1) SaveManager::SetIsChapter1Done(true);
    if (gameVariantType == GameVariantType::Chapter2) SaveManager::SetIsChapter2Done(true);
    if (gameVariantType == GameVariantType::Chapter3) SaveManager::SetIsChapter3Done(true);
    // The next playthrough in the same run hears the meeting lines again.
    _dialogPlayed.value = false;
}

void Level5::ShowEnd() {
    if (uiEndAnimator) uiEndAnimator->SetTrigger("Show");
    if (_playerController) {
        _playerController->SetControlsOn(false);
        _playerController->RemoveControl();
    }
    // The cursor is shown and unlocked so that the end screen can be clicked.
    engine::Cursor::SetVisible(true);
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}
