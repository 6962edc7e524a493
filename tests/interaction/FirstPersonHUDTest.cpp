// The first-person HUD shows only while the player's own camera is on screen.
#include <functional>
#include <string>

#include "EngineTest.h"
#include "dialog/DialogSequence.h"
#include "dialog/DialogSystem.h"
#include "input/PlayerInputTuner.h"
#include "input/ProxyPlayerInputHandler.h"
#include "input/touch/Joystick.h"
#include "interaction/FirstPersonHUD.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Touchscreen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/runner/UiPointer.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/stats/PlayerHealth.h"

using namespace engine;

namespace {

// A player camera, a spare camera, two HUD parts (a crosshair label, a button with a label and an
// unused label that stays off), and beside them a subtitle and a death screen that are not HUD.
class FirstPersonHUDTest : public test::EngineTest {
protected:
    // Starts each test from the state the checks assume: the player's camera on, the spare one
    // off, and the HUD component already awake. The closing Step gives it a frame to settle before
    // a test reads anything.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        playerCamera = GameObject::Create("PlayerCamera")->AddComponent<Camera>();
        other = GameObject::Create("Cutscene")->AddComponent<Camera>();
        // Switched off before the first frame, so a test begins in the player's own view and the
        // later SetActive(true) is a real change of camera.
        other->gameObject()->SetActive(false);

        Transform* hudCanvas = MakeCanvas("HUD");
        crosshair = MakeLabel("Crosshair", hudCanvas);
        controls = GameObject::Create("Controls", hudCanvas);
        controls->AddComponent<RectTransform>();
        // The button sits on the label's own object, so the name JumpLabel leads both to the drawn
        // text and to the control that takes the finger.
        jump = MakeLabel("JumpLabel", controls->transform())->gameObject()->AddComponent<Button>();
        unused = MakeLabel("Unused", controls->transform())->gameObject();
        unused->SetActive(false);
        MakeLabel("Subtitle", MakeCanvas("Dialogs"));
        Transform* death = MakeCanvas("Death");
        death->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;  // its own fade, mid-way
        MakeLabel("DeathTitle", death);

        // Created switched off so that its parts are set before it wakes, as a scene sets them.
        GameObject* holder = GameObject::Create("HUDView");
        holder->SetActive(false);
        hud = holder->AddComponent<FirstPersonHUD>();
        hud->playerCamera = playerCamera;
        // Just the crosshair and the parent of the controls are listed. JumpLabel and Unused are
        // reached as children of Controls, which lets the tests show that hiding a part covers
        // what lies under it.
        hud->hudParts = {crosshair->gameObject(), controls};
        holder->SetActive(true);
        Step();
    }

    Transform* MakeCanvas(const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<RectTransform>();
        go->AddComponent<Canvas>();
        return go->transform();
    }
    Text* MakeLabel(const char* name, Transform* parent) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        // Both anchors sit on one corner of the parent, so the size is exactly 100 by 100 and does
        // not stretch. Labels share one offset and may lie on top of each other, which matters to
        // the raycast in JumpUnderPointer.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetSizeDelta({100, 100});
        rt->SetAnchoredPosition({640, 360});
        auto* text = go->AddComponent<Text>();
        text->text = name;
        return text;
    }
    // Whether the runner's dump would list the label as drawn.
    static bool Listed(const char* name) { return UiPointer::Labels().contains(name); }
    // Asks the event system what a finger at the label's centre would hit. A label whose centre
    // can't be found counts as not under the pointer, so a false answer covers both a label that
    // is gone and one that lets the finger through.
    bool JumpUnderPointer() {
        Vector2 at;
        std::string error;
        if (!UiPointer::CentreOf("JumpLabel", at, error)) return false;
        // Walks the whole list of hits rather than the topmost one, because other labels may be
        // stacked over the button.
        for (const RaycastResult& r : EventSystem::RaycastAll(at))
            if (r.gameObject.get() == jump->gameObject()) return true;
        return false;
    }

    Camera* playerCamera = nullptr;
    Camera* other = nullptr;
    Text* crosshair = nullptr;
    GameObject* controls = nullptr;
    Button* jump = nullptr;
    GameObject* unused = nullptr;
    FirstPersonHUD* hud = nullptr;
};

