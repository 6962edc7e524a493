#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

class WagonFlying;

// Lays out the rising course when the level starts: a row of flying wagons, the first ones
// showing the digits of the keypad's code in row order.
class WagonSpawner : public engine::Behaviour {
public:
    std::string codeString;                       // the digits the wagons show, in row order
    engine::Ref<engine::GameObject> wagonPrefab;  // a wagon template carrying WagonFlying
    float distanceBetweenTrains = 8.0f;           // spacing along z, units
    float spawnDelay = 0.2f;                      // seconds between two wagons

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("codeString", codeString)("wagonPrefab", wagonPrefab)("distanceBetweenTrains", distanceBetweenTrains)(
            "spawnDelay", spawnDelay);
    }
    static void Methods(engine::MethodTable<WagonSpawner>& m) {
        m("SetCode", &WagonSpawner::SetCode)("SayAgain", &WagonSpawner::SayAgain);
    }

    static constexpr int WAGON_COUNT = 10;
    static constexpr int wagonCount = WAGON_COUNT;
    // Where the row starts from while it is empty.
    static constexpr engine::Vector3 EmptyRowPosition{0.0f, 1.0f, 10.0f};

    // The flying wagons keep moving while this holds; the wagon that kills the player clears it.
    static engine::RunStatic<bool> isFlying;

    // Reads the code into the wagons' numbers and lays out the row.
    void Start() override;

    // Replaces the code; only before the first frame.
    void SetCode(std::string code);
    // The reminder dialog, once per run of the game.
    void SayAgain();
    // The newest wagon of the row still standing, else EmptyRowPosition.
    engine::Vector3 LastTrainPosition() const;

    const std::vector<engine::Ref<WagonFlying>>& wagons() const { return _wagons; }
    const std::array<int, WAGON_COUNT>& numbers() const { return _numbers; }
    static bool againSaid() { return _againSaid.value; }

private:
    engine::Coroutine SpawnRow();

    std::vector<engine::Ref<WagonFlying>> _wagons;
    std::array<int, WAGON_COUNT> _numbers{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    static engine::RunStatic<bool> _againSaid;
};
