#pragma once

#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {

class Toggle;

// Keeps one toggle on among those that name it as their group.
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;  // whether the last toggle on may be switched off

    void Fields(FieldVisitor& v) override;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // A toggle turned on: the others go off.
    void NotifyToggleOn(Toggle* t, bool notify);
    bool AnyTogglesOn() const;
    bool AnyTogglesOnOtherThan(const Toggle* t) const;
    void SetAllTogglesOff(bool notify = true);
    // Turns on the first toggle when none is on and switching off is not allowed, and turns
    // off all but the first when several are on.
    void EnsureValidState();

private:
    std::vector<Ref<Toggle>> _toggles;
};

}  // namespace engine