// Each way the game puts another view up: the dialogs' switch, the death cameras' switch, a
// script's deeper camera over a player camera left on, an equal one switched on later.
struct CameraSwitch {
    // Goes into SCOPED_TRACE, so a failure inside the loop says which switch it came from.
    const char* name;
    std::function<void(Camera& player, Camera& other)> on;
    std::function<void(Camera& player, Camera& other)> off;
};

// Each off puts back the active and enabled flags its on changed, so one entry can follow another
// on the same fixture. The depth of 5 set by the third is not undone here; the test resets it at
// the end of each round.
const CameraSwitch kCutscenes[] = {
    {"the player's camera object off, the cutscene's on",
     [](Camera& p, Camera& o) { p.gameObject()->SetActive(false); o.gameObject()->SetActive(true); },
     [](Camera& p, Camera& o) { o.gameObject()->SetActive(false); p.gameObject()->SetActive(true); }},
    {"the player's camera component disabled",
     [](Camera& p, Camera& o) { p.SetEnabled(false); o.gameObject()->SetActive(true); },
     [](Camera& p, Camera& o) { o.gameObject()->SetActive(false); p.SetEnabled(true); }},
    {"a deeper camera over the player's",
     [](Camera&, Camera& o) { o.depth = 5.0f; o.gameObject()->SetActive(true); },
     [](Camera&, Camera& o) { o.gameObject()->SetActive(false); }},
    {"an equal camera switched on after the player's",
     [](Camera&, Camera& o) { o.gameObject()->SetActive(true); },
     [](Camera&, Camera& o) { o.gameObject()->SetActive(false); }},
};

// Runs one fixture through the whole table, so each round also proves that the round before left
// nothing behind.
TEST_F(FirstPersonHUDTest, AnotherCameraOnScreenHidesTheHUDAndThePlayersViewBringsItBackAsItWas) {
    for (const CameraSwitch& c : kCutscenes) {
        SCOPED_TRACE(c.name);
        // The starting state is asserted, not just expected: if an earlier switch did not come
        // back properly, the test stops here instead of reporting misleading failures for the next
        // one.
        ASSERT_TRUE(hud->IsPlayerViewShown());
        ASSERT_TRUE(Listed("Crosshair"));
        ASSERT_TRUE(JumpUnderPointer());

        c.on(*playerCamera, *other);
        // A single frame is all the HUD gets to vanish. Hiding is immediate, unlike the return,
        // which fades.
        Step();
        EXPECT_FALSE(hud->IsPlayerViewShown());
        EXPECT_FALSE(Listed("Crosshair"));
        EXPECT_FALSE(Listed("JumpLabel"));
        EXPECT_FALSE(JumpUnderPointer()) << "a hidden control takes no finger";
        EXPECT_FALSE(jump->IsInteractable());
        // Not HUD: the lines and the death screen (with its own fade) stay as they were.
        EXPECT_TRUE(Listed("Subtitle"));
        EXPECT_TRUE(Listed("DeathTitle"));
        EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(GameObject::Find("DeathTitle")->transform()), 0.5f);

        c.off(*playerCamera, *other);
        Step();
        // The controls answer at once; the look eases back in.
        EXPECT_TRUE(jump->IsInteractable());
        EXPECT_TRUE(JumpUnderPointer());
        EXPECT_TRUE(Listed("Crosshair"));
        // Strictly between 0 and 1 after one frame: the fade has begun but not finished. This
        // holds as long as fadeInDuration is longer than a frame.
        EXPECT_GT(hud->alpha(), 0.0f);
        EXPECT_LT(hud->alpha(), 1.0f);
        // Together with the frame already stepped this passes the full duration, so alpha must
        // have reached exactly 1 and not merely come close.
        StepSeconds(hud->fadeInDuration);
        EXPECT_FLOAT_EQ(hud->alpha(), 1.0f);
        EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(crosshair->transform()), 1.0f);
        EXPECT_FALSE(unused->activeSelf()) << "what was off stays off";
        // The fade must work through the group's alpha and leave the label's own colour untouched,
        // since other code may set that colour.
        EXPECT_EQ(crosshair->color, Color::white());
        // Undoes the depth of 5 from the deeper camera's entry. Without it the next entry, meant
        // to test a camera of equal depth, would win by depth instead.
        other->depth = 0.0f;
    }
}

