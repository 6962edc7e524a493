/*
 * Parses an action set and hands it out until disposal, after which access throws logic_error.
 */
#include "input/InputActionsWrapper.h"

#include <stdexcept>

namespace Vesk::Input {

// `name` is still intact for parsing because `_asset` is declared, and so initialized, before
// `_name`.
InputActionsWrapper::InputActionsWrapper(std::string_view json, std::string name)
    : _asset(engine::InputActionAsset::FromJson(json, name)), _name(std::move(name)) {}

engine::InputActionAsset& InputActionsWrapper::asset() const {
    if (!_asset) ThrowDisposed();
    return *_asset;
}

void InputActionsWrapper::ThrowDisposed() const { throw std::logic_error(_name + " used after Dispose"); }

}  // namespace Vesk::Input
