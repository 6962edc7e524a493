/*
 * Runs a boss fight from StartBattle to the flight off the stage. BattleLoop waits a random time,
 * then awaits an attack chosen by currentChapter; the near lunge and Freeze interrupt it by
 * stopping every coroutine, and each starts a fresh loop at its end. The flags _isAttackingMove,
 * isFreeze and _isDefeated decide which of these may act. Damage counts only during a freeze, and
 * at zero health GameOver turns the boss human again, informs the level and leads through the end
 * dialog to the flight.
 */
#include "characters/InspectorController.h"

#include <cmath>

#include "characters/Dog.h"
#include "characters/IBossLevel.h"
#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/HandItem.h"
#include "interaction/PlayerController.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Keyboard.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"
#include "player/stats/PlayerHealth.h"
#include "player/utils/CharacterControllerExtensions.h"

ENGINE_REGISTER(InspectorController);

namespace {
constexpr const char* kBaseColor = "_BaseColor";
constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kLookDuration = 0.5f;
// Used by the ground slam alone; the near lunge takes its damage from the damageToPlayer field.
constexpr float kSlamDamage = 20.0f;
constexpr float kLaserStepDegrees = 3.0f;
constexpr int kLaserSteps = 120;   // 360 degrees
constexpr float kDogCheckInterval = 0.3f;
constexpr float kThawWait = 2.0f;
constexpr float kEffectLife = 1.0f;
}  // namespace

void InspectorController::Fields(engine::FieldVisitor& v) {
    engine::Behaviour::Fields(v);
    v("gameVariantType", gameVariantType)("currentChapter", currentChapter)("cam", cam)("jetpackFire", jetpackFire);
    v("jetPackSound", jetPackSound)("monsterAnimator", monsterAnimator)("humanAnimator", humanAnimator);
    v("bodyFull", bodyFull)("head", head)("healthSlider", healthSlider)("health", health)("inputDamage", inputDamage);
    v("transformEffect", transformEffect)("minDelayBetweenAttacks", minDelayBetweenAttacks);
    v("maxDelayBetweenAttacks", maxDelayBetweenAttacks)("trainSound", trainSound)("ground", ground);
    v("groundRenderer", groundRenderer)("groundAttackSound", groundAttackSound)("monsterRenderer", monsterRenderer);
    v("angryColor", angryColor)("damageToPlayer", damageToPlayer)("toAngrySpeed", toAngrySpeed);
    v("attackDuration", attackDuration)("distanceToAttack", distanceToAttack)("playerPushDistance", playerPushDistance);
    v("dogPrefab", dogPrefab)("dogStartRunDelay", dogStartRunDelay)("dogChance", dogChance);
    v("minDogsCount", minDogsCount)("maxDogsCount", maxDogsCount)("dogSpawnRadius", dogSpawnRadius);
    v("laserEffect", laserEffect)("freezeTime", freezeTime)("maxFreezeAttackCount", maxFreezeAttackCount);
    v("freezeEffect", freezeEffect)("attackRadius", attackRadius)("isFreeze", isFreeze)("freezeColor", freezeColor);
    v("freezeSound", freezeSound);
}

void InspectorController::Start() {
    // Tweens of a scene that was left mid-battle must not reach into this one.
    engine::Tween::KillAll();
    engine::Tween::Clear();
    _playerController = FindObjectOfType<PlayerController>();
    _startPosition = transform()->position();
    // The interface is not a Behaviour itself, so each behaviour is tested for it with a cast. If
    // several implement it, the last one found is kept.
    for (engine::Behaviour* b : FindObjectsOfType<engine::Behaviour>())
        if (auto* level = dynamic_cast<IBossLevel*>(b)) _bossLevel = level;
    // The monster's skin parts share one copy of the skin, so its colour tweens show on all of them.
    if (monsterRenderer && head) {
        // The shared skin must be read before material() gives this renderer its own copy: the
        // head's other parts are recognised by still carrying the original.
        engine::Material* skin = monsterRenderer->sharedMaterial();
        engine::Material* own = monsterRenderer->material();
        for (engine::Renderer* r : head->GetComponentsInChildren<engine::Renderer>(true))
            if (r != monsterRenderer.get() && skin && r->sharedMaterial() == skin) r->SetSharedMaterials({engine::Ref<engine::Material>(own)});
    }
}

