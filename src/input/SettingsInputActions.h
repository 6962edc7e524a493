#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"

namespace Vesk::Input {

// The action set "SettingsInputActions": the map "Settings" with the one action that opens the
// settings panel. Parses its embedded asset when constructed; owns it until Dispose.
class SettingsInputActions {
public:
    using CallbackContext = engine::InputAction::CallbackContext;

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
        SettingsInputActions* _wrapper;
    };

    SettingsInputActions();
    SettingsInputActions(const SettingsInputActions&) = delete;
    SettingsInputActions& operator=(const SettingsInputActions&) = delete;
    ~SettingsInputActions();

    // The parsed action set.
    engine::InputActionAsset& asset() const;
    // Destroys the asset; the wrapper is unusable afterwards.
    void Dispose();
    // Enables every map of the asset.
    void Enable() { asset().Enable(); }
    // Disables every map of the asset.
    void Disable() { asset().Disable(); }

    bool Contains(const engine::InputAction& action) const { return asset().Contains(action); }
    std::vector<engine::InputAction*>::const_iterator begin() const { return asset().actions().begin(); }
    std::vector<engine::InputAction*>::const_iterator end() const { return asset().actions().end(); }
    engine::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const {
        return asset().FindAction(actionNameOrId, throwIfNotFound);
    }
    int FindBinding(const engine::InputBinding& bindingMask, engine::InputAction*& action) const {
        return asset().FindBinding(bindingMask, action);
    }
    const std::optional<engine::InputBinding>& bindingMask() const { return asset().bindingMask(); }
    void SetBindingMask(std::optional<engine::InputBinding> mask) { asset().SetBindingMask(std::move(mask)); }
    const std::optional<std::vector<engine::InputDevice*>>& devices() const { return asset().devices(); }
    void SetDevices(std::optional<std::vector<engine::InputDevice*>> devices) { asset().SetDevices(std::move(devices)); }
    const std::vector<engine::InputControlScheme>& controlSchemes() const { return asset().controlSchemes(); }
    std::vector<engine::InputBinding> bindings() const { return asset().bindings(); }

    // The map "Settings".
    SettingsActions Settings() { return SettingsActions(*this); }

    // The embedded asset text.
    static std::string_view AssetJson();

private:
    // The map or action, or a logic_error once disposed.
    template <class T>
    T& Live(T* part) const;

    std::unique_ptr<engine::InputActionAsset> _asset;
    engine::InputActionMap* _settings = nullptr;
    std::vector<ISettingsActions*> _settingsActionsCallbackInterfaces;
    engine::InputAction* _settingsOpen = nullptr;
};

}  // namespace Vesk::Input
