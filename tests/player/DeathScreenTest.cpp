/*
 * Runs a small level through the player's death and checks what the death screen does next. Damage
 * enters through the health component, whose static death event reaches the screen; the screen
 * hides the crosshair and inventory bar, starts its clip and three seconds later shows the buttons
 * and frees the cursor. The buttons carry scene calls by name, which reload the level or load the
 * menu. The fixture loads the level anew for each test, and time moves only through the step
 * helpers.
 */
#include "EngineTest.h"
#include "core/LoadingManager.h"
#include "core/SaveManager.h"
#include "interaction/PlayerController.h"
#include "platform/animation/Animation.h"
#include "platform/core/CallList.h"
#include "platform/core/Cursor.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "player/stats/DeathScreen.h"
#include "player/stats/PlayerHealth.h"

using namespace engine;
using Vesk::PlayerStats::DeathScreen;
using Vesk::PlayerStats::PlayerHealth;

namespace {

// A scene call to a death screen operation, as the buttons carry it.
SceneCall DeathCall(GameObject* screen, const char* method) {
    SceneCall call;
    call.target = screen;
    // Component and method travel as strings, so renaming the class or either operation compiles
    // cleanly and shows up only when a button is pressed.
    call.component = "DeathScreen";
    call.method = method;
    return call;
}

// Level 2: a player with health and the death screen with its buttons, crosshair and bar.
void BuildLevel() {
    GameObject* body = GameObject::Create("Player");
    body->SetTag("Player");
    body->AddComponent<PlayerHealth>();
    body->AddComponent<PlayerController>()->uiCanvas = GameObject::Create("Controls");

    GameObject* hud = GameObject::Create("HUD");
    GameObject* aim = GameObject::Create("Crosshair", hud->transform());
    GameObject* bar = GameObject::Create("InventoryBar", hud->transform());
    GameObject* screenObject = GameObject::Create("DeathScreen");
    auto* animation = screenObject->AddComponent<Animation>();
    // The clip must not start with the scene, otherwise the playing check after a death would
    // prove nothing.
    animation->playAutomatically = false;
    animation->AddClip("Death", 1.0f);
    animation->clip = "Death";
    GameObject* buttons = GameObject::Create("Buttons", screenObject->transform());
    // The buttons start hidden, so finding them active later means that the screen turned them on.
    buttons->SetActive(false);
    auto* restart = GameObject::Create("Restart", buttons->transform())->AddComponent<Button>();
    restart->onClickCalls.calls.push_back(DeathCall(screenObject, "Restart"));
    auto* menu = GameObject::Create("Menu", buttons->transform())->AddComponent<Button>();
    menu->onClickCalls.calls.push_back(DeathCall(screenObject, "Exit"));
    auto* screen = screenObject->AddComponent<DeathScreen>();
    screen->buttonsParent = buttons;
    screen->inventory = bar;
    screen->aim = aim;
}

class DeathScreenTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        // Index 2 is the level under test and index 0 is where the menu button leads; the tests
        // compare the active build index with these numbers.
        SceneManager::RegisterScene(0, "Menu", [] { GameObject::Create("MenuMarker"); });
        SceneManager::RegisterScene(2, "Level", [] { BuildLevel(); });
        ASSERT_TRUE(SceneManager::LoadSceneNow(2));
        Step();
    }
    // These helpers search afresh on each call because a restart replaces the objects. Buttons()
    // dereferences the screen, so call it only while a scene with a death screen is loaded.
    static GameObject* Find(const char* path) { return GameObject::Find(path); }
    static PlayerHealth* Health() { return Object::FindObjectOfType<PlayerHealth>(); }
    static DeathScreen* Screen() { return Object::FindObjectOfType<DeathScreen>(); }
    static GameObject* Buttons() { return Screen()->buttonsParent.get(); }
    static int ActiveScene() { return SceneManager::GetActiveScene().buildIndex; }
};

TEST_F(DeathScreenTest, DeathHidesThePlayInterfaceAndShowsTheButtonsExactlyThreeSecondsLater) {
    Cursor::SetVisible(false);
    Cursor::SetLockState(CursorLockMode::Locked);
    Health()->SetDamage(100.0f);
    EXPECT_TRUE(Screen()->GetComponent<Animation>()->isPlaying());
    EXPECT_FALSE(Screen()->aim->activeSelf());
    EXPECT_FALSE(Screen()->inventory->activeSelf());
    // Three seconds are 180 steps at 60 per second. After 179 the buttons and cursor must still be
    // hidden, and the single step that follows must bring both.
    Step(179);
    EXPECT_FALSE(Buttons()->activeSelf());
    EXPECT_FALSE(Cursor::visible());
    Step();
    EXPECT_TRUE(Buttons()->activeSelf());
    EXPECT_TRUE(Cursor::visible());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
}

TEST_F(DeathScreenTest, DamageThatLeavesThePlayerAliveShowsNothing) {
    // One point of health is left, so no death is raised, and four seconds outlast the
    // three-second delay.
    Health()->SetDamage(99.0f);
    StepSeconds(4.0f);
    EXPECT_FALSE(Buttons()->activeSelf());
    EXPECT_TRUE(Screen()->aim->activeSelf());
}

TEST_F(DeathScreenTest, RestartReloadsTheLevelAndKeepsTheStoredLevel) {
    SaveManager::SetCurrentLevelNumber(2);
    // The reference turns false once its object is destroyed, which a raw pointer could not show.
    Ref<PlayerHealth> before(Health());
    Health()->SetDamage(100.0f);
    StepSeconds(3.1f);
    Find("DeathScreen/Buttons/Restart")->GetComponent<Button>()->Press();
    StepSeconds(1.5f);
    EXPECT_FALSE(before);
    EXPECT_EQ(ActiveScene(), 2);
    ASSERT_NE(Health(), nullptr);
    EXPECT_FLOAT_EQ(Health()->Health(), 100.0f);
    EXPECT_FALSE(Buttons()->activeSelf());
    EXPECT_EQ(SaveManager::currentLevelNumber(), 2);
    // The fresh death screen hears the next death, the old one is gone.
    Health()->SetDamage(100.0f);
    StepSeconds(3.1f);
    EXPECT_TRUE(Buttons()->activeSelf());
    // The event is static and outlives scenes, so a count of one proves that the destroyed screen
    // removed its handler.
    EXPECT_EQ(PlayerHealth::PlayerDeath.Count(), 1u);
}

TEST_F(DeathScreenTest, MenuGoesBackToTheMenu) {
    SaveManager::SetCurrentLevelNumber(2);
    Health()->SetDamage(100.0f);
    StepSeconds(3.1f);
    Find("DeathScreen/Buttons/Menu")->GetComponent<Button>()->Press();
    StepSeconds(1.5f);
    EXPECT_EQ(ActiveScene(), 0);
    // Going to the menu loads scene 0 but must leave the stored level at 2.
    EXPECT_EQ(SaveManager::currentLevelNumber(), 2);
}

TEST_F(DeathScreenTest, ADisabledDeathScreenDoesNotListen) {
    Screen()->SetEnabled(false);
    Health()->SetDamage(100.0f);
    StepSeconds(3.5f);
    EXPECT_FALSE(Buttons()->activeSelf());
    EXPECT_TRUE(Screen()->aim->activeSelf());
}

}  // namespace
