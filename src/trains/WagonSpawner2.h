#pragma once

#include <array>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

class WagonSliding;

// Lays out the sliding course when the level starts: a row of wagons, each on one side of the
// track at random, that slide across and back.
class WagonSpawner2 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> wagonPrefab;  // a wagon template carrying WagonSliding
    float distanceBetweenTrains = 8.0f;           // spacing along z, units
    float wagonsCount = 10.0f;                    // wagons in the row, a whole number
    std::array<float, 2> xPoses{-2.1f, 2.1f};     // the two sides of the track, world x

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("wagonPrefab", wagonPrefab)("distanceBetweenTrains", distanceBetweenTrains)("wagonsCount", wagonsCount)(
            "xPoses", xPoses);
    }
    static void Methods(engine::MethodTable<WagonSpawner2>& m) { m("SayAgain", &WagonSpawner2::SayAgain); }

    // Seconds between two wagons of the row.
    static constexpr float SpawnDelay = 0.2f;
    // Where the row starts from while it is empty.
    static constexpr engine::Vector3 EmptyRowPosition{0.0f, 0.0f, 15.0f};

    // A fresh course: the wagons may slide, and the row is laid out.
    void Start() override;

    // The reminder dialog, once per run of the game.
    void SayAgain();
    // The newest wagon of the row, else EmptyRowPosition.
    engine::Vector3 LastTrainPosition() const;

    const std::vector<engine::Ref<WagonSliding>>& wagons() const { return _wagons; }
    static bool againSaid() { return _againSaid.value; }

private:
    engine::Coroutine SpawnRow();

    std::vector<engine::Ref<WagonSliding>> _wagons;
    static engine::RunStatic<bool> _againSaid;
};
