#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

// A death view that drops toward the floor while turning to look straight down, for at most
// one second of falling.
class CameraFallOnGameOver : public engine::Behaviour {
public:
    float fallSpeed = 5.0f;                 // share of the remaining drop covered per second
    float rotationSpeed = 2.0f;             // share of the remaining turn covered per second
    float fallHeight = 1.5f;                // how far below its start the view comes to rest, units
    bool isGameOver = false;                // falling now
    engine::Vector3 initialPosition;        // where it started (world)
    engine::Quaternion initialRotation;     // how it started (world)
    engine::Vector3 targetPosition;         // where it falls to (world)
    float timer = 0.0f;                     // seconds fallen so far; never reset

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        v("fallSpeed", fallSpeed)("rotationSpeed", rotationSpeed)("fallHeight", fallHeight)("isGameOver", isGameOver)(
            "initialPosition", initialPosition)("initialRotation", initialRotation)("targetPosition", targetPosition)(
            "timer", timer);
    }
    static void Methods(engine::MethodTable<CameraFallOnGameOver>& m) {
        m("TriggerGameOver", &CameraFallOnGameOver::TriggerGameOver)("ResetCamera", &CameraFallOnGameOver::ResetCamera);
    }

    // Seconds of falling in all.
    static constexpr float FallTime = 1.0f;

    // Remembers its pose, aims fallHeight below it and starts falling.
    void Start() override;
    void Update() override;

    void TriggerGameOver() { isGameOver = true; }
    // Back to the first pose, not falling.
    void ResetCamera();
};
