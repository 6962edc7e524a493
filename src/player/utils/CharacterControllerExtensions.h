#pragma once

#include "platform/math/Vector3.h"

namespace engine {
class CharacterController;
}

namespace Vesk::Utils {

// Small capsule utilities shared by the states.
class CharacterControllerExtensions {
public:
    // Teleports the controller's object to `target` and brings physics up to date at once;
    // no collision sweep, speeds untouched.
    static void Transfer(engine::CharacterController& controller, engine::Vector3 target);
    // Bottom centre of the capsule's world bounds.
    static engine::Vector3 GetUnderPosition(const engine::CharacterController& controller);
    // Top centre of the capsule's world bounds.
    static engine::Vector3 GetTopPosition(const engine::CharacterController& controller);
};

}  // namespace Vesk::Utils
