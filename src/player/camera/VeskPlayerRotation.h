#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace Vesk::Input {
class SensitiveData;
}
namespace Vesk::Input::PlayerInput {
class IPlayerInput;
}

namespace Vesk {

// The body's heading: a target that horizontal look input moves, chased with smoothing.
class VeskPlayerRotation {
public:
    // The heading starts at the body's present world yaw.
    VeskPlayerRotation(engine::Transform* playerTransform, Input::PlayerInput::IPlayerInput* playerInput,
                       Input::SensitiveData* sensitiveData);

    // Adds this frame's horizontal look to the target and turns the body toward it.
    void UpdatePlayerRotation();
    // Sets the heading target, degrees; a value that is not a number is ignored.
    void SetRotation(float value);

    float LookDirection = 0.0f;  // heading target, degrees, unbounded (brought back past 100 turns)

private:
    Input::PlayerInput::IPlayerInput* _playerInput;
    Input::SensitiveData* _sensitiveData;
    engine::Ref<engine::Transform> _playerTransform;
};

}  // namespace Vesk
