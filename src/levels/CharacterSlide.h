#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/physics/CharacterController.h"

// Slides a grounded character down any slope steeper than 10 degrees; off the slope's end it
// keeps drifting sideways at the last slide's speed.
class CharacterSlide : public engine::Behaviour {
public:
    static constexpr float SlideSpeed = 10.0f;   // units per second at full slope
    static constexpr float SlopeLimit = 10.0f;   // steepest slope that holds, degrees

    void Start() override;
    void Update() override;

    float lastDir = 0.0f;                        // x of the last slide direction

private:
    engine::Ref<engine::CharacterController> _controller;
    engine::Vector3 _slideDirection;
};