// The two cases each remove one reason for hiding: the first camera fills the screen but lies
// under the player's, the second lies above it but covers 0.3 by 0.3, or 9% of the screen.
TEST_F(FirstPersonHUDTest, ACameraThatLeavesThePlayersViewOnScreenLeavesTheHUD) {
    const struct {
        const char* name;
        float depth;
        Rect rect;
    } cases[] = {
        {"under the player's camera", -1.0f, {0, 0, 1, 1}},
        {"a small picture in a corner", 5.0f, {0.7f, 0.7f, 0.3f, 0.3f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        other->depth = c.depth;
        other->rect = c.rect;
        other->gameObject()->SetActive(true);
        Step();
        EXPECT_TRUE(hud->IsPlayerViewShown());
        // Exactly 1 after a single frame shows that the HUD was never hidden, since a HUD that had
        // just come back would still be fading in.
        EXPECT_FLOAT_EQ(hud->alpha(), 1.0f);
        EXPECT_TRUE(Listed("Crosshair"));
        other->gameObject()->SetActive(false);
    }
}

// What other code does to a part while the cutscene hides it still holds when the view returns.
TEST_F(FirstPersonHUDTest, APartSwitchedOffDuringTheCutsceneStaysOffAfterIt) {
    // The cutscene hides the HUD first, and other code changes two parts afterwards. Their active
    // flags must be respected on return, so the HUD can't restore a state it remembered from
    // before the cutscene.
    playerCamera->gameObject()->SetActive(false);
    other->gameObject()->SetActive(true);
    Step();
    crosshair->gameObject()->SetActive(false);  // the death screen takes the crosshair away
    unused->SetActive(true);                    // a script shows a label of its own
    Step();
    other->gameObject()->SetActive(false);
    playerCamera->gameObject()->SetActive(true);
    // Leaves time for the look to ease back in before the labels are read.
    StepSeconds(0.5f);
    EXPECT_FALSE(Listed("Crosshair"));
    EXPECT_TRUE(Listed("Unused"));
    EXPECT_TRUE(Listed("JumpLabel"));
}

TEST_F(FirstPersonHUDTest, SwitchingTheRuleOffShowsTheHUDAndAMissingPlayerCameraLeavesItAlone) {
    playerCamera->gameObject()->SetActive(false);
    other->gameObject()->SetActive(true);
    Step();
    ASSERT_FALSE(Listed("Crosshair"));
    // The cutscene camera is still on here, so the HUD can reappear only because the component was
    // disabled. Disabling has to undo the hiding, not just stop updating it.
    hud->SetEnabled(false);
    Step();
    EXPECT_TRUE(Listed("Crosshair"));
    EXPECT_TRUE(jump->IsInteractable());

    hud->SetEnabled(true);
    // The component is enabled again with the cutscene still on screen, but it has no player
    // camera to compare with. The HUD must then stay visible rather than treat the missing camera
    // as a view that is not shown.
    hud->playerCamera = nullptr;
    Step();
    EXPECT_TRUE(Listed("Crosshair"));
}

// ---- the player's rig as every level places it, played on a touchscreen ----

class RigHUDTest : public test::EngineTest {
protected:
    // Builds a small level around the real rig template and loads it like any other scene. The
    // platform flag, the touchscreen and the input preference are set before the load, so the rig
    // finds them when it wakes.
    void SetUp() override {
        EngineTest::SetUp();
        Application::SetIsMobilePlatform(true);
        screen = &InputSystem::AddDevice<Touchscreen>();
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 0);  // touch
        SceneManager::RegisterScene(1, "RigLevel", [] {
            GameObject* floor = GameObject::Create("Floor");
            floor->transform()->SetPosition({0, -0.5f, 0});
            floor->transform()->SetLocalScale({40, 1, 40});
            floor->AddComponent<BoxCollider>();
            GameObject* rig = Resources::LoadTemplate("PlayerRig");
            // A failed assert here returns from the scene's lambda alone; SetUp carries on, and
            // the asserts on the found objects below stop it.
            ASSERT_NE(rig, nullptr);
            Object::Instantiate(rig, Vector3(0, 0.1f, 0), Quaternion::identity());
            GameObject* cam = GameObject::Create("ScriptCamera");
            cam->AddComponent<Camera>()->depth = 5.0f;
            cam->SetActive(false);
        });
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(1, &error)) << error;
        // The rig is placed 0.1 above the ground, so it gets a second to land and settle before a
        // test measures its position.
        StepSeconds(1.0f);
        // The true argument takes in inactive objects; the script camera was switched off when the
        // scene was built and would be missed otherwise.
        for (Camera* c : Object::FindObjectsOfType<Camera>(true))
            if (c->gameObject()->name() == "ScriptCamera") scriptCamera = c;
        joystick = Object::FindObjectOfType<Vesk::Joystick>();
        player = Object::FindObjectOfType<Vesk::Player>();
        ASSERT_TRUE(scriptCamera && joystick && player);
        ASSERT_TRUE(UiPointer::CentreOf(joystick->gameObject()->name(), stick, error)) << error;
    }
    static bool Listed(const char* name) { return UiPointer::Labels().contains(name); }
    // The crosshair, the bars, the pause hint and the touch controls all on show.
    static bool HUDListed() { return Listed("SettingsHint") && Listed("JumpButtonLabel") && Listed("RunFieldLabel"); }
    // Not the negation of HUDListed: each demands the same answer from all three labels, so a HUD
    // that is half hidden fails both.
    static bool HUDGone() { return !Listed("SettingsHint") && !Listed("JumpButtonLabel") && !Listed("RunFieldLabel"); }
    // A missing object gives -1, which matches neither the 0 nor the 1 the tests expect, so a
    // renamed part fails instead of passing as hidden.
    static float AlphaOf(const char* name) {
        GameObject* go = GameObject::Find(name);
        return go ? CanvasGroup::AlphaAt(go->transform()) : -1.0f;
    }
    // Where the player's input asks to walk (x sideways, y forward).
    static Vector2 Move() {
        auto* tuner = Object::FindObjectOfType<Vesk::Input::PlayerInput::PlayerInputTuner>();
        return tuner && tuner->CurrentPlayerInputHandler() ? tuner->CurrentPlayerInputHandler()->MoveDirection() : Vector2();
    }
    // Sends one event for finger 0 and steps a frame, so the input has been handled by the time
    // Move is read. A press, a drag and a lift therefore take three frames.
    void Finger(TouchPhase phase, Vector2 at) {
        UiPointer::Finger(*screen, 0, phase, at);
        Step();
    }
    DialogSequence* AddLines(DialogType type, float seconds) {
        auto* sequence = new DialogSequence();
        Resources::Adopt(sequence);
        sequence->SetName(EnumName(type));
        sequence->dialogType = type;
        // Drops the sequences the rig already has for this type, so that a request by type can
        // find only the one added below.
        std::erase_if(DialogSystem::Instance()->dialogSequences(),
                      [type](const Ref<DialogSequence>& s) { return s && s->dialogType == type; });
        DialogPhrase phrase;
        phrase.subtitle = "look up there";
        // The silent clip gives the line its length, which the test relies on when it waits for
        // the dialog to end.
        phrase.audioClip = AudioClip::CreateSilence("hud_line", seconds);
        sequence->phrases.push_back(phrase);
        DialogSystem::Instance()->dialogSequences().emplace_back(sequence);
        return sequence;
    }

    Touchscreen* screen = nullptr;
    Camera* scriptCamera = nullptr;
    Vesk::Joystick* joystick = nullptr;
    Vesk::Player* player = nullptr;
    Vector2 stick;
};

