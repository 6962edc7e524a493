/*
 * Builds the row of sliding wagons one at a time, each on a randomly chosen side. Start clears the
 * shared WagonSliding::isGameOver before SpawnRow creates wagons, since a wagon that finds it set
 * never begins to slide. SayAgain is independent of the row and guarded by its own run-wide flag.
 */
#include "trains/WagonSpawner2.h"

#include <cmath>

#include "dialog/DialogSystem.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/math/Random.h"
#include "trains/WagonSliding.h"

using namespace engine;

ENGINE_REGISTER(WagonSpawner2);

RunStatic<bool> WagonSpawner2::_againSaid{false};

void WagonSpawner2::Start() {
    // The knock of an earlier attempt must not hold this course still; the level script clears
    // the flag on its first frame too, but the course should not depend on it.
    WagonSliding::isGameOver.value = false;
    _wagons.clear();
    if (wagonsCount != std::floor(wagonsCount))
        Debug::LogWarning("WagonSpawner2: wagonsCount " + std::to_string(wagonsCount) +
                          " is not a whole number; the row rounds it up");
    StartCoroutine(SpawnRow());
}

Coroutine WagonSpawner2::SpawnRow() {
    if (!wagonPrefab) {
        Debug::LogWarning("WagonSpawner2: no wagon template; the course stays empty");
        co_return;
    }
    // Comparing as floats is what rounds up: with 2.5 the loop still runs at size 2 and stops at 3
    // wagons. Zero or less gives an empty row.
    while (static_cast<float>(_wagons.size()) < wagonsCount) {
        if (!wagonPrefab) co_return;
        // The index has to be 0 or 1, as the array holds two sides. WagonSliding keeps its own
        // pair of positions, so a wagon placed elsewhere than its left one slides left first.
        const float x = xPoses[static_cast<size_t>(Random::Range(0, 2))];
        // The side is rolled anew for each wagon and only z carries on: 15 + 8 = 23 for the first,
        // then 31.
        const Vector3 pos(x, 0.0f, LastTrainPosition().z + distanceBetweenTrains);
        GameObject* copy = Instantiate(wagonPrefab.get(), pos, wagonPrefab->transform()->rotation());
        auto* wagon = copy->GetComponent<WagonSliding>();
        if (!wagon) {
            Debug::LogWarning("WagonSpawner2: the wagon template carries no WagonSliding; the course stays short");
            Destroy(copy);
            co_return;
        }
        _wagons.emplace_back(wagon);
        co_await WaitForSeconds(SpawnDelay);
    }
}

void WagonSpawner2::SayAgain() {
    if (_againSaid.value) return;
    DialogSystem* dialogs = DialogSystem::Instance();
    if (!dialogs) dialogs = FindObjectOfType<DialogSystem>();
    if (!dialogs) {
        Debug::LogWarning("WagonSpawner2: no dialog system to say it again");
        return;
    }
    // Left unset when no dialog system is found, so a later call may still speak.
    _againSaid.value = true;
    dialogs->AddSequence(DialogType::C2_Level2_Start, {}, nullptr, false);
}

Vector3 WagonSpawner2::LastTrainPosition() const {
    // Walks from the newest wagon back and skips references to destroyed ones.
    for (auto it = _wagons.rbegin(); it != _wagons.rend(); ++it)
        if (*it) return (*it)->transform()->position();
    return EmptyRowPosition;
}
