/*
 * Checks all the slots whenever one reports a fill, and runs the scene's calls once.
 */
#include "puzzles/Dragon.h"

#include "platform/core/TypeRegistry.h"

ENGINE_REGISTER(Dragon);

bool Dragon::IsFilled() const {
    if (dragonSlots.empty()) return false;
    for (const engine::Ref<DragonSlot>& slot : dragonSlots)
        if (!slot || !slot->isAdded) return false;
    return true;
}

void Dragon::CheckSlots() {
    if (_isFilled || !IsFilled()) return;
    // Set before the calls run, so one that leads back here cannot start them again.
    _isFilled = true;
    onFilled.Invoke();
}
