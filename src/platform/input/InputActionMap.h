#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputBinding.h"

namespace engine {

class InputActionAsset;

// A named group of actions and their bindings, enabled and disabled together.
class InputActionMap {
public:
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;
    ~InputActionMap();

    const std::string& name() const { return _name; }
    const std::string& id() const { return _id; }
    InputActionAsset& asset() const { return *_asset; }
    const std::vector<InputAction*>& actions() const { return _actions; }
    const std::vector<InputBinding>& bindings() const { return _bindings; }
    // The action with this name or id (case-insensitive name), or null; throws
    // std::invalid_argument when asked to and it is missing.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;

    // True while any of its actions is enabled.
    bool enabled() const;
    // Enables every action of the map.
    void Enable();
    // Disables every action of the map (canceling those in progress).
    void Disable();

private:
    friend class InputActionAsset;
    friend class InputActionParser;
    InputActionMap(InputActionAsset& asset, std::string name, std::string id);

    InputActionAsset* _asset;
    std::string _name;
    std::string _id;
    std::vector<std::unique_ptr<InputAction>> _ownedActions;
    std::vector<InputAction*> _actions;
    std::vector<InputBinding> _bindings;
};

}  // namespace engine