TEST_F(RigHUDTest, ADialogsCameraHidesTheHUDButNotItsSubtitleAndAFingerHeldThroughItStillWalks) {
    ASSERT_TRUE(HUDListed());
    ASSERT_FLOAT_EQ(AlphaOf("Crosshair"), 1.0f);
    ASSERT_FLOAT_EQ(AlphaOf("HealthFill"), 1.0f);
    Finger(TouchPhase::Began, stick);
    Finger(TouchPhase::Moved, stick + Vector2(0, 60));
    ASSERT_GT(Move().y, 0.5f);

    // Lines that leave the controls on, seen through a cutscene camera.
    AddLines(DialogType::C2_Level4_1, 1.0f);
    // Takes away the depth of 5 the level gave this camera, so the cutscene view does not depend
    // on that advantage.
    scriptCamera->depth = 0.0f;
    DialogSystem::Instance()->AddSequence(DialogType::C2_Level4_1, {}, scriptCamera);
    // Waits up to 30 frames for the subtitle instead of assuming how soon the dialog system starts
    // it; the assert below catches one that never comes.
    for (int i = 0; i < 30 && !DialogSystem::Instance()->isPhraseShowing(); ++i) Step();
    ASSERT_TRUE(DialogSystem::Instance()->isPhraseShowing());
    EXPECT_TRUE(HUDGone());
    EXPECT_FLOAT_EQ(AlphaOf("Crosshair"), 0.0f);
    EXPECT_FLOAT_EQ(AlphaOf("HealthFill"), 0.0f);
    EXPECT_FLOAT_EQ(AlphaOf("StaminaFill"), 0.0f);
    EXPECT_TRUE(Listed("Subtitle"));
    EXPECT_TRUE(Listed("OpenSettingsButtonLabel")) << "the way to the pause panel stays";
    // The hidden joystick still follows the finger that held it.
    Finger(TouchPhase::Moved, stick + Vector2(60, 0));
    EXPECT_GT(Move().x, 0.5f);

    // The line lasts 1 second, so 1.5 seconds takes the dialog past its end. The further half
    // second lets the HUD fade back to full alpha.
    StepSeconds(1.5f);
    ASSERT_FALSE(DialogSystem::Instance()->isPlaying());
    StepSeconds(0.5f);
    EXPECT_TRUE(HUDListed());
    EXPECT_FLOAT_EQ(AlphaOf("Crosshair"), 1.0f);
    Finger(TouchPhase::Moved, stick + Vector2(0, 60));
    EXPECT_GT(Move().y, 0.5f) << "the finger held through the cutscene walks on";
    Finger(TouchPhase::Ended, stick + Vector2(0, 60));
    EXPECT_EQ(Move(), Vector2::zero());
}

