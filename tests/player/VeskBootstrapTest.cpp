/*
 * Loads the player rig scene and drives it with queued device events, checking the path from
 * device through input handler to player state and movement. SetUp adds a gamepad and registers
 * the scene, Load brings it up and fills the pointers, and the tests then queue input and call
 * Step to let the player act on it. The pointers belong to the loaded scene, so Reload has to look
 * them up again. What must survive a reload, such as a slider value or the input type, is checked
 * on the newly created objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PlayerTestScene.h"
#include "input/InputConfig.h"
#include "input/PlayerInputTuner.h"
#include "input/SettingsInputTuner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Gamepad.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "player/Settings.h"
#include "player/VeskBootstrap.h"
#include "player/VeskDebug.h"
#include "player/camera/VeskCameraRotation.h"
#include "player/camera/VeskPlayerRotation.h"
#include "player/states/PlayerStateMachine.h"
#include "player/states/VeskJump.h"
#include "player/states/VeskLean.h"
#include "player/states/VeskMovement.h"
#include "player/states/VeskRun.h"
#include "player/states/VeskSit.h"

using namespace engine;
using Vesk::Input::InputType;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The whole player as a level has it, driven by the devices.
class VeskBootstrapTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Connected in each test of this fixture, so the keyboard and touch tests also run with a
        // gamepad present.
        pad = &InputSystem::AddDevice<Gamepad>();
        test::RegisterPlayerRigScene({0, 0.05f, 0});
    }
    // Loads the rig scene (optionally with a saved input type) and lets the body settle.
    void Load(std::optional<InputType> savedType = std::nullopt) {
        // The saved type has to be in place before the scene loads, because the bootstrap settles
        // its input type from it. Tests that pass no type end up with Mobile.
        if (savedType) PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", static_cast<int>(*savedType));
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(2, &error)) << error;
        Find();
        Step(3);
    }
    void Reload() {
        // The load is only requested here and happens during the next Step. Calling Find before
        // that Step would return objects of the scene being left.
        SceneManager::LoadScene(2);
        Step();
        Find();
        Step(3);
    }
    void Find() {
        bootstrap = Object::FindObjectOfType<Vesk::VeskBootstrap>();
        player = Object::FindObjectOfType<Vesk::Player>();
        settings = Object::FindObjectOfType<Vesk::Settings>(true);
    }
    Vector3 pos() { return player->transform()->position(); }
    Vesk::PlayerState* state() { return player->StateMachine()->CurrentState(); }
    void Key(engine::Key k, bool down) { Keyboard::current()->QueueKey(k, down); }
    // Finds a UI element by its path below the settings panel's parent. Corners 0 and 2 lie
    // opposite each other, so their mean is the centre: (100, 100) and (300, 200) give (200, 150).
    Vector2 Center(const char* path) {
        Transform* t = settings->transform()->parent()->Find(path);
        Vector3 corners[4];
        t->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(corners);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }

    Gamepad* pad = nullptr;
    Vesk::VeskBootstrap* bootstrap = nullptr;
    Vesk::Player* player = nullptr;
    Vesk::Settings* settings = nullptr;
};

TEST_F(VeskBootstrapTest, CreationAssemblesInputPlayerAndPanelInOrder) {
    Load();
    ASSERT_NE(bootstrap, nullptr);
    // Leaves out the first letter so that both "Error" and "error" are caught.
    EXPECT_FALSE(test::Logged("rror"));
    ASSERT_NE(bootstrap->CurrentInputType(), nullptr);
    EXPECT_EQ(bootstrap->CurrentInputType()->Value(), InputType::Mobile);
    // The player reads the proxy the tuner made before it, with the scene's one record.
    EXPECT_EQ(player->Input(), bootstrap->playerInputTuner->CurrentPlayerInputHandler());
    EXPECT_EQ(player->InputTuner(), bootstrap->playerInputTuner.get());
    EXPECT_EQ(player->SensitiveData(), bootstrap->SensitiveData());
    EXPECT_EQ(state(), player->StateMachine()->MovementState());
    EXPECT_NE(bootstrap->AutoInputSelector(), nullptr);
    // First run: the panel set sensitivity 9 on the scene's record, not on the asset.
    EXPECT_FLOAT_EQ(bootstrap->SensitiveData()->Sensitivity(), 9.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("sensitiveDataSet"), 1);
    EXPECT_FALSE(settings->IsOpen());
    // The touch controls show the buttons of the features the player has.
    EXPECT_TRUE(settings->transform()->parent()->Find("MobileControls/JumpButton")->gameObject()->activeSelf());
}

TEST_F(VeskBootstrapTest, DebugModeAddsTheInputOverlayToTheBootstrap) {
    Load();
    EXPECT_EQ(bootstrap->GetComponent<Vesk::VeskDebug>(), nullptr);
    // The flag is changed on the loaded config, and the overlay is expected only after the reload
    // has created a new bootstrap.
    Resources::Load<Vesk::Input::InputConfig>("InputConfig")->DebugMode = true;
    Reload();
    auto* overlay = bootstrap->GetComponent<Vesk::VeskDebug>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Lines()[1], "ChooseInputType: Mobile");
}

TEST_F(VeskBootstrapTest, ALaterLoadKeepsTheFirstRunSensitivityAndLeavesTheConfigAlone) {
    // Set before the first load, so the configured 4 competes with the panel's 9 in both loads.
    // The last check makes sure the 9 was not written back into the config.
    Resources::Load<Vesk::Input::InputConfig>("InputConfig")->initialSensitiveData.SetSensitivity(4.0f);
    Load();
    EXPECT_FLOAT_EQ(bootstrap->SensitiveData()->Sensitivity(), 9.0f);
    Reload();
    // The configured record (4) would change the feel between the first level and the next.
    EXPECT_FLOAT_EQ(bootstrap->SensitiveData()->Sensitivity(), 9.0f);
    EXPECT_FLOAT_EQ(Resources::Load<Vesk::Input::InputConfig>("InputConfig")->initialSensitiveData.Sensitivity(), 4.0f);
}

TEST_F(VeskBootstrapTest, ASavedSliderValueSurvivesASceneReloadAndScalesTheLook) {
    Load(InputType::KeyboardMouse);
    ASSERT_EQ(bootstrap->CurrentInputType()->Value(), InputType::KeyboardMouse);
    // The value goes in through the slider, as a user would change it. The reload then replaces
    // the player and the panel, so only a stored value can bring the 2 back.
    settings->sensivitySetup.sensivitySlider->SetValue(2.0f);
    Reload();
    ASSERT_EQ(bootstrap->CurrentInputType()->Value(), InputType::KeyboardMouse);
    EXPECT_FLOAT_EQ(bootstrap->SensitiveData()->Sensitivity(), 2.0f);
    // Mouse: 10 pixels at sensitivity 2 is one degree, whatever the frame time.
    float before = player->playerRotation()->LookDirection;
    // The delta is queued and read by the next Step. One degree from 10 pixels at sensitivity 2
    // means 0.05 degrees per pixel and unit of sensitivity: 10 * 2 * 0.05 = 1.
    Mouse::current()->QueueDelta({10, 0});
    Step();
    EXPECT_NEAR(player->playerRotation()->LookDirection - before, 1.0f, 1e-4f);
}

TEST_F(VeskBootstrapTest, AHugeMouseDeltaLeavesTheViewFiniteAndTheMouseStillLooks) {
    Load(InputType::KeyboardMouse);
    const float max = std::numeric_limits<float>::max();
    // Doubling max for sensitivity 2 passes the float range, while 1e38 doubled is 2e38 and still
    // fits below about 3.4e38. The signs vary so that both look axes get a huge step in either
    // direction.
    for (Vector2 delta : {Vector2(max, 0), Vector2(-max, max), Vector2(1e38f, -1e38f), Vector2(max, -max)}) {
        Mouse::current()->QueueDelta(delta);
        Step();
        const Vector3 body = player->transform()->eulerAngles();
        const Vector3 camera = player->cameraRotation->transform()->localEulerAngles();
        EXPECT_TRUE(std::isfinite(player->playerRotation()->LookDirection)) << delta.x;
        EXPECT_TRUE(std::isfinite(body.y)) << delta.x;
        EXPECT_TRUE(std::isfinite(camera.x)) << delta.y;
    }
    // First run on a desktop: sensitivity 2, so 10 pixels are 1 degree.
    const float before = player->playerRotation()->LookDirection;
    Mouse::current()->QueueDelta({10, 0});
    Step();
    EXPECT_NEAR(player->playerRotation()->LookDirection - before, 1.0f, 1e-3f);
}

TEST_F(VeskBootstrapTest, KeyboardWalksJumpsCrouchesAndLeans) {
    Load(InputType::KeyboardMouse);
    Key(Key::W, true);
    // Half a second for inertia to build up, so that the measured stretch runs at full speed.
    Step(30);
    float z = pos().z;
    Step(30);
    // 30 frames of 1/60 s at 2.5 units per second make 1.25 units.
    EXPECT_NEAR(pos().z - z, 2.5f * 0.5f, 0.02f);
    Key(Key::W, false);
    Step(30);  // inertia glide

    Key(Key::Space, true);
    Step();
    // The release is queued after the Step, so the key is down for exactly that one frame.
    Key(Key::Space, false);
    EXPECT_EQ(state(), player->StateMachine()->JumpState());
    EXPECT_GT(pos().y, 0.05f);
    // Waits up to 90 frames, 1.5 s, for the landing. The state is tested before each Step, so the
    // loop stops on the first frame that is back in the movement state.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 90; ++i, Step())
            if (state() == player->StateMachine()->MovementState()) return true;
        return false;
    }());

    // Crouching is a toggle: the key is released after one frame and the player stays down. The
    // second press further on is what brings him up again.
    Key(Key::LeftCtrl, true);
    Step();
    Key(Key::LeftCtrl, false);
    EXPECT_EQ(state(), player->StateMachine()->SitState());
    // The capsule needs some frames to shrink, so its height is checked after 20 of them and not
    // right after the state change.
    Step(20);
    EXPECT_FLOAT_EQ(player->CharacterController()->height(), 1.0f);
    Key(Key::LeftCtrl, true);
    Step();
    Key(Key::LeftCtrl, false);
    Step(30);
    EXPECT_EQ(state(), player->StateMachine()->MovementState());

    // Unlike crouching, leaning lasts only as long as the key is held. Releasing E is enough to
    // return to the movement state.
    Key(Key::E, true);
    Step(2);
    EXPECT_EQ(state(), player->StateMachine()->LeanState());
    Key(Key::E, false);
    Step(2);
    EXPECT_EQ(state(), player->StateMachine()->MovementState());
}

TEST_F(VeskBootstrapTest, GamepadRunsForwardWithTheStickPulledBack) {
    Load(InputType::Gamepad);
    // A stick y of -1 moves the player towards positive z, which the distance check at the end
    // relies on. The left trigger acts as sprint.
    pad->QueueStick(GamepadStick::Left, {0, -1});
    pad->QueueTrigger(GamepadTrigger::Left, 1.0f);
    Step(2);
    ASSERT_EQ(state(), player->StateMachine()->RunState());
    Step(30);  // inertia up to full speed
    float z = pos().z;
    Step(30);
    // Twice the walking speed: 5 units per second over 30 frames, or 0.5 s, make 2.5 units.
    EXPECT_NEAR(pos().z - z, 5.0f * 0.5f, 0.02f);
}

TEST_F(VeskBootstrapTest, ATenPercentTouchStickWalksAtFullSpeed) {
    Load();
    ASSERT_EQ(bootstrap->CurrentInputType()->Value(), InputType::Mobile);
    Vector2 stick = Center("MobileControls/StandardJoystick/StandardJoystickArea");
    Vector3 corners[4];
    settings->transform()->parent()->Find("MobileControls/StandardJoystick/StandardJoystickArea/StandardJoystickAreaBase")
        ->gameObject()->GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Half the width of the base, used as the full travel of the stick. A pointer at a tenth of it
    // from the centre should therefore read as 0.1.
    float radius = (corners[2].x - corners[0].x) / 2.0f;
    EventSystem::PointerDown(1, stick);
    // Past the drag threshold, then back to a tenth of the way out, to the right.
    EventSystem::PointerMove(1, stick + Vector2(radius * 0.5f, 0));
    EventSystem::PointerMove(1, stick + Vector2(radius * 0.1f, 0));
    // Read without a Step in between: the pointer events alone already update the stick.
    Vector2 move = player->Input()->MoveDirection();
    EXPECT_NEAR(move.x, 0.1f, 0.01f);
    EXPECT_NEAR(move.y, 0.0f, 1e-4f);
    Step(30);
    float x = pos().x;
    Step(30);
    // The small deflection gives the direction but does not scale the speed. 2.5 units per second
    // for 0.5 s make 1.25 units, where a scaled speed would give only 0.125.
    EXPECT_NEAR(pos().x - x, 2.5f * 0.5f, 0.02f);
    // Lifts pointer 1 again, so the test does not end with a touch still held on the stick.
    EventSystem::PointerUp(1, stick + Vector2(radius * 0.1f, 0));
}

TEST_F(VeskBootstrapTest, TheOpenPanelLocksThePlayerAndClosingItGivesControlBack) {
    Load(InputType::KeyboardMouse);
    Key(Key::Tab, true);
    Step();
    Key(Key::Tab, false);
    ASSERT_TRUE(settings->IsOpen());
    Vector3 start = pos();
    // Walking and jumping are both tried while the panel is open. Neither may move the body or
    // change its state.
    Key(Key::W, true);
    Key(Key::Space, true);
    Step(20);
    EXPECT_NEAR((pos() - start).magnitude(), 0.0f, 1e-4f);
    EXPECT_EQ(state(), player->StateMachine()->MovementState());
    // Both keys go up before the panel closes, so the walk that follows comes from a fresh press
    // and not from a key held since the panel was open.
    Key(Key::Space, false);
    Key(Key::W, false);
    Step();
    Key(Key::Tab, true);
    Step();
    Key(Key::Tab, false);
    ASSERT_FALSE(settings->IsOpen());
    Key(Key::W, true);
    Step(20);
    // At full speed 20 frames would cover about 0.83 units. The limit of 0.2 leaves room for the
    // slow start under inertia.
    EXPECT_GT(pos().z, start.z + 0.2f);
}

TEST_F(VeskBootstrapTest, ADestroyedPlayerLeavesTheProxysEvents) {
    Load(InputType::KeyboardMouse);
    // Fetched from the bootstrap's tuner, not from the player, so it can still be inspected once
    // the player is gone.
    auto* proxy = bootstrap->playerInputTuner->proxyPlayerInputHandler();
    EXPECT_EQ(proxy->OnJumpAction.Count(), 1u);
    EXPECT_EQ(proxy->OnSitAction.Count(), 1u);
    Object::Destroy(player->gameObject());
    // The destruction is carried out during this Step, and the player's handlers must have been
    // removed by its end.
    Step();
    EXPECT_EQ(proxy->OnJumpAction.Count(), 0u);
    EXPECT_EQ(proxy->OnSitAction.Count(), 0u);
    // With no handler left, a jump press must pass without reaching the destroyed player.
    Key(Key::Space, true);
    Step();
}

TEST_F(VeskBootstrapTest, AMissingReferenceIsReportedAndNothingIsAssembled) {
    GameObject* go = GameObject::Create("Broken");
    // The component is added while the object is inactive, so its references are checked when the
    // object is switched on, as the log expects.
    go->SetActive(false);
    go->AddComponent<Vesk::VeskBootstrap>();
    go->SetActive(true);
    EXPECT_TRUE(test::Logged("VeskBootstrap on 'Broken' is missing a scene reference"));
    EXPECT_EQ(go->GetComponent<Vesk::VeskBootstrap>()->CurrentInputType(), nullptr);
    // The unassembled bootstrap must also get through a frame.
    Step();
}

}  // namespace
