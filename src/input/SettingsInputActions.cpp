/*
 * Wraps an embedded input asset with one map, Settings, and its single button action, Open. The
 * constructor gives the text to the base wrapper and then caches the map and action pointers,
 * which the SettingsActions view reads back through Live. Receivers added through that view are
 * kept in _settingsActionsCallbackInterfaces, and each callback operation is given Handlers as its
 * source of action and handler pairs. Dispose drops the asset, the cached pointers and the
 * receiver list together.
 */
#include "input/SettingsInputActions.h"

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

}  // namespace

SettingsInputActions::SettingsInputActions() : InputActionsWrapper(kAssetJson, "SettingsInputActions") {
    // Both lookups use names written in kAssetJson, so renaming the map or the action there means
    // changing it here too.
    _settings = _asset->FindActionMap("Settings", true);
    _settingsOpen = _settings->FindAction("Open", true);
}

SettingsInputActions::~SettingsInputActions() { Dispose(); }

std::string_view SettingsInputActions::AssetJson() { return kAssetJson; }

// The destructor calls this as well, so after an explicit Dispose it runs a second time and every
// step must tolerate that.
void SettingsInputActions::Dispose() {
    DisposeAsset();
    // The cached pointers came from the asset, so they are cleared with it and Live is not given a
    // stale one.
    _settings = nullptr;
    _settingsOpen = nullptr;
    _settingsActionsCallbackInterfaces.Clear();
}

engine::InputAction& SettingsInputActions::SettingsActions::Open() const { return _wrapper->Live(_wrapper->_settingsOpen); }
engine::InputActionMap& SettingsInputActions::SettingsActions::Get() const { return _wrapper->Live(_wrapper->_settings); }

ActionReceivers<SettingsInputActions::ISettingsActions>::Table SettingsInputActions::SettingsActions::Handlers() const {
    // Pairs each action with the receiver method it calls; a new action in the asset needs its own
    // row here to reach receivers.
    return {{&Open(), &ISettingsActions::OnOpen}};
}

void SettingsInputActions::SettingsActions::AddCallbacks(ISettingsActions* instance) const {
    // The table is passed as a callable, so Open is looked up only when the table is asked for.
    // The lambda captures this view, which may be a temporary, so it must not be kept beyond the
    // call.
    _wrapper->_settingsActionsCallbackInterfaces.Add(instance, [this] { return Handlers(); });
}

void SettingsInputActions::SettingsActions::UnregisterCallbacks(ISettingsActions* instance) const {
    // Works without the receiver list, so a registered instance stays recorded there;
    // RemoveCallbacks is the call that goes through the list.
    ActionReceivers<ISettingsActions>::Unregister(instance, [this] { return Handlers(); });
}

void SettingsInputActions::SettingsActions::RemoveCallbacks(ISettingsActions* instance) const {
    _wrapper->_settingsActionsCallbackInterfaces.Remove(instance, [this] { return Handlers(); });
}

void SettingsInputActions::SettingsActions::SetCallbacks(ISettingsActions* instance) const {
    _wrapper->_settingsActionsCallbackInterfaces.Set(instance, [this] { return Handlers(); });
}

}  // namespace Vesk::Input
