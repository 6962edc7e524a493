/*
 * Keeps the list of train pairs and extends it on request: StartSpawn places up to three, and each
 * further SpawnNewTrains call one more while spawning is on. A new pair is measured from the
 * newest pair that still has a train, so the row grows toward higher z until lastTrainPos. Number
 * triggers only raise a counter; later spawns pay it off with digits from the front of the code,
 * so SetCode has to come before those spawns.
 */
#include "trains/TrainsController.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/tween/Tween.h"
#include "trains/ThomasController.h"

using namespace engine;

ENGINE_REGISTER(TrainsController);

void TrainsController::Start() {
    if (!_player) _player = GameObject::FindWithTag("Player");
}

void TrainsController::StartSpawn() {
    _isSpawning = true;
    if (trainSound) {
        if (!trainSound->isPlaying()) trainSound->Play();
        FadeSound(1.0f);
    }
    // With the default distances, no pairs listed and the player at z 0, these land at z 50, 70
    // and 90: the first is also spaced from the point 30 ahead.
    for (int i = 0; i < 3; ++i) SpawnNewTrains();
}

void TrainsController::StopSpawn() {
    FadeSound(0.0f);
    _isSpawning = false;
}

void TrainsController::SetCode(std::string codeString) { _codeString = std::move(codeString); }

// Requests add up, and each spawn serves one of them.
void TrainsController::OnNumberTrigger() { ++_trainsWithNumbersNeeded; }

void TrainsController::SpawnNewTrains() {
    if (!_isSpawning) return;
    // The digit is taken before the limit test: a pair that is not placed loses it.
    std::string number;
    if (_trainsWithNumbersNeeded > 0) {
        if (!_codeString.empty()) {
            // The code is used up from the front: "472" gives this pair "4" and leaves "72".
            number = _codeString.substr(0, 1);
            _codeString.erase(0, 1);
        } else {
            Debug::LogWarning("TrainsController: a numbered pair was asked for, but no digit is left");
        }
        // The request is spent even when no digit was left, so the warning comes once per request
        // and not on each later spawn.
        --_trainsWithNumbersNeeded;
    }
    const std::array<float, 3>& pack = _xPosPack[static_cast<size_t>(Random::Range(0, 3))];
    float z = LastTrainPosition().z + distanceBetweenTrains;
    // A pair exactly at the limit is still placed; without lastTrainPos there is no limit.
    if (lastTrainPos && z > lastTrainPos->position().z) return;

    ThomasController* first = InstantiateTrain({pack[0], 0.0f, z}, number);
    ThomasController* second = InstantiateTrain({pack[1], 0.0f, z}, number);
    // Only the first train of a pair reports what it runs into; both still hit the player.
    if (second && second->transform()->childCount() > 0)
        if (auto* box = second->transform()->GetChild(0)->GetComponent<BoxCollider>()) box->SetEnabled(false);
    if (ghostPrefab && Random::value() < ghostChance) {
        Transform* ghost = ghostPrefab->transform();
        Instantiate(ghostPrefab.get(), Vector3(pack[2], ghost->position().y, z), ghost->rotation());
    }
    _trains.emplace_back(first, second);
}

void TrainsController::DestroyTupleWithTrain(ThomasController* train) {
    // A null train would otherwise match a pair that has already lost one of its trains.
    if (!train) return;
    auto it = std::find_if(_trains.begin(), _trains.end(),
                           [train](const auto& pair) { return pair.first.get() == train || pair.second.get() == train; });
    if (it == _trains.end()) return;
    // Copied first, because erasing the entry invalidates the iterator.
    auto pair = *it;
    _trains.erase(it);
    if (pair.first) Destroy(pair.first->gameObject());
    if (pair.second) Destroy(pair.second->gameObject());
}

Vector3 TrainsController::LastTrainPosition() const {
    // The newest pair that still has a train (one that blew up leaves its partner running).
    for (auto it = _trains.rbegin(); it != _trains.rend(); ++it) {
        if (it->first) return it->first->transform()->position();
        if (it->second) return it->second->transform()->position();
    }
    float playerZ = _player ? _player->transform()->position().z : 0.0f;
    return {0.0f, 1.0f, playerZ + distanceFromPlayer};
}

ThomasController* TrainsController::InstantiateTrain(Vector3 pos, const std::string& number) {
    if (!trainPrefab) return nullptr;
    GameObject* copy = Instantiate(trainPrefab.get(), pos, trainPrefab->transform()->rotation());
    auto* train = copy->GetComponent<ThomasController>();
    if (train && !number.empty()) train->SetNumber(number);
    return train;
}

void TrainsController::FadeSound(float volume) {
    if (!trainSound) return;
    // A fade still running on this source would pull the volume against the new one.
    Tween::Kill(trainSound.get());
    Tween::Volume(trainSound.get(), volume, soundFadeDuration);
}
