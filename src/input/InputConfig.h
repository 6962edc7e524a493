#pragma once

#include "input/InputType.h"
#include "input/SensitiveData.h"
#include "platform/core/Asset.h"

namespace Vesk::Input {

// The input set-up of the game (asset "InputConfig").
class InputConfig : public engine::Asset {
public:
    SensitiveData initialSensitiveData;              // sensitivities each scene starts from (copied)
    InputType initialInputType = InputType::Mobile;  // kept for the editor; the game starts on Mobile
    bool adaptationInput = false;                    // kept for the editor; not read
    bool DebugMode = false;                          // adds the input debug overlay
    bool AutoInputSwitch = true;                     // follow the device the player picks up

    // The type every scene starts with: Mobile.
    InputType GetCurrentInputType() const { return InputType::Mobile; }
    // A copy of the initial sensitivities, so the asset itself never changes.
    SensitiveData GetSensitiveDataCopy() const { return initialSensitiveData.CopySensitiveData(); }

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Vesk::Input