void InspectorController::Update() {
    engine::Keyboard* keyboard = engine::Keyboard::current();
    if (keyboard && keyboard->key(engine::Key::K).wasPressedThisFrame() && SaveManager::debugMode()) {
        GameOver();
        return;
    }
    // Coming close sets off the near lunge; only in battle (a beaten or waiting human stands still).
    if (currentChapter != 0 || !_isBattleStarted || _isDefeated || isFreeze || _isAttackingMove || !_playerController) return;
    if (engine::Vector3::Distance(transform()->position(), PlayerPosition()) < distanceToAttack) {
        // This ends the battle loop together with the attack it was awaiting, and the next line
        // stops a turn still in progress. NearMoveAttack has to start the loop again, or the boss
        // would make no further timed attacks.
        StopAllCoroutines();
        engine::Tween::Kill(transform());
        StartCoroutine(NearMoveAttack());
    }
}

// A guitar returns true even when GetDamage ignores the blow, as it does while the boss is not
// frozen. Other items return false and change nothing.
bool InspectorController::ReceiveItem(HandItem& item) {
    if (item.itemType != ItemType::Guitar) return false;
    GetDamage();
    return true;
}

// Call it once per battle: each call starts another BattleLoop beside one already running.
// _isBattleStarted is not cleared afterwards; _isDefeated is what ends the fight.
void InspectorController::StartBattle() {
    if (_isDefeated) return;
    _isBattleStarted = true;
    Transform(true);
    StartCoroutine(BattleLoop());
}

void InspectorController::LooktAtPlayer() { FacePlayer(kLookDuration); }

void InspectorController::Freeze() {
    if (_isDefeated) return;
    // Freezing cuts off whatever is running, including an earlier freeze, whose time and hit count
    // then begin again. Since a laser sweep or a lunge can be stopped halfway, the beam is
    // switched off here and FreezeCoroutine later clears _isAttackingMove.
    StopAllCoroutines();
    if (laserEffect) laserEffect->SetActive(false);
    engine::Tween::Kill(transform());
    DestroyAllDogs();
    SetMonsterTrigger("Freeze");
    TweenMonsterColor(freezeColor, 0.3f);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(freezeSound.get(), 1.0f, 1.0f, false);
    StartCoroutine(FreezeCoroutine());
}

void InspectorController::GetDamage() {
    // A blow counts only during a freeze and only up to maxFreezeAttackCount. The hit that reaches
    // the limit also ends the wait in FreezeCoroutine.
    if (_isDefeated || !isFreeze || _currentAttackCount >= maxFreezeAttackCount) return;
    ++_currentAttackCount;
    health -= inputDamage;
    // The bar takes a fraction of 100 health: 75 left fills it to 0.75.
    if (healthSlider) healthSlider->SetFillAmount(health / 100.0f);
    if (health <= 0.0f) GameOver();
}

void InspectorController::GameOver() {
    // Once: a frozen boss could otherwise be beaten again by a late hit or the debug key.
    if (_isDefeated) return;
    _isDefeated = true;
    // Everything old is stopped before the end coroutine is started below; in the other order that
    // coroutine would be stopped too. Setting the flag first also keeps Freeze, GetDamage and
    // StartBattle from acting from here on.
    StopAllCoroutines();
    engine::Tween::Kill(transform());
    DestroyAllDogs();
    if (laserEffect) laserEffect->SetActive(false);
    if (freezeEffect) freezeEffect->SetActive(false);
    isFreeze = false;
    _isAttackingMove = false;
    Transform(false);
    if (IBossLevel* level = BossLevel()) level->GameOver();
    // The boss is passed as a parameter rather than captured. A coroutine keeps its parameters in
    // its own frame, while captures live in the lambda object, which is gone by the time the wait
    // ends.
    StartCoroutine([](InspectorController* self) -> engine::Coroutine {
        co_await engine::WaitForSeconds(1.0f);
        self->StartEndDialog();
    }(this));
}

