#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Transform.h"

// Walks a chicken round a loop of points for the life of the scene (the star level), and
// brings the player's remark on it shortly after the level starts.
class ChickenController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> points;  // the loop, walked in order
    float speed = 1.0f;                                  // walking speed, units per second
    engine::Ref<engine::Transform> chicken;              // the walking chicken

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("points", points)("speed", speed)("chicken", chicken);
    }
    static void Methods(engine::MethodTable<ChickenController>& m) { m("PlayDialog", &ChickenController::PlayDialog); }

    static constexpr float DialogDelay = 2.0f;  // seconds from the start to the remark
    static constexpr float WalkDelay = 1.5f;    // seconds from the start to the first step
    static constexpr float TurnDuration = 0.3f; // seconds the chicken takes to face its next point

    // Queues the remark and starts the walk.
    void Start() override;
    void OnDestroy() override;

    // The remark on the chicken (C3_Level3_Chicken).
    void PlayDialog();

    // Index of the point the chicken walks to now; -1 before the walk.
    int target() const { return _target; }

private:
    engine::Coroutine Walk();

    int _target = -1;
};
