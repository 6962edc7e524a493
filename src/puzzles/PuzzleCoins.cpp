/*
 * Awake draws the wagon kinds, resets the player's items, builds the line and hangs the ladders
 * and the laptop on it; Start only counts scene starts for the hint. From then on the class reacts
 * to calls: CheckCoins looks at isAdded on the mouths and schedules OpenDoor, while ShowMarks and
 * SettingWagons work on the shared _wagons list. That list holds the wagons placed in the scene as
 * well as the copies made by LayOut.
 */
#include "puzzles/PuzzleCoins.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/ListExtensions.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/core/Debug.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "player/LadderArea.h"

ENGINE_REGISTER(PuzzleCoins);

using engine::Vector3;

engine::RunStatic<int> PuzzleCoins::_gameOverCount{0};

namespace {

void Play(engine::AudioClip* clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClip(clip, 1.0f, 1.0f, false);
}

// The list in the order of a fresh random key per element.
template <class T>
std::vector<T> OrderByRandomKey(const std::vector<T>& list) {
    // The keys are drawn before the sort, one per element, so every comparison of the same pair
    // gives the same answer. Equal keys keep their list order.
    std::vector<std::pair<float, T>> keyed;
    keyed.reserve(list.size());
    for (const T& item : list) keyed.emplace_back(engine::Random::value(), item);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> out;
    out.reserve(list.size());
    for (auto& [key, item] : keyed) out.push_back(std::move(item));
    return out;
}

}  // namespace

void PuzzleCoins::Awake() {
    // 1. Four coins, six monsters of random kinds, in random order.
    _wagonTypes.assign(WagonsCount, WagonType::Coin);
    // All ten entries start as Coin and indexes 4 to 9 are overwritten. Each monster is drawn on
    // its own, so all six may be of one kind.
    for (int i = CoinsWagonCount; i < WagonsCount; ++i)
        _wagonTypes[static_cast<size_t>(i)] =
            _monsters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_monsters.size())))];
    _wagonTypes = ListExtensions::Shuffle(_wagonTypes);

    // 2. The player starts with the spray alone.
    if (PlayerController* player = FindObjectOfType<PlayerController>()) {
        // Clearing comes before the pickup, or the spray would be wiped as well.
        if (player->inventory) player->inventory->Clear();
        if (sprayItem) player->PickupItem(sprayItem.get());
    }

    // 3.-6. The wagons already standing, then the line.
    _wagons.clear();
    // Collected before LayOut, which appends its own copies; a search afterwards would list those
    // twice.
    for (Wagon* wagon : FindObjectsOfType<Wagon>()) _wagons.emplace_back(wagon);
    LayOut();
    // Runs after LayOut so that the new wagons can be chosen as nearest too.
    for (Vesk::LadderArea* ladder : FindObjectsOfType<Vesk::LadderArea>()) AttachToNearestWagon(ladder->transform());
    if (laptop) AttachToNearestWagon(laptop->transform());
    _wagons = ListExtensions::Shuffle(_wagons);
}

void PuzzleCoins::Start() {
    _gameOverCount.value += 1;
    // The first restart of the level in a run: a hint on how to tell the wagons apart.
    if (_gameOverCount.value == 2)
        if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::Level3_WagonCheck);
}

