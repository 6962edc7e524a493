/*
 * Answers the controller's reads from the current device handler and passes on its jump and sit
 * events. Polled values go through Active, which is null while input is locked or the handler is
 * gone, so they then read as zero or false. Events take another path: the relays are attached to
 * the handler itself, and _subscribedTo remembers which one, so that switching and locking detach
 * them from the right object.
 */
#include "input/ProxyPlayerInputHandler.h"

#include "input/PlayerInputHandler.h"

namespace Vesk::Input::PlayerInput {

ProxyPlayerInputHandler::~ProxyPlayerInputHandler() { UnsubscribeActions(); }

float ProxyPlayerInputHandler::CalculatedHorizontalLookDirection() {
    PlayerInputHandler* h = Active();
    return h ? h->CalculatedHorizontalLookDirection() : 0.0f;
}

float ProxyPlayerInputHandler::CalculatedVerticalLookDirection() {
    PlayerInputHandler* h = Active();
    return h ? h->CalculatedVerticalLookDirection() : 0.0f;
}

float ProxyPlayerInputHandler::LeanDirection() {
    PlayerInputHandler* h = Active();
    return h ? h->LeanDirection() : 0.0f;
}

bool ProxyPlayerInputHandler::IsSprint() {
    PlayerInputHandler* h = Active();
    return h ? h->IsSprint() : false;
}

engine::Vector2 ProxyPlayerInputHandler::MoveDirection() {
    PlayerInputHandler* h = Active();
    return h ? h->MoveDirection() : engine::Vector2();
}

void ProxyPlayerInputHandler::SetPlayerInputHandler(PlayerInputHandler* playerInputHandler) {
    if (!playerInputHandler) return;
    // Detaches from the old handler before the new one is stored, so that at most one handler
    // feeds the proxy's events.
    UnsubscribeActions();
    _playerInputHandler = playerInputHandler;
    playerInputHandler->Initialization(*_sensitiveData);
    // A handler put in place during a lock gets no relays yet; SetLockInput(false) attaches them.
    if (!_isLockInput) SubscribeActions();
}

void ProxyPlayerInputHandler::SetLockInput(bool isLockInput) {
    _isLockInput = isLockInput;
    if (!isLockInput) {
        SubscribeActions();
        return;
    }
    UnsubscribeActions();
    // Clear what the device left behind, so held input does not come back on unlock until it
    // changes. Lean keeps its value; it reads zero through the proxy while locked.
    if (PlayerInputHandler* h = playerInputHandler()) {
        h->SetLookInput(engine::Vector2());
        h->SetMoveInput(engine::Vector2());
        h->SetSprintInput(false);
    }
}

void ProxyPlayerInputHandler::SubscribeActions() {
    PlayerInputHandler* h = playerInputHandler();
    // A repeated unlock ends here; subscribing a second time would make one press raise the
    // proxy's event twice.
    if (!h || _subscribedTo.get() == h) return;
    UnsubscribeActions();
    h->OnJumpAction += engine::Bind(this, &ProxyPlayerInputHandler::JumpAction);
    h->OnSitAction += engine::Bind(this, &ProxyPlayerInputHandler::SitAction);
    _subscribedTo = h;
}

void ProxyPlayerInputHandler::UnsubscribeActions() {
    // A handler that was destroyed, or never attached, gives null, and only the record is reset.
    if (PlayerInputHandler* h = _subscribedTo.get()) {
        h->OnJumpAction -= engine::Bind(this, &ProxyPlayerInputHandler::JumpAction);
        h->OnSitAction -= engine::Bind(this, &ProxyPlayerInputHandler::SitAction);
    }
    _subscribedTo = nullptr;
}

PlayerInputHandler* ProxyPlayerInputHandler::playerInputHandler() const { return _playerInputHandler.get(); }

PlayerInputHandler* ProxyPlayerInputHandler::Active() const { return _isLockInput ? nullptr : _playerInputHandler.get(); }

}  // namespace Vesk::Input::PlayerInput
