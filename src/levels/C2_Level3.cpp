/*
 * Runs a memory game over _wagons, the list that LayWagons fills, DealCharacters shuffles and
 * Remove shrinks. Update and OnOpen both lead to JudgeOpenWagons, which sends a pair to Match or
 * Mismatch. These work through tweens and delayed calls, and _pairsPending holds off further
 * judging until their last callback lowers it and judges again. Callbacks hold Refs and test them,
 * since the level or a wagon may be gone when they fire. The exit is separate: CheckLocks depends
 * only on the locks and schedules OpenDoor by name.
 */
#include "levels/C2_Level3.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/ListExtensions.h"
#include "core/SoundManager.h"
#include "interaction/PlayerController.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/tween/Tween.h"
#include "trains/WagonEnemy.h"

ENGINE_REGISTER(C2_Level3);

using engine::Vector3;

namespace {

constexpr float kWagonY = 1.0f;
constexpr float kCloseDelay = 0.5f;
constexpr float kVanishSeconds = 0.5f;
constexpr float kKeyDelay = 0.4f;
constexpr float kKeyHeight = 1.0f;
constexpr float kMonsterScale = 0.2f;
constexpr float kMonsterDistanceToWalk = 100.0f;
constexpr float kDoorDelay = 1.0f;

void Play(engine::AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

}  // namespace

void C2_Level3::Start() {
    _wagons.clear();
    // Laying comes first, as dealing needs the final wagon count to work out how many pairs fit.
    LayWagons();
    DealCharacters();
}

void C2_Level3::Update() { JudgeOpenWagons(); }

void C2_Level3::LayWagons() {
    if (wagonsPrefab.empty()) {
        engine::Debug::LogError("C2_Level3: no wagon templates to lay");
        return;
    }
    // Even rows stop below rowsCount / 2, odd rows below rowsCount / 2 + 1.
    for (int parity = 0; parity < 2; ++parity) {
        // With rowsCount 8, parity 0 gives rows 0 and 2 (row < 4) and parity 1 gives rows 1 and 3
        // (row < 5): two wagons in an even row, three in an odd one, ten in all if every pick is
        // usable.
        for (int row = parity; row < rowsCount / 2 + parity; row += 2) {
            for (float x : _posesX[static_cast<size_t>(parity)]) {
                const int pick = engine::Random::Range(0, static_cast<int>(wagonsPrefab.size()));
                engine::GameObject* look = wagonsPrefab[static_cast<size_t>(pick)].get();
                if (!look) continue;
                // With the defaults, row 3 lies at z = 15 + 3 * 8 = 39.
                const Vector3 at(x, kWagonY, startPosZ + static_cast<float>(row * distanceBetweenWagons));
                engine::GameObject* copy = Instantiate(look, at, look->transform()->localRotation());
                copy->transform()->SetLocalScale(look->transform()->localScale());
                if (auto* wagon = copy->GetComponent<WagonOpenable>())
                    _wagons.emplace_back(wagon);
                else
                    engine::Debug::LogError("C2_Level3: wagon template '" + look->name() + "' has no WagonOpenable");
            }
        }
    }
}

void C2_Level3::DealCharacters() {
    // The shuffle is what randomises the layout, since the deal below follows list order. The same
    // order later decides which wagon of an open pair is a and which is b.
    _wagons = ListExtensions::Shuffle(_wagons);
    size_t pairs = gameCharacters.size();
    // Never half a pair: a character without its twin could never be matched.
    if (_wagons.size() < 2 * pairs) {
        engine::Debug::LogError("C2_Level3: " + std::to_string(_wagons.size()) + " wagons cannot hold " +
                                std::to_string(pairs) + " pairs");
        // With 7 wagons and 4 pairs, 7 / 2 leaves 3 pairs in six wagons, and the seventh gets a
        // chicken.
        pairs = _wagons.size() / 2;
    }
    for (size_t i = 0; i < _wagons.size(); ++i) {
        // Integer halving gives neighbours the same template: wagons 0 and 1 take entry 0, wagons
        // 2 and 3 take entry 1.
        engine::GameObject* character = i < 2 * pairs ? gameCharacters[i / 2].get() : chickenCharacter.get();
        _wagons[i]->InitCharacter(character);
    }
}

void C2_Level3::OnOpen() { JudgeOpenWagons(); }

void C2_Level3::JudgeOpenWagons() {
    // A pair on its way out still stands open; the rest wait until it is gone.
    if (_pairsPending > 0) return;
    std::vector<WagonOpenable*> open;
    for (const engine::Ref<WagonOpenable>& wagon : _wagons)
        if (wagon && wagon->isOpen) open.push_back(wagon.get());
    if (open.size() != 2) return;
    WagonOpenable* a = open[0];
    WagonOpenable* b = open[1];
    // Compares types, not templates, so any two chickens match; a wagon without a character
    // matches nothing.
    const bool same = a->myCharacter && b->myCharacter && a->myCharacter->type == b->myCharacter->type;
    if (same)
        Match(a, b);
    else
        Mismatch(a, b);
}

void C2_Level3::Mismatch(WagonOpenable* a, WagonOpenable* b) {
    // Both wagons stay open for another 0.5 s, and this count keeps Update from judging the same
    // two again on each frame.
    ++_pairsPending;
    engine::Ref<WagonOpenable> first(a), second(b);
    engine::Ref<C2_Level3> self(this);
    engine::Tween::DelayedCall(kCloseDelay, [self, first, second] {
        if (first) first->Close();
        if (second) second->Close();
        if (!self) return;
        // The count must drop before the call below, as JudgeOpenWagons returns at once while it
        // is above zero.
        --self->_pairsPending;
        self->JudgeOpenWagons();
    }).SetTarget(this);
}

void C2_Level3::Match(WagonOpenable* a, WagonOpenable* b) {
    // The nearer of the two (the second on a tie) is where the key appears.
    Vector3 player = b->transform()->position();
    // Without a controller b's own position stands in; its distance is then 0, so b counts as the
    // nearer.
    if (PlayerController* controller = FindObjectOfType<PlayerController>()) player = controller->transform()->position();
    const bool firstNearer = Vector3::Distance(a->transform()->position(), player) <
                             Vector3::Distance(b->transform()->position(), player);
    WagonOpenable* nearer = firstNearer ? a : b;
    WagonOpenable* farther = firstNearer ? b : a;
    // Copied by value so that the key, due after 0.4 s, does not depend on the wagon still
    // existing.
    const Vector3 remembered = nearer->transform()->position();
    engine::Ref<C2_Level3> self(this);
    _pairsPending += 1;
    // Shared by both Vanish callbacks: each adds one, and the one that reaches 2 ends the pending
    // state, whichever shrink finishes last.
    auto oneGone = std::make_shared<int>(0);
    if (a->myCharacter->type == OpenableWagonType::Chicken) {
        // Must come before the wagons vanish: it detaches the character, which would otherwise
        // shrink and be destroyed with its wagon.
        ReleaseMonster(farther);
        auto done = [self, oneGone] {
            if (!self || ++*oneGone < 2) return;
            --self->_pairsPending;
            self->JudgeOpenWagons();
        };
        Vanish(a, done);
        Vanish(b, done);
        return;
    }
    // The first in list order chimes as it goes; the second goes quietly.
    Vanish(a, [self, oneGone] {
        if (!self) return;
        Play(self->wagonDisappearSound.get());
        if (++*oneGone < 2) return;
        --self->_pairsPending;
        self->JudgeOpenWagons();
    });
    Vanish(b, [self, oneGone] {
        if (!self || ++*oneGone < 2) return;
        --self->_pairsPending;
        self->JudgeOpenWagons();
    });
    engine::Tween::DelayedCall(kKeyDelay, [self, remembered] {
        if (self) self->DropKey(remembered + Vector3(0, kKeyHeight, 0));
    }).SetTarget(this);
}

void C2_Level3::Vanish(WagonOpenable* wagon, std::function<void()> done) {
    engine::Ref<WagonOpenable> alive(wagon);
    engine::Ref<C2_Level3> self(this);
    engine::Tween::Scale(wagon->transform(), 0.0f, kVanishSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self, alive, done = std::move(done)] {
            // Removal comes before done, so the judging that done may start no longer finds this
            // wagon in the list.
            if (self && alive) self->Remove(alive.get());
            done();
        });
}

