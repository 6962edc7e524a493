#pragma once

#include "input/IPlayerInput.h"
#include "input/SensitiveData.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Vesk::Input::PlayerInput {

class PlayerInputHandler;

// The one object the controller reads input from: forwards to the current device handler and
// can hide all player input while the game holds the controls.
class ProxyPlayerInputHandler : public IPlayerInput {
public:
    engine::Event<> OnJumpAction;  // relayed from the current handler while unlocked
    engine::Event<> OnSitAction;   // relayed likewise

    explicit ProxyPlayerInputHandler(SensitiveData& sensitiveData) : _sensitiveData(&sensitiveData) {}
    ProxyPlayerInputHandler(const ProxyPlayerInputHandler&) = delete;
    ProxyPlayerInputHandler& operator=(const ProxyPlayerInputHandler&) = delete;
    ~ProxyPlayerInputHandler() override;

    float CalculatedHorizontalLookDirection() override;
    float CalculatedVerticalLookDirection() override;
    float LeanDirection() override;
    bool IsSprint() override;
    engine::Vector2 MoveDirection() override;
    void SubscribeOnJumpAction(engine::Delegate<> action) override { OnJumpAction += std::move(action); }
    void UnsubscribeOnJumpAction(const engine::Delegate<>& action) override { OnJumpAction -= action; }
    void SubscribeOnSitAction(engine::Delegate<> action) override { OnSitAction += std::move(action); }
    void UnsubscribeOnSitAction(const engine::Delegate<>& action) override { OnSitAction -= action; }

    // Puts a device handler behind the proxy; a missing one is ignored.
    void SetPlayerInputHandler(PlayerInputHandler* playerInputHandler);
    // Locks (hides and clears) or unlocks all player input.
    void SetLockInput(bool isLockInput);
    // Relays the current handler's jump and sit events (at most once each).
    void SubscribeActions();
    // Stops relaying them.
    void UnsubscribeActions();
    // Raises the proxy's OnJumpAction.
    void JumpAction() { OnJumpAction.Invoke(); }
    // Raises the proxy's OnSitAction.
    void SitAction() { OnSitAction.Invoke(); }

    bool isLockInput() const { return _isLockInput; }
    // The current device handler, or null.
    PlayerInputHandler* playerInputHandler() const;
    SensitiveData& sensitiveData() const { return *_sensitiveData; }

private:
    // The current handler while it is alive and input is not locked.
    PlayerInputHandler* Active() const;

    SensitiveData* _sensitiveData;
    engine::Ref<PlayerInputHandler> _playerInputHandler;
    // The handler the relays are subscribed to, so they are removed from the right one.
    engine::Ref<PlayerInputHandler> _subscribedTo;
    bool _isLockInput = false;
};

}  // namespace Vesk::Input::PlayerInput