void InspectorController::StartEndDialog() {
    DialogType type = DialogType::None;
    if (gameVariantType == GameVariantType::Chapter1) type = DialogType::Level5_End;
    if (gameVariantType == GameVariantType::Chapter2) type = DialogType::C2_Level5_End;
    // Variants other than the two chapters have no end dialog. The flight is started only from the
    // dialog's callback, so for them the sequence stops here, with the human figure left standing.
    if (type == DialogType::None) return;
    DialogSystem* dialogs = DialogSystem::Instance();
    if (!dialogs) return;
    engine::Ref<InspectorController> self(this);
    dialogs->AddSequence(type, [self] { if (self) self->StartCoroutine(self->GetUpAndFlyCoroutine()); }, cam.get(), false);
}

// Swaps the two looks of the boss: the monster's head and attack radius are on exactly when the
// human body is off. Both directions leave a puff at the boss's position.
void InspectorController::Transform(bool toMonster) {
    if (attackRadius) attackRadius->SetActive(toMonster);
    if (toMonster) DestroyAllDogs();
    if (head) head->SetActive(toMonster);
    if (bodyFull) bodyFull->SetActive(!toMonster);
    if (transformEffect) {
        engine::GameObject* effect = Instantiate(transformEffect.get(), transform()->position(), engine::Quaternion::identity());
        if (effect) {
            // Switched on explicitly, so a template kept inactive in the scene still gives a
            // visible copy.
            effect->SetActive(true);
            // A puff, not a fixture.
            Destroy(effect, kEffectLife);
        }
    }
}

void InspectorController::DestroyAllDogs() {
    for (Dog* dog : FindObjectsOfType<Dog>()) Destroy(dog->gameObject());
}

void InspectorController::Dance(int danceNumber) {
    // Dances are numbered from 1, so 2 picks index 1, "Dance2". Numbers outside 1 to 3 are
    // ignored, which keeps the index within the table.
    if (!humanAnimator || danceNumber < 1 || danceNumber > 3) return;
    static const char* const kDances[] = {"Dance1", "Dance2", "Dance3"};
    humanAnimator->SetTrigger(kDances[danceNumber - 1]);
}

void InspectorController::ToIdle() {
    if (humanAnimator) humanAnimator->SetTrigger("Idle");
}

engine::Coroutine InspectorController::BattleLoop() {
    while (true) {
        co_await engine::WaitForSeconds(engine::Random::Range(minDelayBetweenAttacks, maxDelayBetweenAttacks));
        // A turn that falls into a lunge or a freeze is dropped, not postponed: the loop draws a
        // new random delay. Because attacks are awaited below, the delay normally counts from the
        // end of the last one.
        if (_isAttackingMove || isFreeze) continue;
        if (currentChapter == 1) {
            if (engine::Random::value() < 0.5f)
                co_await LaserAttack();
            else
                co_await FarMoveAttack();
        } else if (currentChapter == 0) {
            // dogChance is a share of 1: at 0.3, about three turns in ten send dogs and the others
            // slam the ground.
            if (engine::Random::value() < dogChance)
                co_await InitDogs();
            else
                co_await TopDownAttack();
        }
    }
}

