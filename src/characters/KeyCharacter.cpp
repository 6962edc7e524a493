/*
 * Schedules BeAngry by name, two seconds after the base class has started.
 */
#include "characters/KeyCharacter.h"

#include "platform/core/TypeRegistry.h"

ENGINE_REGISTER(KeyCharacter);

namespace {
constexpr float kDelayBeforeAnger = 2.0f;
}

void KeyCharacter::Start() {
    Chaser::Start();
    Invoke("BeAngry", kDelayBeforeAnger);
}
