#include <gtest/gtest.h>

#include "EngineTest.h"
#include "SettingsPanelScene.h"
#include "input/MobilePlayerInputHandler.h"
#include "input/MobileSettingsInputHandler.h"
#include "input/PlayerInputTuner.h"
#include "input/SettingsInputTuner.h"
#include "input/touch/Joystick.h"
#include "input/touch/JoystickWithRunField.h"
#include "input/touch/TouchField.h"
#include "platform/core/Cursor.h"
#include "platform/core/Resources.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/physics/BoxCollider.h"
#include "player/Player.h"
#include "player/Settings.h"

using namespace engine;
using namespace Vesk;
using namespace Vesk::Input;

namespace {

// The game's on-screen controls and settings panel, copied from their template and initialised
// as a level's bootstrap does.
class PlayerUITemplateTest : public test::EngineTest {
protected:
    void Spawn() {
        GameObject* tmpl = Resources::LoadTemplate("PlayerUI");
        ASSERT_NE(tmpl, nullptr);
        ui = static_cast<GameObject*>(Object::Instantiate(tmpl));
        ASSERT_NE(ui, nullptr);
        GameObject* root = GameObject::Create("Bootstrap");
        root->SetActive(false);
        bootstrap = root->AddComponent<test::PanelBootstrap>();
        bootstrap->playerInputTuner = ui->GetComponentInChildren<PlayerInput::PlayerInputTuner>();
        bootstrap->settingsInputTuner = ui->GetComponentInChildren<SettingsInput::SettingsInputTuner>();
        bootstrap->settings = ui->GetComponentInChildren<Settings>();
        ASSERT_TRUE(bootstrap->playerInputTuner && bootstrap->settingsInputTuner && bootstrap->settings);
        root->SetActive(true);
        settings = bootstrap->settings;
    }
    Vector2 Center(const char* path) const {
        Vector3 corners[4];
        ui->transform()->Find(path)->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    GameObject* ui = nullptr;
    test::PanelBootstrap* bootstrap = nullptr;
    Settings* settings = nullptr;
};

TEST_F(PlayerUITemplateTest, AssemblesWithEverySectionWired) {
    Spawn();
    Step();
    EXPECT_FALSE(test::Logged("rror"));
    EXPECT_FALSE(settings->IsOpen());
    EXPECT_FLOAT_EQ(bootstrap->sensitiveData->Sensitivity(), 9.0f);
    EXPECT_FLOAT_EQ(settings->sensivitySetup.sensivitySlider->value(), 9.0f);
    EXPECT_EQ(settings->inputTypeSetup.inputTypeDropdown->options.size(), 3u);
    ASSERT_EQ(settings->joystickSetup.joystickFields.size(), 2u);
    // The joystick with the RUN field on show, so touch play can run from the start.
    EXPECT_TRUE(settings->joystickSetup.joystickFields[0].group->activeSelf());
    EXPECT_FALSE(settings->joystickSetup.joystickFields[1].group->activeSelf());
    EXPECT_EQ(settings->mobileUISetup.dragHandler.dragImages.size(), 7u);
    for (const auto& image : settings->mobileUISetup.dragHandler.dragImages) EXPECT_TRUE(image);
    EXPECT_TRUE(ui->GetComponentInChildren<PlayerInput::MobilePlayerInputHandler>());
    EXPECT_EQ(EventSystem::current(), ui->GetComponentInChildren<EventSystem>());
    // No player in this scene: the feature buttons stay hidden.
    EXPECT_FALSE(ui->transform()->Find("MobileControls/JumpButton")->gameObject()->activeSelf());
}

TEST_F(PlayerUITemplateTest, OnScreenButtonOpensThePanelAndTheJoystickMoves) {
    Spawn();
    Step();
    EventSystem::PointerDown(0, Center("OpenSettingsButton"));
    EventSystem::PointerUp(0, Center("OpenSettingsButton"));
    EXPECT_TRUE(settings->IsOpen());
    settings->OnOpenSettings();
    ASSERT_FALSE(settings->IsOpen());

    PlayerInput::IPlayerInput* input = bootstrap->playerInputTuner->CurrentPlayerInputHandler();
    const Vector2 stick = Center("MobileControls/StandardJoystick/StandardJoystickArea");
    EventSystem::PointerDown(1, stick);
    EventSystem::PointerMove(1, stick + Vector2(0, 150));
    EXPECT_GT(input->MoveDirection().y, 0.9f);
    EventSystem::PointerUp(1, stick + Vector2(0, 150));
    EXPECT_EQ(input->MoveDirection(), Vector2(0, 0));
}

TEST_F(PlayerUITemplateTest, TabOpensThePanelOnceTheKeyboardIsChosen) {
    Spawn();
    Step();
    settings->inputTypeSetup.inputTypeDropdown->SetValue(1);
    EXPECT_FALSE(ui->transform()->Find("OpenSettingsButton")->gameObject()->activeSelf());
    EXPECT_FALSE(ui->transform()->Find("MobileControls")->gameObject()->activeSelf());
    Keyboard::current()->QueueKey(Key::Tab, true);
    Step();
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

// The body template beside the controls: the touch handler finds the player and shows the
// controls of its features; the proxy feeds the player.
TEST_F(PlayerUITemplateTest, ControlsFitThePlayerTemplate) {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(50, 1, 50));
    GameObject* body = Object::Instantiate(Resources::LoadTemplate("Player"));
    ASSERT_NE(body, nullptr);
    Player* player = body->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    GameObject* tmpl = Resources::LoadTemplate("PlayerUI");
    ui = Object::Instantiate(tmpl);
    auto* tuner = ui->GetComponentInChildren<PlayerInput::PlayerInputTuner>();
    Utils::ReactiveProperty<InputType> type{InputType::Mobile};
    SensitiveData sensitive;
    tuner->Initialize(type, sensitive);
    player->Initialize(tuner->CurrentPlayerInputHandler(), &sensitive);
    Step();
    for (const char* control : {"MobileControls/JumpButton", "MobileControls/SitButton", "MobileControls/LeanLeft",
                                "MobileControls/LeanRight"})
        EXPECT_TRUE(ui->transform()->Find(control)->gameObject()->activeSelf()) << control;
    EXPECT_TRUE(ui->GetComponentInChildren<PlayerInput::MobilePlayerInputHandler>()->IsAvailableRunState);
    EXPECT_EQ(player->Input(), tuner->CurrentPlayerInputHandler());
}

}  // namespace

namespace {

class InputConfigAssetTest : public test::EngineTest {};

TEST_F(InputConfigAssetTest, GameAssetStartsOnTouchWithAutomaticSwitching) {
    const InputConfig* config = Resources::Load<InputConfig>("InputConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->AutoInputSwitch);
    EXPECT_FALSE(config->DebugMode);
    EXPECT_EQ(config->GetCurrentInputType(), InputType::Mobile);
    SensitiveData copy = config->GetSensitiveDataCopy();
    EXPECT_FLOAT_EQ(copy.Sensitivity(), 9.0f);
    copy.SetSensitivity(2.0f);
    EXPECT_FLOAT_EQ(config->initialSensitiveData.Sensitivity(), 9.0f);  // the asset itself never changes
}

}  // namespace