engine::Coroutine InspectorController::InitDogs() {
    if (!dogPrefab) co_return;
    const int count = engine::Random::Range(minDogsCount, maxDogsCount);
    std::vector<engine::Ref<Dog>> dogs;
    const engine::Vector3 centre = transform()->position();
    for (int i = 0; i < count; ++i) {
        // The step divides by the smallest count: later dogs share the first dogs' places.
        const float angle = 360.0f / static_cast<float>(minDogsCount) * static_cast<float>(i) * engine::Mathf::Deg2Rad;
        // Dogs stand on a level circle round the boss. With a smallest count of 4 the steps are 90
        // degrees, so the second dog is placed dogSpawnRadius along z.
        engine::Vector3 at = centre + engine::Vector3(std::cos(angle) * dogSpawnRadius, 0.0f, std::sin(angle) * dogSpawnRadius);
        engine::GameObject* go = Instantiate(dogPrefab.get(), at, engine::Quaternion::identity());
        if (!go) continue;
        go->SetActive(true);
        if (Dog* dog = go->GetComponent<Dog>()) dogs.emplace_back(dog);
    }
    co_await engine::WaitForSeconds(dogStartRunDelay);
    for (auto& dog : dogs)
        if (dog) dog->StartRun();
    // A reference turns false once its dog is destroyed, so this holds up BattleLoop until the
    // whole pack is gone. Checking at intervals is enough, as only the start of the next delay
    // depends on it.
    while (true) {
        bool any = false;
        for (auto& dog : dogs) any = any || static_cast<bool>(dog);
        if (!any) break;
        co_await engine::WaitForSeconds(kDogCheckInterval);
    }
}

engine::Coroutine InspectorController::LaserAttack() {
    if (laserEffect) laserEffect->SetActive(true);
    const float direction = engine::Random::value() < 0.5f ? 1.0f : -1.0f;
    co_await engine::WaitForSeconds(0.5f);
    for (int step = 0; step < kLaserSteps; ++step) {
        // One turn per physics tick makes the sweep's length independent of the frame rate. The
        // direction is drawn once, so the beam makes a full circle one way and the boss ends
        // facing as he began.
        co_await engine::WaitForFixedUpdate();
        transform()->Rotate(engine::Vector3(0.0f, kLaserStepDegrees * direction, 0.0f), engine::Space::World);
    }
    if (laserEffect) laserEffect->SetActive(false);
}

