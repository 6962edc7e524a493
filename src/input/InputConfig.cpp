/*
 * Registers the input settings asset with the engine and lists its five fields for a visitor,
 * after those of the base asset.
 */
#include "input/InputConfig.h"

#include "platform/core/TypeRegistry.h"

namespace Vesk::Input {

ENGINE_REGISTER(Vesk::Input::InputConfig);

void InputConfig::Fields(engine::FieldVisitor& v) {
    engine::Asset::Fields(v);
    v("initialSensitiveData", initialSensitiveData)("initialInputType", initialInputType)(
        "adaptationInput", adaptationInput)("DebugMode", DebugMode)("AutoInputSwitch", AutoInputSwitch);
}

}  // namespace Vesk::Input
