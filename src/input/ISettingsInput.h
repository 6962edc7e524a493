#pragma once

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"

namespace Vesk::Input::SettingsInput {

// A source of "open the settings panel" requests for one kind of device.
class ISettingsInput {
public:
    virtual ~ISettingsInput() = default;
    virtual void SubscribeOnOpenSettings(engine::Delegate<> action) = 0;
    virtual void UnsubscribeOnOpenSettings(const engine::Delegate<>& action) = 0;
    // The panel's root object, whose activity says whether the panel is open.
    virtual void SetSettingsField(engine::GameObject* settingsField) = 0;
    // Sets the cursor and the selected widget to suit the panel's state.
    virtual void UpdateUIInput() = 0;
};

// Handlers that own resources to release when they are replaced.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Vesk::Input::SettingsInput
