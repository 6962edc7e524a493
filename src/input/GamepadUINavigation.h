#pragma once

#include <memory>
#include <vector>

#include "input/UIInputActions.h"
#include "platform/core/Behaviour.h"
#include "platform/core/CallList.h"
#include "platform/ui/NavigationRepeat.h"

namespace engine {
class EventSystem;
}

namespace Vesk::Input {

// Works the menus with a gamepad, beside the event system: the d-pad or the left stick moves the
// selection (held, it repeats), A presses the selected widget and B backs out. The first push or
// press on a screen with nothing selected only selects where to start. In play nothing is
// selectable for it (the slots and touch controls are left out of navigation), so A and B keep
// jumping and crouching.
class GamepadUINavigation : public engine::Behaviour {
public:
    // Where to start, in order of preference; the first that can be worked wins, and with none
    // the event system picks the widget highest on screen.
    std::vector<engine::Ref<engine::GameObject>> firstSelected;
    engine::CallList onCancelCalls;  // set in the scene as "onCancel": what B backs out of
    float moveDeadzone = 0.6f;
    float repeatDelay = 0.5f;
    float repeatRate = 0.1f;

    void Fields(engine::FieldVisitor& v) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // Selects where the gamepad starts; false when the screen has nothing to select.
    bool SelectFirst(engine::EventSystem& events);

    std::unique_ptr<UIInputActions> _actions;
    engine::NavigationRepeat _repeat;
};

}  // namespace Vesk::Input
