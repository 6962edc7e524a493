#pragma once

#include <vector>

#include "core/GameVariantType.h"
#include "interaction/IAimTarget.h"
#include "interaction/IItemTarget.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/GameObject.h"
#include "platform/core/InterfaceRef.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"

class Dog;
class IBossLevel;
class PlayerController;

// The Inspector, the boss of the chapter endings: a human who turns into a monster for the
// battle and attacks in a loop. Only a boost's freeze opens him to the guitar; at health 0 he
// turns back, speaks and flies off on his jetpack.
class InspectorController : public engine::Behaviour, public IAimTarget, public IItemTarget {
public:
    GameVariantType gameVariantType = GameVariantType::Chapter1;  // chooses the end dialog
    int currentChapter = 0;                          // attack set: 0 dogs/slam/near lunge, 1 laser/far lunge, else none
    engine::Ref<engine::Camera> cam;                 // cutscene camera of the end dialog
    engine::Ref<engine::GameObject> jetpackFire;     // jetpack flame, shown on flying off
    engine::Ref<engine::AudioSource> jetPackSound;   // the jetpack's roar
    engine::Ref<engine::Animator> monsterAnimator;   // the monster form's animator
    engine::Ref<engine::Animator> humanAnimator;     // the human form's animator
    engine::Ref<engine::GameObject> bodyFull;        // the human body
    engine::Ref<engine::GameObject> head;            // the monster form
    engine::Ref<engine::Image> healthSlider;         // health bar; fill = health / 100
    float health = 100.0f;                           // hit points
    float inputDamage = 5.0f;                        // health lost per accepted hit
    engine::Ref<engine::GameObject> transformEffect; // template made at each change of form
    float minDelayBetweenAttacks = 1.0f;             // shortest pause between attacks, s
    float maxDelayBetweenAttacks = 3.0f;             // longest pause between attacks, s
    engine::Ref<engine::AudioClip> trainSound;       // the far lunge's roar
    engine::Ref<engine::Transform> ground;           // the arena floor the slam shakes
    engine::Ref<engine::Renderer> groundRenderer;    // the arena floor the slam flashes red
    engine::Ref<engine::AudioClip> groundAttackSound;  // the slam's thud
    engine::Ref<engine::Renderer> monsterRenderer;   // its "_BaseColor" shows anger and frost
    engine::Color angryColor{1.0f, 0.15f, 0.1f, 1.0f};  // colour before a lunge
    int damageToPlayer = 25;                         // damage of the near lunge
    float toAngrySpeed = 0.6f;                       // colour tween of the near lunge, s
    float attackDuration = 0.4f;                     // the near lunge's dash, s
    float distanceToAttack = 2.0f;                   // player distance that sets off the near lunge
    float playerPushDistance = 3.0f;                 // how far the near lunge shoves the player
    engine::Ref<engine::GameObject> dogPrefab;       // template carrying a Dog
    float dogStartRunDelay = 1.0f;                   // from summoning the dogs to their run, s
    float dogChance = 0.3f;                          // chance of dogs instead of the slam
    int minDogsCount = 2;                            // dog count is drawn from min..max-1
    int maxDogsCount = 6;
    float dogSpawnRadius = 5.0f;                     // radius of the dog circle
    engine::Ref<engine::GameObject> laserEffect;     // the laser beam (carries a Laser)
    float freezeTime = 5.0f;                         // longest freeze, s
    int maxFreezeAttackCount = 3;                    // hits accepted per freeze
    engine::Ref<engine::GameObject> freezeEffect;    // ice shell, scaled in and out
    engine::Ref<engine::GameObject> attackRadius;    // contact area; only as a monster, not while frozen
    bool isFreeze = false;                           // frozen now
    engine::Color freezeColor{0.55f, 0.8f, 1.0f, 1.0f};  // colour while frozen
    engine::Ref<engine::AudioClip> freezeSound;      // played when frozen

    void Fields(engine::FieldVisitor& v) override;
    static void Methods(engine::MethodTable<InspectorController>& m) {
        m("StartBattle", &InspectorController::StartBattle)("LooktAtPlayer", &InspectorController::LooktAtPlayer);
        m("Freeze", &InspectorController::Freeze)("GameOver", &InspectorController::GameOver);
        m("Dance", &InspectorController::Dance)("ToIdle", &InspectorController::ToIdle);
    }

    void Start() override;
    void Update() override;

    // Red crosshair, no outline.
    AimReaction GetAimReaction() override { return {{1.0f, 0.0f, 0.0f, 1.0f}, nullptr, false, AimPrecedence::Creature}; }
    // The guitar lands a hit (GetDamage); other items do nothing.
    bool ReceiveItem(HandItem& item) override;

    // Monster form, then the battle loop.
    void StartBattle();
    // Turns to face the player over 0.5 s.
    void LooktAtPlayer();
    // A boost froze him: attacks stop, the guitar can hurt him for a while.
    void Freeze();
    // One guitar hit; counts only while frozen, up to maxFreezeAttackCount per freeze.
    void GetDamage();
    // Beaten: back to a human, the level stores the chapter's end, then the end dialog.
    void GameOver();
    // Queues the end dialog of the variant; the fly-off follows it.
    void StartEndDialog();
    // Switches between the monster (true) and the human form.
    void Transform(bool toMonster);
    // Removes every dog of the scene.
    void DestroyAllDogs();
    // Dance 1, 2 or 3 in human form; other numbers do nothing.
    void Dance(int danceNumber);
    void ToIdle();

    bool isAttackingMove() const { return _isAttackingMove; }
    bool isDefeated() const { return _isDefeated; }
    int currentAttackCount() const { return _currentAttackCount; }

private:
    engine::Coroutine BattleLoop();
    engine::Coroutine InitDogs();
    engine::Coroutine LaserAttack();
    engine::Coroutine TopDownAttack();
    engine::Coroutine NearMoveAttack();
    engine::Coroutine FarMoveAttack();
    engine::Coroutine FreezeCoroutine();
    engine::Coroutine GetUpAndFlyCoroutine();
    engine::Coroutine MovePlayer(engine::Vector3 targetPosition, float duration);
    engine::Coroutine Wait(float seconds);

    void SetMonsterTrigger(const char* name);
    void TweenMonsterColor(engine::Color to, float duration);
    void DamagePlayer(float amount);
    engine::Vector3 PlayerPosition() const;
    void FacePlayer(float duration);
    IBossLevel* BossLevel() const;

    int _currentAttackCount = 0;
    engine::Ref<PlayerController> _playerController;
    bool _isAttackingMove = false;
    engine::Vector3 _startPosition;
    bool _isBattleStarted = false;
    bool _isDefeated = false;
    float _freezeTimer = 0.0f;
    engine::InterfaceRef<IBossLevel> _bossLevel;
};