engine::Coroutine InspectorController::TopDownAttack() {
    SetMonsterTrigger("AttackTopDown");
    // Read straight after the trigger, the length would still be that of the state being left; the
    // wait gives the animator time to change over.
    co_await engine::WaitForFixedUpdate();
    float length = monsterAnimator ? monsterAnimator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    // The blow lands 0.2 seconds before the clip ends: a 1.5 second clip waits 1.3. Clips shorter
    // than 0.2, or a missing animator, give no wait instead of a negative one.
    co_await engine::WaitForSeconds(std::max(0.0f, length - 0.2f));
    if (ground) engine::Tween::ShakePosition(ground.get(), 0.4f, 1.0f, 10, 90.0f, false, true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(groundAttackSound.get(), 1.0f, 1.0f, true);
    if (groundRenderer) {
        engine::Material* floor = groundRenderer->material();
        engine::Tween::Color(floor, kRed, kBaseColor, 0.2f).OnComplete([floorRef = engine::Ref<engine::Material>(floor)] {
            if (floorRef) engine::Tween::Color(floorRef.get(), kWhite, kBaseColor, 0.2f);
        });
    }
    // Checked at the moment of impact, so a player who is in the air just then takes no damage.
    if (_playerController && _playerController->IsOnGround()) {
        engine::Debug::Log("Player is on ground");
        DamagePlayer(kSlamDamage);
    }
}

engine::Coroutine InspectorController::NearMoveAttack() {
    // Raised before the first wait, so Update does not start a second lunge while the boss is
    // still changing colour. It falls again only when he is back at his start position, or through
    // a freeze or defeat.
    _isAttackingMove = true;
    TweenMonsterColor(angryColor, toAngrySpeed);
    co_await engine::WaitForSeconds(toAngrySpeed);
    SetMonsterTrigger("AttackMove");
    engine::Vector3 me = transform()->position();
    engine::Vector3 player = PlayerPosition();
    // The lunge stops midway on the ground plane but at the player's height: from (0, 0, 0)
    // towards a player at (4, 1, 2) it ends at (2, 1, 1).
    engine::Vector3 halfway((me.x + player.x) / 2.0f, player.y, (me.z + player.z) / 2.0f);
    engine::Ref<InspectorController> self(this);
    engine::Tween::Move(transform(), halfway, attackDuration).OnComplete([self] {
        if (!self) return;
        engine::Tween::Move(self->transform(), self->_startPosition, 0.5f).OnComplete([self] {
            if (!self) return;
            self->_isAttackingMove = false;
            self->TweenMonsterColor(kWhite, self->toAngrySpeed);
            self->SetMonsterTrigger("Idle");
        });
        self->DamagePlayer(static_cast<float>(self->damageToPlayer));
        engine::Vector3 from = self->transform()->position();
        // The position is read again on arrival, as the player may have moved during the lunge.
        // The push leads away from the boss and keeps the player's height: with the boss at x 2,
        // the player level with him at x 4 and a push of 3, the target is x 7.
        engine::Vector3 at = self->PlayerPosition();
        engine::Vector3 push = (at - from).normalized();
        engine::Vector3 target(at.x + push.x * self->playerPushDistance, at.y, at.z + push.z * self->playerPushDistance);
        self->StartCoroutine(self->MovePlayer(target, 0.2f));
    });
    co_await engine::WaitForSeconds(0.3f);
    // The loop may start while the boss is still on his way back, since it skips its turns as long
    // as _isAttackingMove is set.
    StartCoroutine(BattleLoop());
}

engine::Coroutine InspectorController::FarMoveAttack() {
    _isAttackingMove = true;
    TweenMonsterColor(angryColor, 0.5f);
    FacePlayer(0.5f);
    co_await engine::WaitForSeconds(0.5f);
    engine::Vector3 player = PlayerPosition();
    engine::Vector3 direction = (player - transform()->position()).normalized();
    SetMonsterTrigger("AttackMove");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(trainSound.get(), 1.0f, 1.0f, false);
    engine::Ref<InspectorController> self(this);
    // The charge runs 2 units past the player: from z 0 with the player at z 10 it ends at z 12.
    // This coroutine finishes as soon as the tween is started, so _isAttackingMove, not the await
    // in BattleLoop, holds back the next attack until the return is done.
    engine::Tween::Move(transform(), player + direction * 2.0f, 0.8f).OnComplete([self] {
        if (!self) return;
        engine::Tween::Move(self->transform(), self->_startPosition, 0.2f).OnComplete([self] {
            if (!self) return;
            self->_isAttackingMove = false;
            self->TweenMonsterColor(kWhite, self->toAngrySpeed);
            self->SetMonsterTrigger("Idle");
        });
    });
}

engine::Coroutine InspectorController::FreezeCoroutine() {
    isFreeze = true;
    if (freezeEffect) {
        freezeEffect->SetActive(true);
        engine::Tween::Scale(freezeEffect->transform(), 1.0f, 0.3f);
    }
    if (attackRadius) attackRadius->SetActive(false);
    _freezeTimer = 0.0f;
    _currentAttackCount = 0;
    // The freeze lasts until its time is up or the allowed hits are used, whichever comes first;
    // GetDamage raises the count between frames.
    while (_freezeTimer <= freezeTime && _currentAttackCount < maxFreezeAttackCount) {
        _freezeTimer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    TweenMonsterColor(kWhite, 0.3f);
    SetMonsterTrigger("Idle");
    if (freezeEffect) engine::Tween::Scale(freezeEffect->transform(), 0.0f, 0.5f);
    if (attackRadius) attackRadius->SetActive(true);
    // isFreeze stays set through this wait, so no lunge can start yet and hits still count if any
    // are left. The wait also outlasts the 0.5 second shrinking of the effect, which is switched
    // off only afterwards.
    co_await engine::WaitForSeconds(kThawWait);
    if (freezeEffect) freezeEffect->SetActive(false);
    isFreeze = false;
    _isAttackingMove = false;
    StartCoroutine(BattleLoop());
}

engine::Coroutine InspectorController::GetUpAndFlyCoroutine() {
    if (humanAnimator) humanAnimator->SetTrigger("Float");
    if (jetpackFire) jetpackFire->SetActive(true);
    if (jetPackSound) jetPackSound->Play();
    engine::Tween::MoveY(transform(), 3.0f, 1.0f);
    // Each wait lasts at least as long as the tween before it, so the rise, the turn and the
    // departure follow one another without overlapping.
    co_await engine::WaitForSeconds(1.5f);
    engine::Tween::Rotate(transform(), engine::Vector3(0.0f, 0.0f, 0.0f), 0.5f);
    co_await engine::WaitForSeconds(0.5f);
    engine::Ref<InspectorController> self(this);
    engine::Tween::Move(transform(), transform()->position() + engine::Vector3(0.0f, 30.0f, 40.0f), 2.0f).OnComplete([self] {
        if (!self) return;
        // The level is told first, because the next line destroys the object that holds the
        // reference to it.
        if (IBossLevel* level = self->BossLevel()) level->ShowEnd();
        Destroy(self->gameObject());
    });
}

engine::Coroutine InspectorController::MovePlayer(engine::Vector3 targetPosition, float duration) {
    if (!_playerController) co_return;
    engine::Ref<engine::Transform> body(_playerController->transform());
    const engine::Vector3 from = body->position();
    float elapsed = 0.0f;
    while (body) {
        elapsed += engine::Time::deltaTime();
        // The last step lands exactly on the target. With a duration of zero the first pass is
        // already done, so the division is not reached; with 0.2, an elapsed 0.05 gives a quarter
        // of the way. The push runs among the boss's coroutines, so a freeze or defeat cuts it
        // short.
        const bool done = elapsed >= duration;
        engine::Vector3 at = done ? targetPosition : engine::Vector3::Lerp(from, targetPosition, elapsed / duration);
        // The body moves through its capsule, which the physics world must follow.
        if (auto* controller = body->gameObject()->GetComponent<engine::CharacterController>())
            Vesk::Utils::CharacterControllerExtensions::Transfer(*controller, at);
        else
            body->SetPosition(at);
        if (done) break;
        co_await engine::NextFrame();
    }
}

void InspectorController::SetMonsterTrigger(const char* name) {
    if (monsterAnimator) monsterAnimator->SetTrigger(name);
}

void InspectorController::TweenMonsterColor(engine::Color to, float duration) {
    if (!monsterRenderer) return;
    engine::Material* skin = monsterRenderer->material();
    // A colour tween still running on the skin would compete with the new one, for instance when a
    // freeze interrupts the turn to angryColor.
    engine::Tween::Kill(skin);
    engine::Tween::Color(skin, to, kBaseColor, duration);
}

void InspectorController::DamagePlayer(float amount) {
    if (!_playerController) return;
    if (auto* health = _playerController->GetComponent<Vesk::PlayerStats::PlayerHealth>()) health->SetDamage(amount);
}

engine::Vector3 InspectorController::PlayerPosition() const {
    // Without a player the boss's own position stands in, so callers get a zero distance and no
    // direction instead of a null access.
    return _playerController ? _playerController->transform()->position() : transform()->position();
}

void InspectorController::FacePlayer(float duration) {
    if (!_playerController) return;
    engine::Vector3 at = PlayerPosition();
    // Levelling the target to the boss's height makes him turn without tilting. If the player is
    // then practically at the same point, there is no direction to look in and the turn is
    // skipped.
    at.y = transform()->position().y;
    if (engine::Vector3::Distance(at, transform()->position()) < 0.01f) return;
    engine::Tween::LookAt(transform(), at, duration);
}

IBossLevel* InspectorController::BossLevel() const { return _bossLevel.get(); }
