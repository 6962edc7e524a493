#include "input/MobilePlayerInputHandler.h"

#include "platform/core/TypeRegistry.h"

namespace Vesk::Input::PlayerInput {

ENGINE_REGISTER(Vesk::Input::PlayerInput::MobilePlayerInputHandler);

}  // namespace Vesk::Input::PlayerInput
