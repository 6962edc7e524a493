#pragma once

#include <vector>

#include "characters/IBossLevel.h"
#include "core/GameVariantType.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

class HandItem;
class InspectorController;
class PlayerController;

// The boss level of chapters 1 and 2: the meeting, the battle with its boosts, the fall off the
// arena, the chapter's end stored on victory and the end screen after the boss has flown off.
class Level5 : public engine::Behaviour, public IBossLevel {
public:
    std::vector<engine::Ref<HandItem>> itemsToEquip;           // given on the first frame, in order
    engine::Ref<engine::AudioSource> music;                    // battle music
    engine::Ref<engine::GameObject> enemyHealthBar;            // shown during the battle
    engine::Ref<engine::GameObject> playerHealthBar;           // shown during the battle
    engine::Ref<engine::GameObject> fireballPrefab;            // the boost template
    std::vector<engine::Ref<engine::Transform>> fireballSpawnPoints;  // where a boost may appear
    engine::Ref<engine::Transform> playerGameOverPos;          // where the player stands after the victory
    engine::Ref<engine::Animator> uiEndAnimator;               // the end screen ("Show")
    float minDelayToAppearBoost = 3.0f;                        // shortest wait for a boost, s
    float maxDelayToAppearBoost = 8.0f;                        // longest wait for a boost, s
    GameVariantType gameVariantType = GameVariantType::Chapter1;  // 1 chapter 1, 2 chapter 2, 3 chapter 3
    engine::Ref<engine::Button> jumpButton;                    // the touch jump button

    void Fields(engine::FieldVisitor& v) override;
    static void Methods(engine::MethodTable<Level5>& m) {
        m("StartMeetDialog", &Level5::StartMeetDialog)("StartBattle", &Level5::StartBattle)("Fall", &Level5::Fall);
        m("GameOver", &Level5::GameOver)("ShowEnd", &Level5::ShowEnd);
    }

    void Start() override;

    // The player walks up to the boss: the meeting lines once a run, then the battle.
    void StartMeetDialog();
    // Bars, music, boosts and the boss's attacks.
    void StartBattle();
    // The player fell off the arena.
    void Fall();
    // The boss is beaten: the chapter's end is stored.
    void GameOver() override;
    // The boss has flown off: the end screen.
    void ShowEnd() override;

    bool isBattleStarted() const { return _isBattleStarted; }
    engine::GameObject* currentFireball() const { return _currentFireball.get(); }
    float currentDelay = 0.0f;                                 // the boost loop's threshold

    // Whether the meeting lines have been started in this run of the program.
    static bool dialogPlayed() { return _dialogPlayed.value; }

private:
    engine::Coroutine BoostAppearLoop();

    bool _isBattleStarted = false;
    float _timer = 0.0f;
    static engine::RunStatic<bool> _dialogPlayed;
    engine::Ref<InspectorController> _inspectorController;
    engine::Ref<PlayerController> _playerController;
    engine::Ref<engine::GameObject> _currentFireball;
};
