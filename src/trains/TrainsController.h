#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class ThomasController;

// Sends pairs of trains down a three-lane tunnel toward the player, one lane always free,
// sometimes with a ghost in it; the pairs asked for by number triggers carry the next digit
// of the code the level's keypad expects.
class TrainsController : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> trainPrefab;   // a train template (carries a ThomasController)
    engine::Ref<engine::GameObject> ghostPrefab;   // stands in the free lane; its own height and rotation are kept
    float distanceFromPlayer = 30.0f;              // how far ahead of the player (along z) the first pair comes, units
    float distanceBetweenTrains = 20.0f;           // spacing of consecutive pairs along z, units
    float ghostChance = 0.2f;                      // chance of a ghost per pair, 0..1
    engine::Ref<engine::Transform> lastTrainPos;   // no pair is placed beyond its z
    engine::Ref<engine::AudioSource> trainSound;   // the trains' rumble
    float soundFadeDuration = 1.0f;                // seconds the rumble takes to fade in or out

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("trainPrefab", trainPrefab)("ghostPrefab", ghostPrefab)("distanceFromPlayer", distanceFromPlayer)(
            "distanceBetweenTrains", distanceBetweenTrains)("ghostChance", ghostChance)("lastTrainPos", lastTrainPos)(
            "trainSound", trainSound)("soundFadeDuration", soundFadeDuration);
    }
    static void Methods(engine::MethodTable<TrainsController>& m) {
        m("StartSpawn", &TrainsController::StartSpawn)("StopSpawn", &TrainsController::StopSpawn)(
            "SetCode", &TrainsController::SetCode)("OnNumberTrigger", &TrainsController::OnNumberTrigger)(
            "SpawnNewTrains", &TrainsController::SpawnNewTrains);
    }

    // Lanes of a pair: x of train 1, x of train 2, x of the free lane.
    static constexpr std::array<std::array<float, 3>, 3> _xPosPack{{{-1.9f, 1.9f, 0.0f}, {-1.9f, 0.0f, 1.9f}, {0.0f, 1.9f, -1.9f}}};

    // Finds the player.
    void Start() override;

    // Spawning on, the rumble fades in, and the first three pairs come.
    void StartSpawn();
    // The rumble fades out and spawning stops.
    void StopSpawn();
    // The digits still to show, in order.
    void SetCode(std::string codeString);
    // The next pair carries a digit.
    void OnNumberTrigger();
    // Places the next pair behind the last one, unless spawning is off or it would pass the limit.
    void SpawnNewTrains();
    // Removes and destroys the pair that holds `train`; nothing for a train of no pair.
    void DestroyTupleWithTrain(ThomasController* train);
    // Where the next pair is measured from: the first train of the last pair, else ahead of the player.
    engine::Vector3 LastTrainPosition() const;
    // Makes one train at `pos` (the template's rotation) showing `number` when it is not empty.
    ThomasController* InstantiateTrain(engine::Vector3 pos, const std::string& number);
    // Fades the rumble to `volume` over soundFadeDuration.
    void FadeSound(float volume);
    // Spawning off, without touching the rumble.
    void SetSpawning(bool value) { _isSpawning = value; }

    bool isSpawning() const { return _isSpawning; }
    const std::string& codeString() const { return _codeString; }
    int trainsWithNumbersNeeded() const { return _trainsWithNumbersNeeded; }
    // Live pairs, oldest first.
    const std::vector<std::pair<engine::Ref<ThomasController>, engine::Ref<ThomasController>>>& trains() const {
        return _trains;
    }

private:
    engine::Ref<engine::GameObject> _player;
    std::vector<std::pair<engine::Ref<ThomasController>, engine::Ref<ThomasController>>> _trains;
    int _trainsWithNumbersNeeded = 0;
    bool _isSpawning = false;
    std::string _codeString;
};
