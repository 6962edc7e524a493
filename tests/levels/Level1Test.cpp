// Level 1, the station platform, played as a keyboard-and-mouse player plays it: the door
// refuses him, he finds the spray behind the spawn, paints the wagons' pictures to match the
// icons on the wall, presses the check button and walks through the opened door to the exit.
// The bot reads only what a player sees: the icons' pictures, the marks' pictures, the labels.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "core/SaveManager.h"
#include "interaction/ConditionManager.h"
#include "interaction/Inventory.h"
#include "interaction/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Mouse.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "player/Player.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/WallMarkLevel1.h"

using namespace engine;

namespace {

constexpr int kLevel = 1;

using test::LoggedErrors;

GameObject* Find(const std::string& path) {
    size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

// The picture a renderer shows.
std::string PictureOn(GameObject* go) {
    Renderer* r = go ? go->GetComponent<Renderer>() : nullptr;
    Texture2D* t = r && r->material() ? r->material()->mainTexture() : nullptr;
    return t ? t->name() : "";
}

class Level1Test : public test::LevelTest {
protected:
    int LevelNumber() const override { return kLevel; }

    // The picture the icon of wagon `number` asks for, read off the wall.
    std::string WantedFor(int number) {
        for (const char* icon : {"Icon1", "Icon2"}) {
            GameObject* label = Find(std::string(icon) + "/wagonLabel");
            if (label && label->GetComponent<TextMesh>()->text == "WAGON " + std::to_string(number))
                return PictureOn(Find(std::string(icon) + "/picture"));
        }
        return "";
    }
    std::string ProgressOf(const char* icon) { return Find(std::string(icon) + "/progressText")->GetComponent<TextMesh>()->text; }
    float ButtonPressed() { return Find("CheckButton/cap")->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0); }

    void WalkTo(Vector3 point, float radius = 0.3f) { ASSERT_TRUE(bot.WalkTo(point, radius, 30.0f)) << point.x << " " << point.z; }
    void PressCheckButton() {
        WalkTo({1.0f, 0, 14.6f});
        ASSERT_TRUE(bot.TapAt(Find("CheckButton")->transform()->position()));
    }
    void FindTheSpray() {
        WalkTo({0.0f, 0, 0.5f});
        WalkTo({-1.4f, 0, -5.0f});
        GameObject* can = GameObject::Find("SprayPickup");
        ASSERT_NE(can, nullptr);
        ASSERT_TRUE(bot.TapAt(can->transform()->position()));
        Frame();
    }
    // Sprays each mark until it shows the picture its wagon's icon asks for.
    void PaintTheWagons() {
        std::vector<WallMarkLevel1*> marks = Object::FindObjectsOfType<WallMarkLevel1>();
        ASSERT_EQ(marks.size(), 5u);
        std::sort(marks.begin(), marks.end(), [](WallMarkLevel1* a, WallMarkLevel1* b) {
            return a->transform()->position().z < b->transform()->position().z;
        });
        for (WallMarkLevel1* mark : marks) {
            const std::string wagon = mark->transform()->parent()->gameObject()->name();
            const std::string wanted = WantedFor(wagon == "Wagon1" ? 1 : 2);
            ASSERT_FALSE(wanted.empty()) << wagon;
            const Vector3 at = mark->transform()->position();
            WalkTo({1.3f, 0, at.z}, 0.25f);
            for (int spray = 0; spray < 20 && PictureOn(mark->gameObject()) != wanted; ++spray) {
                ASSERT_TRUE(bot.TapAt(at));
                bot.WaitUntil([] { return false; }, 0.45f);  // the can's 0.4 s of spraying
            }
            ASSERT_EQ(PictureOn(mark->gameObject()), wanted) << wagon;
        }
    }

    // The whole level as a player plays it: the opening lines, a wrong press, the spray, the
    // pictures, the right press, through the door into the next level.
    void PlayThrough() {
        // Jack's first lines, by the wall beside the spawn.
        WalkTo({-1.9f, 0, 1.0f});
        ASSERT_TRUE(bot.WaitUntil([&] { return !heard.empty(); }, 3.0f));

        // Straight to the door: it is shut; the button says how wrong the wagons are and springs back.
        PressCheckButton();
        EXPECT_EQ(ButtonPressed(), 100.0f);
        EXPECT_EQ(ProgressOf("Icon1"), "0 / 3");
        EXPECT_EQ(ProgressOf("Icon2"), "0 / 2");
        ASSERT_TRUE(bot.WaitUntil([&] { return ButtonPressed() == 0.0f; }, 1.0f));
        EXPECT_TRUE(ConditionManager::Instance()->GetCondition(LevelCondition::Level1_ButtonPressed));
        GameObject* doorLeft = Find("ExitDoor/doorLeft");
        EXPECT_NEAR(doorLeft->transform()->localEulerAngles().y, 0.0f, 0.01f);

        FindTheSpray();
        auto* player = Object::FindObjectOfType<PlayerController>();
        ASSERT_NE(player->equippedHandItem(), nullptr);
        EXPECT_EQ(player->equippedHandItem()->itemType, ItemType::Spray);

        PaintTheWagons();
        EXPECT_TRUE(ConditionManager::Instance()->GetCondition(LevelCondition::Level1_WagonsFilled));

        PressCheckButton();
        EXPECT_EQ(ProgressOf("Icon1"), "3 / 3");
        EXPECT_EQ(ProgressOf("Icon2"), "2 / 2");
        // The door turns 2 s after the press, over a second.
        ASSERT_TRUE(bot.WaitUntil([&] { return std::abs(doorLeft->transform()->localEulerAngles().y - 90.0f) < 1.0f; }, 4.0f));
        EXPECT_EQ(ButtonPressed(), 100.0f);

        WalkTo({0.0f, 0, 14.8f});
        EXPECT_TRUE(bot.WalkTo(GameObject::Find("Finish")->transform()->position(), 0.2f, 15.0f,
                               [] { return SceneManager::GetActiveScene().buildIndex != kLevel; }));
        StepSeconds(1.5f);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel + 1);
        EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel + 1);

