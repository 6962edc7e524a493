/*
 * Builds the "Player" action map from an embedded JSON text and gives typed access to its six
 * actions. The constructor looks up the map and actions once, and the PlayerActions view then
 * reads those pointers from the wrapper at each access. Receivers are connected through a table
 * that pairs each action with a method of IPlayerActions. Control schemes are found by name on
 * first use and remembered by index. Dispose ends the asset's use and clears the pointers, so the
 * view must not be used for input after it.
 */
#include "input/PlayerInputActions.h"

#include <stdexcept>

namespace Vesk::Input {

namespace {
// The asset, as the input tools write it. Bindings of a scheme carry its group; bindings
// without a group take part in every scheme.
constexpr std::string_view kAssetJson = R"json(
{
    "name": "PlayerInputActions",
    "maps": [
        {
            "name": "Player",
            "id": "6513270e-269e-4d37-b2a7-4de452e6b438",
            "actions": [
                {"name": "Move", "type": "Value", "id": "d23f0824-128b-4f33-8c5c-7fd0a6a3a450", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Look", "type": "Value", "id": "9531985d-5d9d-49f8-9818-e811892f902b", "expectedControlType": "Vector2", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Jump", "type": "Button", "id": "36f675cc-81e7-4ef5-a8e2-5d940ed90475", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Sprint", "type": "Value", "id": "6b0d549b-6f03-475a-9600-a35a099950d8", "expectedControlType": "", "processors": "", "interactions": "", "initialStateCheck": true},
                {"name": "Sit", "type": "Button", "id": "8d116ece-1738-47d9-bd9c-172411e20b8f", "expectedControlType": "Button", "processors": "", "interactions": "", "initialStateCheck": false},
                {"name": "Lean", "type": "Value", "id": "90c192cf-d3ac-44af-8f21-ddb66cad4a26", "expectedControlType": "Axis", "processors": "", "interactions": "", "initialStateCheck": true}
            ],
            "bindings": [
                {"name": "WASD", "id": "a170b338-3926-4059-b28c-105d1fb17c23", "path": "2DVector(mode=1)", "interactions": "", "processors": "", "groups": "", "action": "Move", "isComposite": true, "isPartOfComposite": false},
                {"name": "up", "id": "0fd630f1-f29d-4da9-953f-48f1a09f76b5", "path": "<Keyboard>/w", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "0cb1e29c-658c-4a14-95e6-0af593bd04cf", "path": "<Keyboard>/s", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "8e81973e-0bec-47b0-b898-d190f9ebdacc", "path": "<Keyboard>/a", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "6b4cb242-4a23-4596-a217-beaddbc496cb", "path": "<Keyboard>/d", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "up", "id": "92276658-1e27-41c0-8a6a-63ec24ede6a4", "path": "<Keyboard>/upArrow", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "down", "id": "ae97ba94-d0ed-482f-8f6d-05584ef8aa38", "path": "<Keyboard>/downArrow", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "left", "id": "923a7369-94e3-4f91-9a61-dbe22e44158b", "path": "<Keyboard>/leftArrow", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "right", "id": "18f135d2-5f55-4203-b018-50c5a38fd547", "path": "<Keyboard>/rightArrow", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Move", "isComposite": false, "isPartOfComposite": true},
                {"name": "", "id": "907a70c3-1012-4037-b64c-e4228c38fb29", "path": "<Gamepad>/leftStick", "interactions": "", "processors": "StickDeadzone", "groups": "Gamepad;Xbox Controller;PS4 Controller", "action": "Move", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "7f150524-34b9-45df-9e77-69b10f4205b4", "path": "<Mouse>/delta", "interactions": "", "processors": "InvertVector2(invertX=false),ScaleVector2(x=0.05,y=0.05)", "groups": "KeyboardMouse", "action": "Look", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "c6f87718-6d76-407e-881e-d162ae2eb154", "path": "<Gamepad>/rightStick", "interactions": "", "processors": "InvertVector2(invertX=false),StickDeadzone,ScaleVector2(x=300,y=300)", "groups": "Gamepad;Xbox Controller;PS4 Controller", "action": "Look", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "ec66a787-95e7-41d1-b731-af10506bf2ef", "path": "<Keyboard>/space", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "3f98e277-4cbd-47ad-9c90-a9587403e430", "path": "<Gamepad>/buttonSouth", "interactions": "", "processors": "", "groups": "Gamepad;Xbox Controller;PS4 Controller", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "c7a2ea20-b2f1-4c94-ae05-319acb5c7427", "path": "<Keyboard>/leftShift", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Sprint", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "4cdd2055-930d-4eaf-94f4-733f3e7d1bfb", "path": "<Gamepad>/leftTrigger", "interactions": "", "processors": "", "groups": "Gamepad;Xbox Controller;PS4 Controller", "action": "Sprint", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "57ee05cd-e009-42c7-bebf-f20686734721", "path": "<Keyboard>/leftCtrl", "interactions": "", "processors": "", "groups": "", "action": "Sit", "isComposite": false, "isPartOfComposite": false},
                {"name": "", "id": "9be4bcfc-49b6-4a08-b2e6-cc3ababced20", "path": "<Gamepad>/buttonEast", "interactions": "", "processors": "", "groups": "Gamepad;Xbox Controller;PS4 Controller", "action": "Sit", "isComposite": false, "isPartOfComposite": false},
                {"name": "1D Axis", "id": "830e07bc-1e39-4f10-92bd-4acefaecbd38", "path": "1DAxis", "interactions": "", "processors": "", "groups": "", "action": "Lean", "isComposite": true, "isPartOfComposite": false},
                {"name": "negative", "id": "5790f82e-c1d3-4cff-aa3a-f4d46b0a18e8", "path": "<Keyboard>/q", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Lean", "isComposite": false, "isPartOfComposite": true},
                {"name": "positive", "id": "6bf46c69-7d2c-4f82-aeea-cbe226e87555", "path": "<Keyboard>/e", "interactions": "", "processors": "", "groups": "KeyboardMouse", "action": "Lean", "isComposite": false, "isPartOfComposite": true},
                {"name": "1D Axis Gamepad", "id": "13deef86-ab10-41d0-b646-e1f40a097c97", "path": "1DAxis", "interactions": "", "processors": "", "groups": "", "action": "Lean", "isComposite": true, "isPartOfComposite": false},
                {"name": "negative", "id": "ca02135e-92b1-43f2-8ede-0d7ac3baea9e", "path": "<Gamepad>/leftShoulder", "interactions": "", "processors": "", "groups": "Gamepad;Xbox Controller;PS4 Controller", "action": "Lean", "isComposite": false, "isPartOfComposite": true},
                {"name": "positive", "id": "57124242-5051-41cc-917f-9acae01f5057", "path": "<Gamepad>/rightShoulder", "interactions": "", "processors": "", "groups": "Gamepad;PS4 Controller;Xbox Controller", "action": "Lean", "isComposite": false, "isPartOfComposite": true}
            ]
        }
    ],
    "controlSchemes": [
        {"name": "KeyboardMouse", "bindingGroup": "KeyboardMouse", "devices": [{"devicePath": "<Keyboard>", "isOptional": false, "isOR": false}, {"devicePath": "<Mouse>", "isOptional": false, "isOR": false}]},
        {"name": "Gamepad", "bindingGroup": "Gamepad", "devices": [{"devicePath": "<Gamepad>", "isOptional": true, "isOR": false}, {"devicePath": "<XInputController>", "isOptional": true, "isOR": false}, {"devicePath": "<DualShockGamepad>", "isOptional": true, "isOR": false}]},
        {"name": "Xbox Controller", "bindingGroup": "Xbox Controller", "devices": []},
        {"name": "PS4 Controller", "bindingGroup": "PS4 Controller", "devices": []}
    ]
})json";

}  // namespace

// The base constructor receives the JSON first, so the asset is there for the lookups below. The
// names used here must match those in the JSON, and renaming an action means changing both places.
PlayerInputActions::PlayerInputActions() : InputActionsWrapper(kAssetJson, "PlayerInputActions") {
    _player = _asset->FindActionMap("Player", true);
    // Eight keys feed one 2DVector composite, with W and the up arrow both serving as its "up"
    // part. The left stick is a separate binding that passes through a dead zone.
    _playerMove = _player->FindAction("Move", true);
    // Processors run in the order written. A mouse delta of (20, -10) has its y inverted to give
    // (20, 10), and is then scaled by 0.05 to (1, 0.5). For the right stick the dead zone must
    // come before the scaling by 300, because it judges the raw stick range; a stick held fully
    // right ends as 300.
    _playerLook = _player->FindAction("Look", true);
    // Jump and Sit have initialStateCheck false, unlike the four Value actions, so a button
    // already held down when the map is enabled does not set them off.
    _playerJump = _player->FindAction("Jump", true);
    // As a Value action it can report performed again whenever the value changes, for example
    // while the left trigger is pulled further in. Handlers must therefore put up with repeated
    // performed events.
    _playerSprint = _player->FindAction("Sprint", true);
    // The left Ctrl binding has an empty group and so takes part in every scheme, while the
    // gamepad's east button is tied to the three gamepad groups.
    _playerSit = _player->FindAction("Sit", true);
    // Two 1DAxis composites drive this action, one for Q and E and one for the shoulder buttons.
    // With the composite's usual range, Q or the left shoulder gives -1, E or the right shoulder
    // gives 1, and release gives 0.
    _playerLean = _player->FindAction("Lean", true);
}

// When the owner has already called Dispose, it runs a second time here, so whatever is added to
// it must stand being repeated.
PlayerInputActions::~PlayerInputActions() { Dispose(); }

// The view refers to a constant with static storage, so it stays valid after any instance is gone.
std::string_view PlayerInputActions::AssetJson() { return kAssetJson; }

// The map and action pointers lead into the asset, so they are cleared with it rather than left
// dangling. An accessor called later hands null to Live instead of an old address. The receiver
// list is emptied as well, since its entries refer to those same actions.
void PlayerInputActions::Dispose() {
    DisposeAsset();
    _player = nullptr;
    _playerMove = _playerLook = _playerJump = _playerSprint = _playerSit = _playerLean = nullptr;
    _playerActionsCallbackInterfaces.Clear();
}

// An index of -1 means that the scheme has not been looked up yet. The first request for "Gamepad"
// finds it as the second entry of the JSON list and stores 1; later requests go straight to entry
// 1. The stored index is not checked against the name again, so it relies on the order of the
// schemes staying the same.
const engine::InputControlScheme& PlayerInputActions::Scheme(int& cachedIndex, std::string_view name) {
    if (cachedIndex == -1) cachedIndex = asset().FindControlSchemeIndex(name);
    // Has to come before the cast to size_t, which would turn -1 into a huge index. A failed
    // search leaves the cache negative, so a missing scheme throws on later calls too.
    if (cachedIndex < 0) throw std::out_of_range("No control scheme '" + std::string(name) + "' in PlayerInputActions");
    return asset().controlSchemes()[static_cast<size_t>(cachedIndex)];
}

// This scheme asks for both a keyboard and a mouse, as neither is marked optional in the JSON.
const engine::InputControlScheme& PlayerInputActions::KeyboardMouseScheme() {
    return Scheme(_keyboardMouseSchemeIndex, "KeyboardMouse");
}

// The gamepad, XInput and DualShock entries are all optional here, so none of them is required by
// itself.
const engine::InputControlScheme& PlayerInputActions::GamepadScheme() { return Scheme(_gamepadSchemeIndex, "Gamepad"); }

// The search uses the JSON spelling with its space. This scheme and the PS4 one list no devices;
// what sets them apart is the binding group.
const engine::InputControlScheme& PlayerInputActions::XboxControllerScheme() {
    return Scheme(_xboxControllerSchemeIndex, "Xbox Controller");
}

const engine::InputControlScheme& PlayerInputActions::PS4ControllerScheme() {
    return Scheme(_ps4ControllerSchemeIndex, "PS4 Controller");
}

// Like its neighbours, this reads the wrapper's pointer at the moment of the call and keeps no
// copy. Code that may outlive a Dispose should hold on to the wrapper and not to the returned
// reference.
engine::InputAction& PlayerInputActions::PlayerActions::Move() const { return _wrapper->Live(_wrapper->_playerMove); }
engine::InputAction& PlayerInputActions::PlayerActions::Look() const { return _wrapper->Live(_wrapper->_playerLook); }
engine::InputAction& PlayerInputActions::PlayerActions::Jump() const { return _wrapper->Live(_wrapper->_playerJump); }
engine::InputAction& PlayerInputActions::PlayerActions::Sprint() const { return _wrapper->Live(_wrapper->_playerSprint); }
engine::InputAction& PlayerInputActions::PlayerActions::Sit() const { return _wrapper->Live(_wrapper->_playerSit); }
engine::InputAction& PlayerInputActions::PlayerActions::Lean() const { return _wrapper->Live(_wrapper->_playerLean); }
engine::InputActionMap& PlayerInputActions::PlayerActions::Get() const { return _wrapper->Live(_wrapper->_player); }

// Each row ties the address of an action to the interface method that hears it. A new action needs
// a row here, or receivers would get no call for it even though they implement the method.
// Building the table reads all six actions through Live, so it needs a wrapper that has not been
// disposed.
ActionReceivers<PlayerInputActions::IPlayerActions>::Table PlayerInputActions::PlayerActions::Handlers() const {
    return {
        {&Move(), &IPlayerActions::OnMove},     {&Look(), &IPlayerActions::OnLook}, {&Jump(), &IPlayerActions::OnJump},
        {&Sprint(), &IPlayerActions::OnSprint}, {&Sit(), &IPlayerActions::OnSit},   {&Lean(), &IPlayerActions::OnLean},
    };
}

// The table is passed as a function, so the actions are read only if the receiver list asks for
// them. The lambda captures the view by pointer, and views are often temporaries, so it must not
// be stored beyond this call.
void PlayerInputActions::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
    _wrapper->_playerActionsCallbackInterfaces.Add(instance, [this] { return Handlers(); });
}

// Goes to ActionReceivers directly and leaves the wrapper's receiver list out of it. To take a
// receiver off that list, use RemoveCallbacks.
void PlayerInputActions::PlayerActions::UnregisterCallbacks(IPlayerActions* instance) const {
    ActionReceivers<IPlayerActions>::Unregister(instance, [this] { return Handlers(); });
}

void PlayerInputActions::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
    _wrapper->_playerActionsCallbackInterfaces.Remove(instance, [this] { return Handlers(); });
}

// Adding, removing and setting all work on the wrapper's one list, so different views of the same
// wrapper share their receivers.
void PlayerInputActions::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    _wrapper->_playerActionsCallbackInterfaces.Set(instance, [this] { return Handlers(); });
}

}  // namespace Vesk::Input
