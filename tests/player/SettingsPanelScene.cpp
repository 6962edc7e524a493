/*
 * Builds a whole settings panel scene in code and starts it as a level would.
 * BuildSettingsPanelScene creates the on-screen controls, the Settings object and the tuners while
 * they are switched off, links them through their fields and activates the bootstrap root last.
 * PanelBootstrap then creates the input type and the sensitivity record and passes them on by
 * reference, so the tuner and the panel work on the same two objects and the selector on the same
 * type.
 */
#include "SettingsPanelScene.h"

#include "input/MobilePlayerInputHandler.h"
#include "input/MobileSettingsInputHandler.h"
#include "input/PlayerInputTuner.h"
#include "input/SettingsInputTuner.h"
#include "input/touch/Joystick.h"
#include "input/touch/JoystickWithRunField.h"
#include "input/touch/RunField.h"
#include "input/touch/TouchField.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "player/Settings.h"

using namespace engine;
using namespace Vesk;
using namespace Vesk::Input;

namespace test {

// The config must receive the initial record before the copy is taken from it, and both shared
// objects must exist before anything is initialised with them. The tuner goes before the panel,
// which is handed the tuner to work with.
void PanelBootstrap::Awake() {
    inputConfig = std::make_unique<InputConfig>();
    inputConfig->initialSensitiveData = initialSensitiveData;
    currentInputType = std::make_unique<Utils::ReactiveProperty<InputType>>(inputConfig->GetCurrentInputType());
    sensitiveData = std::make_unique<SensitiveData>(inputConfig->GetSensitiveDataCopy());
    playerInputTuner->Initialize(*currentInputType, *sensitiveData);
    settings->Initialize(playerInputTuner, settingsInputTuner, *currentInputType, *sensitiveData);
    // Takes a bare pointer to the config, so inputConfig has to outlive the selector. It does,
    // because it is declared earlier in the class and so destroyed later.
    autoInputSelector = std::make_unique<AutoInputSelector>(*currentInputType, inputConfig.get(), settings);
}

// Disposes the selector while the input type still exists, as members are destroyed afterwards.
// The check covers a bootstrap whose Awake never created one.
void PanelBootstrap::OnDestroy() {
    if (autoInputSelector) autoInputSelector->Dispose();
}

namespace {

// Both anchors sit on the parent's (0, 0) corner, so the position is an offset from that corner
// and the size delta is the full size.
RectTransform* Rect(GameObject* go, Vector2 center, Vector2 size) {
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(center);
    return rt;
}

// The Image goes on along with the control because the builder later fetches it again for the
// touch field and the draggable controls.
template <class T>
T* Widget(const char* name, Transform* parent, Vector2 center, Vector2 size = {80, 40}) {
    GameObject* go = GameObject::Create(name, parent);
    Rect(go, center, size);
    go->AddComponent<Image>();
    return go->AddComponent<T>();
}

// The area is switched off before the joystick component is added, so base and knob can be
// assigned before it starts running; the caller must switch the area on again. The base at (150,
// 150) is the middle of the 300 by 300 area, the knob at (50, 50) the middle of the 100 by 100
// base.
template <class J>
J* MakeJoystick(const char* name, Transform* parent, Vector2 center) {
    GameObject* area = GameObject::Create(name, parent);
    Rect(area, center, {300, 300});
    area->AddComponent<Image>();
    area->SetActive(false);
    GameObject* base = GameObject::Create("Base", area->transform());
    Rect(base, {150, 150}, {100, 100});
    auto* baseImage = base->AddComponent<Image>();
    GameObject* knob = GameObject::Create("Knob", base->transform());
    Rect(knob, {50, 50}, {40, 40});
    auto* knobImage = knob->AddComponent<Image>();
    J* j = area->AddComponent<J>();
    j->joystick = baseImage;
    j->handle = knobImage;
    return j;
}

}  // namespace

void BuildSettingsPanelScene(bool isSaveInputType) {
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Transform* canvas = canvasObject->transform();

    // On-screen controls.
    GameObject* controls = GameObject::Create("MobileControls", canvas);
    auto* full = controls->AddComponent<RectTransform>();
    full->SetAnchorMin({0, 0});
    full->SetAnchorMax({1, 1});
    full->SetSizeDelta({0, 0});
    controls->SetActive(false);
    auto* touchField = Widget<TouchField>("TouchField", controls->transform(), {960, 360}, {640, 720});
    GameObject* standardGroup = GameObject::Create("StandardJoystick", controls->transform());
    GameObject* runGroup = GameObject::Create("JoystickWithRunField", controls->transform());
    auto* standard = MakeJoystick<Joystick>("Joystick", standardGroup->transform(), {200, 200});
    auto* withRun = MakeJoystick<JoystickWithRunField>("Joystick", runGroup->transform(), {200, 200});
    auto* runField = Widget<RunField>("RunField", runGroup->transform(), {200, 450}, {160, 120});
    withRun->runField = runField;
    // Sets the joysticks' own flags; with MobileControls still off, neither is active in the scene
    // yet.
    standard->gameObject()->SetActive(true);
    withRun->gameObject()->SetActive(true);
    auto* sit = Widget<Button>("Sit", controls->transform(), {1150, 300});
    auto* jump = Widget<Button>("Jump", controls->transform(), {1150, 150});
    auto* mobile = controls->AddComponent<PlayerInput::MobilePlayerInputHandler>();
    mobile->_touchField = touchField;
    mobile->_joystick = standard;
    mobile->_sitButton = sit;
    mobile->_jumpButton = jump;
    auto* openButton = Widget<Button>("OpenSettings", canvas, {1230, 690});
    auto* mobileOpen = openButton->gameObject()->AddComponent<SettingsInput::MobileSettingsInputHandler>();

    // The panel and its sections.
    GameObject* panel = GameObject::Create("SettingsField", canvas);
    panel->SetActive(false);
    // Kept outside the panel, so hiding the panel does not switch off the component that has to
    // show it again.
    GameObject* settingsObject = GameObject::Create("Settings");
    settingsObject->SetActive(false);
    auto* settings = settingsObject->AddComponent<Settings>();
    settings->settingsField = panel;
    Transform* p = panel->transform();
    settings->sensivitySetup.sensivitySlider = Widget<Slider>("Sensitivity", p, {640, 600});
    settings->sensivitySetup.cameraSpeedSmoothHorizontalSlider = Widget<Slider>("SmoothHorizontal", p, {640, 560});
    settings->sensivitySetup.cameraSpeedSmoothVerticalSlider = Widget<Slider>("SmoothVertical", p, {640, 520});
    GameObject* mobileField = GameObject::Create("MobileOptions", p);
    Transform* m = mobileField->transform();
    JoystickSetup& js = settings->joystickSetup;
    js.mobilePlayerInputHandler = mobile;
    js.fixedJoystickStateToggle = Widget<Toggle>("Fixed", m, {500, 400});
    js.fadingJoystickStateToggle = Widget<Toggle>("Fading", m, {500, 360});
    js.fixedJoystickStateToggle->SetIsOnWithoutNotify(false);
    js.fadingJoystickStateToggle->SetIsOnWithoutNotify(true);
    js.firstJoystickTypeButton = Widget<Button>("WithRunField", m, {700, 400});
    js.secondJoystickTypeButton = Widget<Button>("Standard", m, {800, 400});
    // The position in this list is the joystick type: 0 is the run variant, chosen by the first
    // button, and 1 the standard one, which has no run field. Swapping the entries would make a
    // stored type select the other group.
    js.joystickFields = {JoystickField{runGroup, withRun, runField}, JoystickField{standardGroup, standard, nullptr}};
    MobileUISetup& ui = settings->mobileUISetup;
    ui.touchFieldImage = touchField->GetComponent<Image>();
    ui.startCustomizeMobileUIButton = Widget<Button>("Customize", m, {640, 300});
    // Done and Reset hang on the canvas, so they can be shown while the panel is hidden.
    ui.endCustomizeMobileUIButton = Widget<Button>("Done", canvas, {640, 680});
    ui.initialLoadCustomizeMobileUIButton = Widget<Button>("Reset", canvas, {760, 680});
    ui.endCustomizeMobileUIButton->gameObject()->SetActive(false);
    ui.initialLoadCustomizeMobileUIButton->gameObject()->SetActive(false);
    // The index becomes part of the stored layout key: dragImages1 is the run field and
    // dragImages3 the jump button. Reordering would give saved positions to the wrong controls.
    ui.dragHandler.dragImages = {standard->GetComponent<Image>(), runField->GetComponent<Image>(), sit->GetComponent<Image>(),
                                 jump->GetComponent<Image>()};
    InputTypeSetup& types = settings->inputTypeSetup;
    types.inputTypeDropdown = Widget<Dropdown>("InputType", p, {640, 200});
    types.mobileField = mobileField;
    types.isSaveInputType = isSaveInputType;
    settingsObject->SetActive(true);

    // Tuners and the bootstrap, last, as the level's creation step.
    GameObject* root = GameObject::Create("Bootstrap");
    // Off until the fields are filled, because Awake dereferences the tuners and the panel.
    root->SetActive(false);
    auto* playerTuner = root->AddComponent<PlayerInput::PlayerInputTuner>();
    playerTuner->_mobilePlayerInputHandler = mobile;
    auto* settingsTuner = root->AddComponent<SettingsInput::SettingsInputTuner>();
    settingsTuner->mobileSettingsInputHandler = mobileOpen;
    settingsTuner->firstSelectedObjectInSettings = settings->sensivitySetup.sensivitySlider->gameObject();
    auto* bootstrap = root->AddComponent<PanelBootstrap>();
    bootstrap->playerInputTuner = playerTuner;
    bootstrap->settingsInputTuner = settingsTuner;
    bootstrap->settings = settings;
    root->SetActive(true);
}

SettingsPanel SettingsPanel::Find() {
    SettingsPanel p;
    p.bootstrap = Object::FindObjectOfType<PanelBootstrap>();
    p.settings = Object::FindObjectOfType<Settings>(true);
    return p;
}

}  // namespace test