void PuzzleCoins::LayOut() {
    if (!roadParent) return;
    const float x0 = firstWagonPlace ? firstWagonPlace->position().x : 0.0f;
    for (int i = 0; i < WagonsCount; ++i) {
        // The kind's enum value is the index into wagonsPrefab, so the templates must stand in
        // WagonType order.
        const auto kind = static_cast<size_t>(_wagonTypes[static_cast<size_t>(i)]);
        if (kind >= wagonsPrefab.size() || !wagonsPrefab[kind]) {
            engine::Debug::LogError("PuzzleCoins: no wagon template for kind " + std::to_string(kind));
            // A skipped wagon leaves a gap: places come from i, so the others do not move up.
            continue;
        }
        engine::GameObject* copy = Instantiate(wagonsPrefab[kind].get(), roadParent.get());
        if (!copy) continue;
        engine::Transform* t = copy->transform();
        const bool odd = i % 2 == 1;
        // Facing pairs on both sides of the track, a pair every distanceBetweenWagons.
        t->SetLocalPosition({x0 - distanceBetweenWagons * static_cast<float>(i / 2), 2.5f, odd ? 5.0f : -5.0f});
        t->SetLocalRotation(odd ? engine::Quaternion::Euler(0, 180, 0) : engine::Quaternion::identity());
        t->SetLocalScale(Vector3::one());
        if (Wagon* wagon = copy->GetComponent<Wagon>()) _wagons.emplace_back(wagon);
    }
}

void PuzzleCoins::AttachToNearestWagon(engine::Transform* child) {
    Wagon* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Wagon* wagon : FindObjectsOfType<Wagon>()) {
        const float d = Vector3::Distance(wagon->transform()->position(), child->position());
        // The strict comparison keeps the first wagon found when two are equally far.
        if (d < best) {
            best = d;
            nearest = wagon;
        }
    }
    if (!nearest) return;
    engine::Transform* body = nearest->transform()->Find("wagon");
    // A wagon without a "wagon" part takes the child on its root. The true keeps the child's world
    // pose under the new parent.
    child->SetParent(body ? body : nearest->transform(), true);
}

void PuzzleCoins::CheckCoins() {
    // One mouth without a coin ends the check. Empty slots in the list are passed over and do not
    // hold the door shut.
    for (const engine::Ref<MouthCoinKeeper>& keeper : coinKeepers)
        if (keeper && !keeper->isAdded) return;
    Play(successSound.get());
    if (DialogSystem* dialogs = DialogSystem::Instance()) dialogs->AddSequence(DialogType::Level3_Solved);
    Invoke("OpenDoor", 1.0f);
}

void PuzzleCoins::ShowMarks() {
    for (const engine::Ref<Wagon>& wagon : _wagons)
        if (wagon) wagon->ShowMark();
}

void PuzzleCoins::PlayScarySound() {
    // The flag belongs to this object, so a reloaded scene can play the scare again.
    if (_scarySoundPlayed) return;
    _scarySoundPlayed = true;
    Play(scarySound.get());
}

void PuzzleCoins::OpenDoor() {
    // Without a sound the swing takes 1 second.
    const float duration = doorOpenSound ? doorOpenSound->length() : 1.0f;
    if (doorLeft) engine::Tween::LocalRotate(doorLeft.get(), Vector3(0, -90, 0), duration);
    if (doorRight) engine::Tween::LocalRotate(doorRight.get(), Vector3(0, 90, 0), duration);
    Play(doorOpenSound.get());
}

void PuzzleCoins::SettingWagons() {
    // Shuffled before dealing, so that the first four places, which become coins, fall to random
    // wagons.
    _wagons = OrderByRandomKey(_wagons);
    // With fewer than four wagons the kinds stay as they were; only the list order has changed.
    if (_wagons.size() < static_cast<size_t>(CoinsWagonCount)) {
        engine::Debug::LogError("Not enough wagons");
        return;
    }
    for (size_t i = 0; i < _wagons.size(); ++i) {
        Wagon* wagon = _wagons[i].get();
        if (!wagon) continue;
        if (i < static_cast<size_t>(CoinsWagonCount)) {
            wagon->wagonType = WagonType::Coin;
            continue;
        }
        wagon->wagonType =
            _monsters[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_monsters.size())))];
        // A body that is not kinematic is moved by physics, which lets the monster wagons fall.
        // Coin wagons keep their setting.
        if (auto* body = wagon->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
    }
    // Shuffled again, so the coins no longer stand first in the list.
    _wagons = OrderByRandomKey(_wagons);
}
