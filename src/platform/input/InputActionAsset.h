#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputActionAssetError.h"
#include "platform/input/InputActionMap.h"
#include "platform/input/InputBinding.h"
#include "platform/input/InputControlScheme.h"

namespace engine {

class InputDevice;

// A set of action maps and control schemes parsed from JSON:
// { "name", "maps": [{ "name", "id", "actions": [...], "bindings": [...] }], "controlSchemes": [...] }.
class InputActionAsset {
public:
    // Parses an asset; throws InputActionAssetError naming `assetName` (or the asset's own name)
    // and the faulty map, action or binding. Nothing half-loaded is ever returned.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json, std::string_view assetName = {});
    // Like FromJson, but logs the fault with Debug::LogError and returns null.
    static std::unique_ptr<InputActionAsset> Load(std::string_view json, std::string_view assetName = {});

    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;
    // Destroying an asset disables its actions without raising anything.
    ~InputActionAsset();

    const std::string& name() const { return _name; }
    const std::vector<InputActionMap*>& actionMaps() const { return _maps; }
    // The map with this name or id, or null; throws std::invalid_argument when asked to.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // The action "Map/Action", "Action" (first map that has it) or id, or null; throws
    // std::invalid_argument when asked to.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // Every action, map by map.
    const std::vector<InputAction*>& actions() const { return _actions; }
    // Every binding, map by map.
    std::vector<InputBinding> bindings() const;
    // True when the action belongs to this asset.
    bool Contains(const InputAction& action) const;
    // Index (within its map) of the first binding that matches the mask, with its action; -1 and null if none.
    int FindBinding(const InputBinding& mask, InputAction*& action) const;

    // Only bindings in the mask's groups (and those without groups) are live; none = all.
    const std::optional<InputBinding>& bindingMask() const { return _bindingMask; }
    void SetBindingMask(std::optional<InputBinding> mask);
    // Only these devices feed the actions; none = every connected device.
    const std::optional<std::vector<InputDevice*>>& devices() const { return _devices; }
    void SetDevices(std::optional<std::vector<InputDevice*>> devices);
    const std::vector<InputControlScheme>& controlSchemes() const { return _controlSchemes; }
    // Index of the scheme with this name (case-insensitive), or -1.
    int FindControlSchemeIndex(std::string_view name) const;

    // Enables every map.
    void Enable();
    // Disables every map.
    void Disable();
    // True while any action is enabled.
    bool enabled() const;

    // Engine side: whether a binding is live under the mask, and whether a device may feed it.
    bool PassesMask(const InputBinding& binding) const;
    bool UsesDevice(const InputDevice& device) const;
    // Expires when the asset is destroyed.
    std::weak_ptr<char> lifeToken() const { return _life; }

private:
    InputActionAsset() = default;
    void ReevaluateInProgress();

    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _ownedMaps;
    std::vector<InputActionMap*> _maps;
    std::vector<InputAction*> _actions;
    std::vector<InputControlScheme> _controlSchemes;
    std::optional<InputBinding> _bindingMask;
    std::optional<std::vector<InputDevice*>> _devices;
    std::shared_ptr<char> _life = std::make_shared<char>(0);

    friend class InputActionParser;
};

}  // namespace engine