        // Every line of the level was heard on the way (the scares each end in Jack's fright).
        std::set<std::string> distinct(heard.begin(), heard.end());
        EXPECT_EQ(distinct, (std::set<std::string>{"Level1_WhatHappened", "Level1_Door", "Level1_FindSpray", "Level1_OhShit",
                                                   "Level1_PickedUpSpray", "Level1_Solved"}));
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "Level1_OhShit"), 2);
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    }
};

TEST_P(Level1Test, FindTheSprayPaintTheWagonsPressTheButtonAndWalkThroughTheDoor) { PlayThrough(); }

TEST_P(Level1Test, HoldingForwardFromTheSpawnEndsAtTheShutDoor) {
    // W held straight on (pressed again whenever a dialog took the controls) for half a minute.
    EXPECT_FALSE(bot.WalkTo(bot.Feet() + Vector3(0, 0, 30), 0.2f, 30.0f,
                            [] { return SceneManager::GetActiveScene().buildIndex != kLevel; }));
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
    EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel);
    // Stopped at the door, the chickens fallen on the way.
    const float z = bot.Feet().z;
    EXPECT_GT(z, 15.0f);
    EXPECT_LT(z, 15.9f);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Level1_OhShit"), heard.end());
}

TEST_P(Level1Test, DeathOnTheLiveRailRestartsWithNewPicturesAndKeepsTheStoredLevel) {
    const std::string before = WantedFor(1) + "," + WantedFor(2);
    auto* health = Object::FindObjectOfType<Vesk::PlayerStats::PlayerHealth>();
    bot.WalkTo({4.0f, 0, 1.0f}, 0.2f, 10.0f, [&] { return health->health <= 0.0f; });
    ASSERT_EQ(health->health, 0.0f);
    // The death screen's buttons come up after its animation.
    ASSERT_TRUE(bot.WaitUntil([] { return GameObject::Find("RestartButton") != nullptr; }, 5.0f));

    // Click RESTART as a player does: the pointer over it, the button down and up.
    Vector3 corners[4];
    GameObject::Find("RestartButton")->GetComponent<RectTransform>()->GetWorldCorners(corners);
    const Vector2 centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    Mouse::current()->QueuePosition(centre);
    Frame();
    Mouse::current()->QueueButton(MouseButton::Left, true);
    EventSystem::PointerDown(-1, centre);
    Frame();
    Mouse::current()->QueueButton(MouseButton::Left, false);
    EventSystem::PointerUp(-1, centre);
    Frame();
    StepSeconds(1.5f);

    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
    EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel);
    const std::string after = WantedFor(1) + "," + WantedFor(2);
    EXPECT_NE(after, before);
    EXPECT_EQ(ProgressOf("Icon1"), "0 / 3");
    EXPECT_GT(Object::FindObjectOfType<Vesk::PlayerStats::PlayerHealth>()->health, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level1Test, ::testing::Values(11, 23, 47), test::SeedName);

// The same level with a gamepad: the right stick turns, the left stick walks, the right trigger
// uses what the crosshair shows.
LEVEL_TEST_WITH_DEVICE(Level1, Gamepad, APlayerWithAGamepadSolvesTheLevel, 11) { PlayThrough(); }

// The same level on a touchscreen, the game's own default: a finger on the joystick walks, a
// finger dragged on the right half turns, a tap there uses what the crosshair shows.
LEVEL_TEST_WITH_DEVICE(Level1, Touch, APlayerOnATouchscreenSolvesTheLevel, 23) { PlayThrough(); }

}  // namespace
