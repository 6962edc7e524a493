#pragma once

#include "input/touch/Joystick.h"
#include "input/touch/RunField.h"
#include "platform/core/GameObject.h"

namespace Vesk {

// One joystick variant of the on-screen controls.
struct JoystickField {
    engine::Ref<engine::GameObject> group;  // the object holding this variant
    engine::Ref<Vesk::Joystick> Joystick;   // its joystick (plain or with a run field)
    engine::Ref<Vesk::RunField> RunField;   // its run field

    void Fields(engine::FieldVisitor& v) { v("group", group)("Joystick", Joystick)("RunField", RunField); }

    // Shows or hides the variant.
    void Draw(bool isActive) const {
        if (engine::GameObject* g = group.get()) g->SetActive(isActive);
    }
};

}  // namespace Vesk
