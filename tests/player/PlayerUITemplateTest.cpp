/*
 * Checks the on-screen controls and the settings panel copied from their template: the wiring, the
 * answer to pointers and keys, and the place of each widget on the screen. The fixture's Spawn
 * copies the template and starts it through a bootstrap object, after which a test steps a frame
 * and reaches widgets through the settings or by path. The layout tests walk the transform tree
 * with a stack and compare rectangles taken from world corners. The last ones fit the controls to
 * a player template and read the input configuration asset.
 */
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
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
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
        // The root stays inactive while the references are filled in, so the bootstrap starts with
        // all three in place when it is switched on below. Started earlier, it would find them
        // null.
        root->SetActive(false);
        bootstrap = root->AddComponent<test::PanelBootstrap>();
        bootstrap->playerInputTuner = ui->GetComponentInChildren<PlayerInput::PlayerInputTuner>();
        bootstrap->settingsInputTuner = ui->GetComponentInChildren<SettingsInput::SettingsInputTuner>();
        bootstrap->settings = ui->GetComponentInChildren<Settings>();
        ASSERT_TRUE(bootstrap->playerInputTuner && bootstrap->settingsInputTuner && bootstrap->settings);
        root->SetActive(true);
        settings = bootstrap->settings;
    }
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (0, 0) and (100,
    // 40) give (50, 20). The path is relative to the copied template's root.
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
    // A list can have the right length and still hold empty references, so the entries are checked
    // one by one.
    for (const auto& image : settings->mobileUISetup.dragHandler.dragImages) EXPECT_TRUE(image);
    EXPECT_TRUE(ui->GetComponentInChildren<PlayerInput::MobilePlayerInputHandler>());
    EXPECT_EQ(EventSystem::current(), ui->GetComponentInChildren<EventSystem>());
    // No player in this scene: the feature buttons stay hidden.
    EXPECT_FALSE(ui->transform()->Find("MobileControls/JumpButton")->gameObject()->activeSelf());
}