void C2_Level3::ReleaseMonster(WagonOpenable* wagon) {
    engine::GameObject* character = wagon->character();
    if (!character) return;
    engine::Transform* t = character->transform();
    // The wagon's own tween would keep growing it toward its seat's scale.
    engine::Tween::Kill(t);
    t->SetParent(nullptr, true);
    t->SetLocalScale(Vector3::one() * kMonsterScale);
    WagonEnemy* monster = character->GetComponentInChildren<WagonEnemy>();
    if (!monster) {
        engine::Debug::LogWarning("C2_Level3: the chicken '" + character->name() + "' has no WagonEnemy");
        return;
    }
    monster->distanceToWalk = kMonsterDistanceToWalk;
    monster->Interact();
}

void C2_Level3::DropKey(Vector3 at) {
    if (!keyItemPrefab) return;
    engine::GameObject* look = keyItemPrefab->gameObject();
    Instantiate(look, at, look->transform()->localRotation());
}

void C2_Level3::Remove(WagonOpenable* wagon) {
    auto found = std::find(_wagons.begin(), _wagons.end(), engine::Ref<WagonOpenable>(wagon));
    if (found != _wagons.end()) _wagons.erase(found);
    Destroy(wagon->gameObject());
}

void C2_Level3::CheckLocks() {
    // One shut lock ends the check; empty entries are skipped.
    for (const engine::Ref<Lock>& lock : locks)
        if (lock && !lock->isOpened) return;
    Play(correctSound.get());
    Invoke("OpenDoor", kDoorDelay);
}

void C2_Level3::PlayScarySound() {
    if (_scarySoundPlayed) return;
    _scarySoundPlayed = true;
    Play(scarySound.get());
}

void C2_Level3::OpenDoor() {
    // The leaves turn in opposite directions for the length of the clip, or for 1 s without one.
    const float duration = openDoorSound ? openDoorSound->length() : 1.0f;
    if (doorLeft) engine::Tween::LocalRotate(doorLeft->transform(), Vector3(0, -90, 0), duration);
    if (doorRight) engine::Tween::LocalRotate(doorRight->transform(), Vector3(0, 90, 0), duration);
    Play(openDoorSound.get());
}
