#include "input/SettingsInputActions.h"

#include <algorithm>
#include <stdexcept>

namespace Vesk::Input {

namespace {
// The asset, as the input tools write it. No binding has a group, so any keyboard or gamepad
// reaches the action; the handlers filter by device. Escape and Select/Back are the keys
// players try first for a pause menu.
constexpr std::string_view kAssetJson = R"json(
{
    "name": "SettingsInputActions",
    "maps": [
        {
            "name": "Settings",
            "id": "7f26144b-9828-4fcd-99a5-4a7bb1fee08f",
            "actions": [
                {"name": "Open", "type": "Button", "id": "119a72d1-74c9-4f6a-8c01-1cdd9474031b", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
            ],
            "bindings": [
                {"name": "", "id": "451abd81-f1d6-4ed6-97f5-e837d70820fe", "path": "<Keyboard>/tab", "interactions": "", "processors": "", "groups": "", "action": "Open", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "10a3d6b2-aa05-411a-b271-5945795e8229", "path": "<Gamepad>/start", "interactions": "", "processors": "", "groups": "", "action": "Open", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "5c0e8f3a-2b7d-4e91-a6c4-d83f1b27e950", "path": "<Keyboard>/escape", "interactions": "", "processors": "", "groups": "", "action": "Open", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "e4b19d62-7a3c-48f5-9e0b-61c2d5a8f7b4", "path": "<Gamepad>/select", "interactions": "", "processors": "", "groups": "", "action": "Open", "isComposite": false, "isPartOfComposite": false}
            ]
        }
    ],
    "controlSchemes": []
})json";

using engine::Bind;
}  // namespace

SettingsInputActions::SettingsInputActions() {
    _asset = engine::InputActionAsset::FromJson(kAssetJson, "SettingsInputActions");
    _settings = _asset->FindActionMap("Settings", true);
    _settingsOpen = _settings->FindAction("Open", true);
}

SettingsInputActions::~SettingsInputActions() { Dispose(); }

std::string_view SettingsInputActions::AssetJson() { return kAssetJson; }

engine::InputActionAsset& SettingsInputActions::asset() const {
    if (!_asset) throw std::logic_error("SettingsInputActions used after Dispose");
    return *_asset;
}

template <class T>
T& SettingsInputActions::Live(T* part) const {
    if (!part) throw std::logic_error("SettingsInputActions used after Dispose");
    return *part;
}

void SettingsInputActions::Dispose() {
    _asset.reset();
    _settings = nullptr;
    _settingsOpen = nullptr;
    _settingsActionsCallbackInterfaces.clear();
}

engine::InputAction& SettingsInputActions::SettingsActions::Open() const { return _wrapper->Live(_wrapper->_settingsOpen); }
engine::InputActionMap& SettingsInputActions::SettingsActions::Get() const { return _wrapper->Live(_wrapper->_settings); }

void SettingsInputActions::SettingsActions::AddCallbacks(ISettingsActions* instance) const {
    auto& list = _wrapper->_settingsActionsCallbackInterfaces;
    if (!instance || std::find(list.begin(), list.end(), instance) != list.end()) return;
    list.push_back(instance);
    engine::InputAction& open = Open();
    open.started += Bind(instance, &ISettingsActions::OnOpen);
    open.performed += Bind(instance, &ISettingsActions::OnOpen);
    open.canceled += Bind(instance, &ISettingsActions::OnOpen);
}

void SettingsInputActions::SettingsActions::UnregisterCallbacks(ISettingsActions* instance) const {
    if (!instance) return;
    engine::InputAction& open = Open();
    open.started -= Bind(instance, &ISettingsActions::OnOpen);
    open.performed -= Bind(instance, &ISettingsActions::OnOpen);
    open.canceled -= Bind(instance, &ISettingsActions::OnOpen);
}

void SettingsInputActions::SettingsActions::RemoveCallbacks(ISettingsActions* instance) const {
    auto& list = _wrapper->_settingsActionsCallbackInterfaces;
    auto it = std::find(list.begin(), list.end(), instance);
    if (it == list.end()) return;
    list.erase(it);
    UnregisterCallbacks(instance);
}

void SettingsInputActions::SettingsActions::SetCallbacks(ISettingsActions* instance) const {
    auto& list = _wrapper->_settingsActionsCallbackInterfaces;
    for (ISettingsActions* registered : list) UnregisterCallbacks(registered);
    list.clear();
    AddCallbacks(instance);
}

}  // namespace Vesk::Input
