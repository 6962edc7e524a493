#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"

// The falling death camera: from where it starts it drops toward the floor below it while
// turning to look straight down, for one second.
class CameraFallOnGameOver : public engine::Behaviour {
public:
    float fallSpeed = 5.0f;                      // share of the remaining drop covered per second
    float rotationSpeed = 2.0f;                  // share of the remaining turn per second
    bool isGameOver = false;                     // falling now
    engine::Vector3 initialPosition;             // world pose on its first frame
    engine::Quaternion initialRotation;
    engine::Vector3 targetPosition;              // where the fall ends
    float timer = 0.0f;                          // seconds fallen in all
    engine::Ref<engine::Camera> playerCamera;    // the view it takes over (its pose, then it is switched off); none: its own
    float floorClearance = 0.25f;                // how far above the floor below the fall stops
    float fallWithoutFloor = 3.0f;               // drop when nothing lies below
    float fallHeight = 0.0f;                     // > 0: drop this far below the start instead, units

    void Fields(engine::FieldVisitor& v) override {
        engine::Behaviour::Fields(v);
        // The poses are taken on the first frame, not set in the scene.
        v("fallSpeed", fallSpeed)("rotationSpeed", rotationSpeed)("isGameOver", isGameOver);
        v("timer", timer)("playerCamera", playerCamera)("floorClearance", floorClearance);
        v("fallWithoutFloor", fallWithoutFloor)("fallHeight", fallHeight);
    }
    static void Methods(engine::MethodTable<CameraFallOnGameOver>& m) {
        m("TriggerGameOver", &CameraFallOnGameOver::TriggerGameOver)("ResetCamera", &CameraFallOnGameOver::ResetCamera);
    }

    // Seconds of falling in all.
    static constexpr float FallTime = 1.0f;

    void Start() override;
    void Update() override;

    // Starts (or goes on with) the fall.
    void TriggerGameOver() { isGameOver = true; }
    // Back to where it started, not falling; the player's view comes back.
    void ResetCamera();

private:
    // The floor straight below the start, a little above it.
    engine::Vector3 FloorBelow(engine::Vector3 from) const;
};
