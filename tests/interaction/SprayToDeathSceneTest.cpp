/*
 * Plays one continuous run through a small scene with simulated keys and clicks: walk to a pickup,
 * take it, watch its dialog, die in the zone behind it and restart. The fixture registers its
 * resources and saved settings first, then loads the scene and caches pointers to its main
 * objects. The test's stages depend on each other, since each starts from the position, inventory
 * and dialog state that the one before left behind. The restart replaces the scene's objects, so
 * the cached pointers have to be looked up again before the last checks.
 */
#include <fstream>
#include <stdexcept>

#include "EngineTest.h"
#include "SceneFiles.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/AimActionChecker.h"
#include "interaction/HandItem.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryUI.h"
#include "interaction/ItemPickup.h"
#include "interaction/PlayerController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/physics/Collider.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/stats/PlayerHealth.h"

using namespace engine;

namespace {

// Serves as the scene's build index and as the stored level number, so the checks after the
// restart compare both with it.
constexpr int kScene = 1;

// A small level: the assembled player on a floor, a spray can at eye height ahead, a deadly
// zone behind it, the dialog system and the death screen. Played with keyboard and mouse.
class SprayToDeathSceneTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The item template and the sound are registered before LoadSceneNow, so both exist under
        // their names by the time the scene's objects are created.
        HandItem* spray = Resources::CreateTemplate("TestSpray")->AddComponent<HandItem>();
        spray->itemType = ItemType::Spray;
        spray->itemName = "Spray";
        Resources::Add("TestPickupSound", AudioClip::CreateSilence("TestPickupSound", 0.3f));
        test::UseTestScene(kScene, "interaction/scenes/SprayToDeathScene.json");
        // A desktop player: the saved input type is keyboard and mouse.
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(kScene);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(kScene, &error)) << error;
        Step(3);
        Find();
    }
    // Holds raw pointers into the loaded scene, so it must run again after every reload; the test
    // asserts the ones it needs before using them.
    void Find() {
        player = Object::FindObjectOfType<PlayerController>();
        body = Object::FindObjectOfType<Vesk::Player>();
        checker = Object::FindObjectOfType<AimActionChecker>();
        dialogs = DialogSystem::Instance();
    }
    // Holds W until `done` holds, at most `seconds`.
    template <class F>
    bool WalkUntil(F done, float seconds) {
        Keyboard::current()->QueueKey(Key::W, true);
        bool reached = false;
        // The condition is tested before each step, so one that already holds costs no walking.
        // The key is released on success and on timeout alike, and the extra Step lets the release
        // take effect before the caller goes on.
        for (float t = 0; t < seconds && !(reached = done()); t += 1.0f / 60.0f) Step();
        Keyboard::current()->QueueKey(Key::W, false);
        Step();
        return reached;
    }

    PlayerController* player = nullptr;
    Vesk::Player* body = nullptr;
    AimActionChecker* checker = nullptr;
    DialogSystem* dialogs = nullptr;
};

TEST_F(SprayToDeathSceneTest, SprayPickedUpWithItsDialogThenDeathAndRestartKeepTheStoredLevel) {
    ASSERT_NE(player, nullptr);
    ASSERT_NE(checker, nullptr);
    ASSERT_NE(dialogs, nullptr);
    // Leaving out the first letter matches both "Error" and "error" in the log.
    EXPECT_FALSE(test::Logged("rror"));
    Ref<GameObject> pickup = GameObject::Find("SprayPickup");
    ASSERT_TRUE(pickup);

    // Walk up to the can until the crosshair turns green on it, then click.
    ASSERT_TRUE(WalkUntil([&] { return checker->currentHit().collider() &&
                                       checker->currentHit().collider()->gameObject() == pickup.get(); },
                          5.0f));
    EXPECT_EQ(checker->aimUI->color, Color(0, 1, 0, 1));
    ClickAt({640, 360});
    EXPECT_FALSE(pickup);
    Inventory* inventory = player->inventory.get();
    ASSERT_EQ(inventory->ItemsCount(), 1);
    EXPECT_EQ(inventory->GetItem(0)->itemType, ItemType::Spray);
    ASSERT_NE(player->equippedHandItem(), nullptr);
    EXPECT_EQ(player->equippedHandItem()->itemType, ItemType::Spray);
    EXPECT_EQ(player->equippedHandItem()->transform()->parent(), player->handTransform.get());
    InventoryUI* bar = Object::FindObjectOfType<InventoryUI>();
    ASSERT_EQ(bar->slots().size(), 1u);
    EXPECT_EQ(bar->slots()[0]->nameText->text, "Spray");

    // The pickup's dialog: the speaker in bold, then the line.
    Text* subtitle = dialogs->subtitleText.get();
    bool shown = false;
    // rfind with position 0 can match only at the start, so this is a prefix test. The line gets
    // up to 60 frames to appear.
    for (int i = 0; i < 60 && !shown; ++i) {
        Step();
        shown = subtitle->text.rfind("<b>JACK</b>: ", 0) == 0;
    }
    EXPECT_TRUE(shown) << subtitle->text;
    EXPECT_NE(subtitle->text.find("spray"), std::string::npos);

    // On into the deadly zone.
    auto* health = player->GetComponent<Vesk::PlayerStats::PlayerHealth>();
    ASSERT_TRUE(WalkUntil([&] { return health->health <= 0.0f; }, 8.0f));
    EXPECT_EQ(player->equippedHandItem(), nullptr);
    EXPECT_FALSE(GameObject::Find("MobileControls"));
    GameObject* buttons = GameObject::Find("Death")->transform()->Find("DeathButtons")->gameObject();
    // The two waits bracket a delay of 3 s: still hidden after 2.9 s, shown by 3.1 s.
    StepSeconds(2.9f);
    EXPECT_FALSE(buttons->activeSelf());
    StepSeconds(0.2f);
    ASSERT_TRUE(buttons->activeSelf());

    // Restart reloads the same level; the stored level stays.
    Ref<PlayerController> before = player;
    ClickAt(CentreOf("Restart"));
    StepSeconds(1.5f);
    // The Ref turns false once the old player is destroyed, which shows that the scene was rebuilt
    // and not merely reset.
    EXPECT_FALSE(before);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kScene);
    EXPECT_EQ(SaveManager::currentLevelNumber(), kScene);
    Find();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->inventory->ItemsCount(), 0);
    EXPECT_FLOAT_EQ(player->GetComponent<Vesk::PlayerStats::PlayerHealth>()->health, 100.0f);
    EXPECT_TRUE(GameObject::Find("SprayPickup"));
    EXPECT_FALSE(test::Logged("rror"));
}

}  // namespace
