/*
 * Adds a handler to an input action's events or takes it off again. Undo each subscription with
 * its matching helper and an equal handler, or the canceled listener may stay behind.
 */
#include "input/NewInputUtils.h"

namespace Vesk::Utils {

void NewInputUtils::SubscribeStartEndAction(engine::InputAction& action, const Handler& handler) {
    action.performed += handler;
    action.canceled += handler;
}

void NewInputUtils::SubscribeStartAction(engine::InputAction& action, const Handler& handler) {
    action.performed += handler;
}

void NewInputUtils::UnsubscribeStartEndAction(engine::InputAction& action, const Handler& handler) {
    action.performed -= handler;
    action.canceled -= handler;
}

void NewInputUtils::UnsubscribeStartAction(engine::InputAction& action, const Handler& handler) {
    action.performed -= handler;
}

}  // namespace Vesk::Utils
