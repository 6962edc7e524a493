#pragma once

#include <string_view>

#include "input/InputActionsWrapper.h"

namespace Vesk::Input {

// The action set "PlayerInputActions": the map "Player" with the six actions that drive the
// first-person controller. Parses its embedded asset when constructed; owns it until Dispose.
class PlayerInputActions : public InputActionsWrapper {
public:
    // Receives every event of the map "Player", one handler per action.
    class IPlayerActions {
    public:
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const CallbackContext& context) = 0;
        virtual void OnLook(const CallbackContext& context) = 0;
        virtual void OnJump(const CallbackContext& context) = 0;
        virtual void OnSprint(const CallbackContext& context) = 0;
        virtual void OnSit(const CallbackContext& context) = 0;
        virtual void OnLean(const CallbackContext& context) = 0;
    };

    // A typed view of the map "Player"; refers to its wrapper only.
    class PlayerActions {
    public:
        explicit PlayerActions(PlayerInputActions& wrapper) : _wrapper(&wrapper) {}

        engine::InputAction& Move() const;
        engine::InputAction& Look() const;
        engine::InputAction& Jump() const;
        engine::InputAction& Sprint() const;
        engine::InputAction& Sit() const;
        engine::InputAction& Lean() const;
        // The map itself.
        engine::InputActionMap& Get() const;
        bool enabled() const { return Get().enabled(); }
        // Enables the map only.
        void Enable() const { Get().Enable(); }
        // Disables the map only.
        void Disable() const { Get().Disable(); }
        operator engine::InputActionMap&() const { return Get(); }

        // Subscribes the receiver's six handlers to started, performed and canceled; a null or
        // already registered receiver is ignored.
        void AddCallbacks(IPlayerActions* instance) const;
        // Unsubscribes the receiver's six handlers from all three events.
        void UnregisterCallbacks(IPlayerActions* instance) const;
        // Unregisters the receiver if it was registered, and forgets it.
        void RemoveCallbacks(IPlayerActions* instance) const;
        // Unregisters every receiver, then adds this one (null leaves none).
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        // Each action with its receiver handler.
        ActionReceivers<IPlayerActions>::Table Handlers() const;

        PlayerInputActions* _wrapper;
    };

    PlayerInputActions();
    ~PlayerInputActions() override;

    // Destroys the asset; the wrapper is unusable afterwards.
    void Dispose();

    // The map "Player".
    PlayerActions Player() { return PlayerActions(*this); }

    // The schemes, looked up by name on first use and cached.
    const engine::InputControlScheme& KeyboardMouseScheme();
    const engine::InputControlScheme& GamepadScheme();
    const engine::InputControlScheme& XboxControllerScheme();
    const engine::InputControlScheme& PS4ControllerScheme();

    // The embedded asset text.
    static std::string_view AssetJson();

private:
    const engine::InputControlScheme& Scheme(int& cachedIndex, std::string_view name);

    engine::InputActionMap* _player = nullptr;
    ActionReceivers<IPlayerActions> _playerActionsCallbackInterfaces;
    engine::InputAction* _playerMove = nullptr;
    engine::InputAction* _playerLook = nullptr;
    engine::InputAction* _playerJump = nullptr;
    engine::InputAction* _playerSprint = nullptr;
    engine::InputAction* _playerSit = nullptr;
    engine::InputAction* _playerLean = nullptr;
    int _keyboardMouseSchemeIndex = -1;
    int _gamepadSchemeIndex = -1;
    int _xboxControllerSchemeIndex = -1;
    int _ps4ControllerSchemeIndex = -1;
};

}  // namespace Vesk::Input
