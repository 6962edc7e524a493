#pragma once

#include <memory>

#include "input/IPlayerInput.h"
#include "input/InputType.h"
#include "input/ProxyPlayerInputHandler.h"
#include "input/SensitiveData.h"
#include "platform/core/Behaviour.h"
#include "input/ReactiveHandle.h"
#include "utils/ReactiveProperty.h"

namespace Vesk::Input::PlayerInput {

class MobilePlayerInputHandler;
class NewPlayerInputHandler;
class PlayerInputHandler;

// Puts the handler of the current input type behind the player input proxy.
class PlayerInputTuner : public engine::Behaviour {
public:
    engine::Ref<MobilePlayerInputHandler> _mobilePlayerInputHandler;  // the touch handler of the scene

    void Fields(engine::FieldVisitor& v) override;

    void OnDestroy() override;

    // Creates the proxy and follows the current input type from now on (called once by the bootstrap).
    void Initialize(Utils::ReactiveProperty<InputType>& currentInputType, SensitiveData& sensitiveData);
    // The proxy, which is all the controller reads (null before Initialize).
    IPlayerInput* CurrentPlayerInputHandler() const { return _proxyPlayerInputHandler.get(); }
    // The proxy itself (null before Initialize).
    ProxyPlayerInputHandler* proxyPlayerInputHandler() const { return _proxyPlayerInputHandler.get(); }
    // Locks or unlocks all player input.
    void SetIsLockInput(bool isLockInput);
    // Selects the handler for a type; values outside the three types are ignored.
    void ChangeInputHandler(InputType inputType);
    // The keyboard/mouse/gamepad handler on this object, added on first use.
    PlayerInputHandler* GetCurrentInputHandler(InputType inputType);
    // The input type the tuner follows (null before Initialize).
    Utils::ReactiveProperty<InputType>* currentInputType() const { return _currentInputType.get(); }

private:
    std::unique_ptr<ProxyPlayerInputHandler> _proxyPlayerInputHandler;
    Utils::ReactiveHandle<InputType> _currentInputType;
};

}  // namespace Vesk::Input::PlayerInput