TEST_F(RigHUDTest, AFingerLiftedWhileAScriptsCameraHidesTheControlsLeavesThePlayerStanding) {
    Finger(TouchPhase::Began, stick);
    Finger(TouchPhase::Moved, stick + Vector2(0, 60));
    ASSERT_GT(Move().y, 0.5f);
    scriptCamera->gameObject()->SetActive(true);  // over the player's camera, which stays on
    Step();
    EXPECT_TRUE(HUDGone());
    Finger(TouchPhase::Ended, stick + Vector2(0, 60));
    // The lift reaches the joystick although it is hidden. If it did not, the last direction would
    // stay set and the player would walk off when the view returns.
    EXPECT_EQ(Move(), Vector2::zero());
    // A finger put down on the hidden joystick does not take it.
    Finger(TouchPhase::Began, stick);
    Finger(TouchPhase::Moved, stick + Vector2(0, 60));
    EXPECT_EQ(Move(), Vector2::zero());
    // This second finger is lifted before the view comes back, so the standing check below runs
    // with no touch held.
    Finger(TouchPhase::Ended, stick + Vector2(0, 60));

    scriptCamera->gameObject()->SetActive(false);
    Step();
    EXPECT_TRUE(HUDListed());
    // Move reading zero is not enough by itself; the position is compared over half a second to
    // show that the body stays put too.
    const Vector3 at = player->transform()->position();
    StepSeconds(0.5f);
    EXPECT_LT(Vector3::Distance(player->transform()->position(), at), 0.01f) << "nothing walks on by itself";
    Finger(TouchPhase::Began, stick);
    Finger(TouchPhase::Moved, stick + Vector2(0, 60));
    EXPECT_GT(Move().y, 0.5f);
    Finger(TouchPhase::Ended, stick + Vector2(0, 60));
}

TEST_F(RigHUDTest, TheDeathScreenComesUpOverACutsceneCameraWithTheHUDStillHidden) {
    scriptCamera->gameObject()->SetActive(true);
    Step();
    ASSERT_FALSE(Listed("DeathTitle"));
    // The script camera is already over the player's when the damage lands, so the death screen
    // has to come up in a view where the HUD is hidden, and must not bring the HUD back.
    player->GetComponent<Vesk::PlayerStats::PlayerHealth>()->SetDamage(100.0f);
    StepSeconds(3.0f);
    EXPECT_TRUE(Listed("DeathTitle"));
    EXPECT_TRUE(HUDGone());
}

}  // namespace
