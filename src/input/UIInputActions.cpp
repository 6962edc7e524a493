/*
 * Holds the gamepad menu actions as embedded JSON and resolves them once into cached pointers. The
 * base constructor receives the text and provides the asset, the constructor body looks up the map
 * and its three actions, and the accessors hand the cached pointers out through Live. The pointers
 * are only good while the asset exists, so Dispose drops both together.
 */
#include "input/UIInputActions.h"

namespace Vesk::Input {

namespace {
// The asset, as the input tools write it.
constexpr std::string_view kAssetJson = R"json(
{
    "name": "UIInputActions",
    "maps": [
        {
            "name": "UI",
            "id": "b5d0c3e1-6f42-4a8e-9d17-2c9e4f8a6b30",
            "actions": [
                {"name": "Navigate", "type": "Value", "id": "0e7a4c52-91d3-4b6f-8a2e-5f3c1d9b7e64", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Submit", "type": "Button", "id": "6c2f8e19-4a7b-4d35-b0e6-9a1c3f5d2b87", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Cancel", "type": "Button", "id": "d93b1a6e-2c58-47f0-8e4d-b7a5c6e1f029", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false}
            ],
            "bindings": [
                {"name": "", "id": "3a8f5d21-7e6c-4b90-a1d4-e2c7b9f3a568", "path": "<Gamepad>/dpad", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "f1c6e8b4-0d2a-4f73-95e1-8b4d2a7c6e30", "path": "<Gamepad>/leftStick", "interactions": "", "processors": "StickDeadzone", "groups": "Gamepad", "action": "Navigate", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "8e2d4b7a-5c19-4e06-b3f8-a6d1c9e7b452", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Submit", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "2b7e9c4f-8a31-4d5e-a6c0-f4e8b1d3a795", "path": "<Gamepad>/buttonEast", "interactions": "", "processors": "", "groups": "Gamepad", "action": "Cancel", "isComposite": false, "isPartOfComposite": false}
            ]
        }
    ],
    "controlSchemes": [
        {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"devicePath": "<Gamepad>", "isOptional": true, "isOR": false}]}
    ]
})json";

}  // namespace

UIInputActions::UIInputActions() : InputActionsWrapper(kAssetJson, "UIInputActions") {
    // The base class is constructed first, so _asset is already there. The map is used at once, so
    // the name here and the one in the JSON must be changed together; the same goes for the three
    // action names below.
    engine::InputActionMap* map = _asset->FindActionMap("UI", true);
    _navigate = map->FindAction("Navigate", true);
    _submit = map->FindAction("Submit", true);
    _cancel = map->FindAction("Cancel", true);
}

// Runs while the base part still exists. After an explicit Dispose this is a second call, so
// DisposeAsset has to accept being called twice.
UIInputActions::~UIInputActions() { Dispose(); }

// The view refers to a string literal, so it needs no instance and stays valid after every wrapper
// is gone.
std::string_view UIInputActions::AssetJson() { return kAssetJson; }

// The actions belong to the asset, so their pointers are cleared with it; from then on Live
// receives null instead of a dangling pointer.
void UIInputActions::Dispose() {
    DisposeAsset();
    _navigate = nullptr;
    _submit = nullptr;
    _cancel = nullptr;
}

}  // namespace Vesk::Input