TEST_F(PlayerUITemplateTest, OnScreenButtonOpensThePanelAndTheJoystickMoves) {
    Spawn();
    Step();
    // Down and up at the same point make a click.
    EventSystem::PointerDown(0, Center("OpenSettingsButton"));
    EventSystem::PointerUp(0, Center("OpenSettingsButton"));
    EXPECT_TRUE(settings->IsOpen());
    // The same call opens and closes. It is used here to close the panel before the joystick is
    // tried.
    settings->OnOpenSettings();
    ASSERT_FALSE(settings->IsOpen());

    PlayerInput::IPlayerInput* input = bootstrap->playerInputTuner->CurrentPlayerInputHandler();
    const Vector2 stick = Center("MobileControls/StandardJoystick/StandardJoystickArea");
    EventSystem::PointerDown(1, stick);
    // Drags straight up from the stick's centre, so nearly the whole direction must lie in y.
    // Letting go must bring it back to exactly zero, or the player would keep walking.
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
    // A queued key takes effect with the next step.
    Keyboard::current()->QueueKey(Key::Tab, true);
    Step();
    EXPECT_TRUE(settings->IsOpen());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

// A widget's rectangle on the screen.
struct ScreenRect {
    // The lower left and upper right corners, with x0 <= x1 and y0 <= y1, which the comparisons
    // below rely on.
    float x0, y0, x1, y1;
    // The slack widens the outer rectangle: with a right edge at 100, a widget ending at 100.4
    // passes and one ending at 100.6 does not.
    bool Inside(const ScreenRect& o, float slack = 0.5f) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
    // Here the slack works the other way and shrinks the overlap, so rows that touch or share up
    // to half a unit count as apart. Rows spanning 0 to 40 and 39.6 to 80 pass; starting the
    // second at 39 would be an overlap.
    bool Overlaps(const ScreenRect& o, float slack = 0.5f) const {
        return x0 < o.x1 - slack && o.x0 < x1 - slack && y0 < o.y1 - slack && o.y0 < y1 - slack;
    }
    Vector2 Centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
};

// The object must carry a RectTransform; the result of the lookup is used without a check.
ScreenRect RectOf(const GameObject* go) {
    Vector3 c[4];
    go->GetComponent<RectTransform>()->GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// The settings panel as a player sees it: every row in the panel, none over another, labels
// centred on their buttons, rounded corners sliced, for touch and for keyboard and mouse.
TEST_F(PlayerUITemplateTest, PanelRowsLieInsideThePanelApartFromEachOther) {
    for (InputType type : {InputType::Mobile, InputType::KeyboardMouse}) {
        Spawn();
        Step();
        // Chosen before the panel is opened, so the rows are measured with this input type's
        // options on show.
        bootstrap->currentInputType->SetValue(type);
        settings->OnOpenSettings();
        Step();
        GameObject* panel = settings->settingsField.get();
        const ScreenRect panelRect = RectOf(panel);
        // The rows: each widget the player works, and each label that is not part of a widget.
        std::vector<GameObject*> rows;
        // The walk goes depth first from the panel. An inactive branch is dropped whole, which
        // keeps the options of the input type not in use out of the comparison.
        std::vector<Transform*> stack{panel->transform()};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            GameObject* go = t->gameObject();
            if (!go->activeInHierarchy()) continue;
            // The panel itself is excepted, so the walk goes into it whatever components it
            // carries.
            if (go != panel && (go->GetComponent<Selectable>() || go->GetComponent<Text>())) {
                rows.push_back(go);
                continue;  // a widget's own parts lie on it
            }
            for (Transform* child : t->children()) stack.push_back(child);
        }
        // With an empty list the loops below would compare nothing and pass.
        ASSERT_GE(rows.size(), 10u);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_TRUE(RectOf(rows[i]).Inside(panelRect)) << rows[i]->name() << " leaves the panel";
            // Starting at i + 1 compares each pair once, 45 pairs for 10 rows. That is enough, as
            // overlapping is mutual.
            for (size_t j = i + 1; j < rows.size(); ++j)
                EXPECT_FALSE(RectOf(rows[i]).Overlaps(RectOf(rows[j]))) << rows[i]->name() << " over " << rows[j]->name();
        }
        // The title stands over the panel's middle.
        EXPECT_NEAR(RectOf(ui->transform()->Find("SettingsField/SettingsTitle")->gameObject()).Centre().x,
                    panelRect.Centre().x, 0.5f);
        // Touch shows its options, a keyboard its keys; the caption reads as words.
        EXPECT_EQ(settings->inputTypeSetup.mobileField->activeInHierarchy(), type == InputType::Mobile);
        EXPECT_EQ(settings->controlsHelpText->gameObject()->activeInHierarchy(), type != InputType::Mobile);
        EXPECT_EQ(settings->inputTypeSetup.inputTypeDropdown->captionText->text,
                  type == InputType::Mobile ? "Touch" : "Keyboard and mouse");
        // The dropdown's list is drawn last, over the rows below it.
        Transform* list = settings->inputTypeSetup.inputTypeDropdown->templateObject->transform();
        EXPECT_EQ(panel->transform()->children().back(), list);
        // The next pass spawns its own panel and bootstrap. If the first ones stayed, two settings
        // panels and two event systems would exist side by side.
        Object::DestroyImmediate(ui);
        Object::DestroyImmediate(bootstrap->gameObject());
        Step();
    }
}

