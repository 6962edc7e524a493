#pragma once

#include <string_view>

#include "input/InputActionsWrapper.h"

namespace Vesk::Input {

// The action set "SettingsInputActions": the map "Settings" with the one action that opens the
// settings panel. Parses its embedded asset when constructed; owns it until Dispose.
class SettingsInputActions : public InputActionsWrapper {
public:
    // Receives every event of the map "Settings".
    class ISettingsActions {
    public:
        virtual ~ISettingsActions() = default;
        virtual void OnOpen(const CallbackContext& context) = 0;
    };

    // A typed view of the map "Settings"; refers to its wrapper only.
    class SettingsActions {
    public:
        explicit SettingsActions(SettingsInputActions& wrapper) : _wrapper(&wrapper) {}

        engine::InputAction& Open() const;
        // The map itself.
        engine::InputActionMap& Get() const;
        bool enabled() const { return Get().enabled(); }
        // Enables the map only.
        void Enable() const { Get().Enable(); }
        // Disables the map only.
        void Disable() const { Get().Disable(); }
        operator engine::InputActionMap&() const { return Get(); }

        // Subscribes the receiver's handler to started, performed and canceled; a null or already
        // registered receiver is ignored.
        void AddCallbacks(ISettingsActions* instance) const;
        // Unsubscribes the receiver's handler from all three events.
        void UnregisterCallbacks(ISettingsActions* instance) const;
        // Unregisters the receiver if it was registered, and forgets it.
        void RemoveCallbacks(ISettingsActions* instance) const;
        // Unregisters every receiver, then adds this one (null leaves none).
        void SetCallbacks(ISettingsActions* instance) const;

    private:
        // The action with its receiver handler.
        ActionReceivers<ISettingsActions>::Table Handlers() const;

        SettingsInputActions* _wrapper;
    };

    SettingsInputActions();
    ~SettingsInputActions() override;

    // Destroys the asset; the wrapper is unusable afterwards.
    void Dispose();

    // The map "Settings".
    SettingsActions Settings() { return SettingsActions(*this); }

    // The embedded asset text.
    static std::string_view AssetJson();

private:
    engine::InputActionMap* _settings = nullptr;
    ActionReceivers<ISettingsActions> _settingsActionsCallbackInterfaces;
    engine::InputAction* _settingsOpen = nullptr;
};

}  // namespace Vesk::Input
