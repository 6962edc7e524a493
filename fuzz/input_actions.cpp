// Input-action assets: the input is an action set as the game embeds them. A good one is
// enabled and every bound control is pressed and let go.

#include "FuzzSupport.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Session session;
    engine::InputSystem::AddDevice<engine::Gamepad>();
    std::unique_ptr<engine::InputActionAsset> asset = engine::InputActionAsset::Load(fuzz::Text(data, size), "Fuzz");
    if (!asset) return 0;
    asset->Enable();
    std::vector<engine::InputControl*> controls;
    for (const engine::InputBinding& b : asset->bindings())
        if (engine::InputControl* c = engine::InputSystem::FindControl(b.path)) controls.push_back(c);
    for (float value : {1.0f, 0.5f, 0.0f}) {
        for (engine::InputControl* c : controls) {
            if (c->isVector()) c->QueueValue(engine::Vector2(value, -value));
            else c->QueueValue(value);
        }
        session.Step(1);
    }
    asset->Disable();
    return 0;
}