TEST_F(PlayerUITemplateTest, LabelsSitInTheMiddleOfTheirButtonsAndRoundedCornersAreSliced) {
    Spawn();
    Step();
    std::vector<Transform*> stack{ui->transform()};
    int labels = 0;
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        GameObject* go = t->gameObject();
        // Children are pushed before any check, so the continue statements below skip an object
        // but not its branch. Inactive objects are visited too, unlike in the panel test.
        for (Transform* child : t->children()) stack.push_back(child);
        if (const Image* image = go->GetComponent<Image>(); image && image->sprite && image->sprite->name().find("RoundedRect") != std::string::npos) {
            EXPECT_EQ(image->type, ImageType::Sliced) << go->name() << " stretches its corners";
            // Slicing keeps the corners inside the sprite's border at their size. With an empty
            // border there would be nothing to keep, whatever the image type says.
            EXPECT_FALSE(image->sprite->border.empty());
        }
        const Text* text = go->GetComponent<Text>();
        Transform* parent = t->parent();
        // Text whose parent draws no image is a free-standing caption and may be aligned as it
        // likes.
        if (!text || !parent || !parent->gameObject()->GetComponent<Image>()) continue;
        // A label on a button or a touch control.
        if (!parent->gameObject()->GetComponent<Selectable>() && parent->gameObject()->name().find("Lean") == std::string::npos &&
            parent->gameObject()->name() != "RunField")
            continue;
        ++labels;
        EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter) << go->name();
        // Alignment alone centres the text within its own rectangle. Comparing the two middles
        // shows that this rectangle is centred on the button as well.
        const Vector2 a = RectOf(go).Centre(), b = RectOf(parent->gameObject()).Centre();
        EXPECT_NEAR(a.x, b.x, 0.5f) << go->name();
        EXPECT_NEAR(a.y, b.y, 0.5f) << go->name();
    }
    // A lower bound on the count, so that a walk which finds no labels cannot pass.
    EXPECT_GE(labels, 12);  // II, <, >, JUMP, SIT, RUN, the panel's buttons
}

// The body template beside the controls: the touch handler finds the player and shows the
// controls of its features; the proxy feeds the player.
TEST_F(PlayerUITemplateTest, ControlsFitThePlayerTemplate) {
    GameObject* floor = GameObject::Create("Floor");
    // A box 1 high centred at -0.5 has its top at y = 0.
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize(Vector3(50, 1, 50));
    // The player has to be in the scene before the tuner is initialised, since the touch handler
    // looks for it. Without one the feature buttons stay hidden, as the wiring test shows.
    GameObject* body = Object::Instantiate(Resources::LoadTemplate("Player"));
    ASSERT_NE(body, nullptr);
    Player* player = body->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    GameObject* tmpl = Resources::LoadTemplate("PlayerUI");
    ui = Object::Instantiate(tmpl);
    auto* tuner = ui->GetComponentInChildren<PlayerInput::PlayerInputTuner>();
    Utils::ReactiveProperty<InputType> type{InputType::Mobile};
    SensitiveData sensitive;
    // The tuner goes first: the player is given the handler that is current after this call.
    tuner->Initialize(type, sensitive);
    player->Initialize(tuner->CurrentPlayerInputHandler(), &sensitive);
    Step();
    for (const char* control : {"MobileControls/JumpButton", "MobileControls/SitButton", "MobileControls/LeanLeft",
                                "MobileControls/LeanRight"})
        EXPECT_TRUE(ui->transform()->Find(control)->gameObject()->activeSelf()) << control;
    // Running is offered by a field on the joystick and has no button in the list above, so the
    // handler's flag is checked in its place.
    EXPECT_TRUE(ui->GetComponentInChildren<PlayerInput::MobilePlayerInputHandler>()->IsAvailableRunState);
    EXPECT_EQ(player->Input(), tuner->CurrentPlayerInputHandler());
}

}  // namespace

namespace {

// Gives the asset test the engine's set-up without the panel fixture's members.
class InputConfigAssetTest : public test::EngineTest {};

TEST_F(InputConfigAssetTest, GameAssetStartsOnTouchWithAutomaticSwitching) {
    const InputConfig* config = Resources::Load<InputConfig>("InputConfig");
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->AutoInputSwitch);
    EXPECT_FALSE(config->DebugMode);
    EXPECT_EQ(config->GetCurrentInputType(), InputType::Mobile);
    SensitiveData copy = config->GetSensitiveDataCopy();
    EXPECT_FLOAT_EQ(copy.Sensitivity(), 9.0f);
    // If the getter handed out the asset's own data, this 2 would show up in the check below in
    // place of 9.
    copy.SetSensitivity(2.0f);
    EXPECT_FLOAT_EQ(config->initialSensitiveData.Sensitivity(), 9.0f);  // the asset itself never changes
}

}  // namespace
