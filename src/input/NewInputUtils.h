#pragma once

#include "platform/core/Event.h"
#include "platform/input/InputAction.h"

namespace Vesk::Utils {

// Small helpers for subscribing handlers to input actions.
class NewInputUtils {
public:
    using Handler = engine::Delegate<const engine::InputAction::CallbackContext&>;

    // Subscribes to performed and canceled, so the handler also hears the release (value zero).
    static void SubscribeStartEndAction(engine::InputAction& action, const Handler& handler);
    // Subscribes to performed only.
    static void SubscribeStartAction(engine::InputAction& action, const Handler& handler);
    // Undoes SubscribeStartEndAction.
    static void UnsubscribeStartEndAction(engine::InputAction& action, const Handler& handler);
    // Undoes SubscribeStartAction.
    static void UnsubscribeStartAction(engine::InputAction& action, const Handler& handler);
};

}  // namespace Vesk::Utils
