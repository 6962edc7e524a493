// Level 13, the star hall, played as a player plays it: he reads the six-pointed star painted
// over the exit's padlock, uses the star mark on the wall until it shows that star, opens a scare
// wagon on the way (the scare picture jumps at him), steps on the magic places along the lines
// of the star on the floor, watches the beam conjure the key in the middle, picks it up, opens
// the padlock and walks through the door to the exit. A wrong star conjures a hound that kills
// him; Restart brings the level back with no star drawn, and the stored level stays.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "characters/Dog.h"
#include "core/SaveManager.h"
#include "interaction/Inventory.h"
#include "interaction/Lock.h"
#include "levels/C3_Level3.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "player/stats/DeathScreen.h"
#include "player/stats/PlayerHealth.h"
#include "puzzles/MagicPlace.h"
#include "puzzles/WallMarkLevel3_3.h"
#include "trains/WagonOpenable2.h"

using namespace engine;

namespace {

constexpr int kLevel = 13;

using test::LoggedErrors;

// The picture a renderer shows.
std::string PictureOn(GameObject* go) {
    Renderer* r = go ? go->GetComponent<Renderer>() : nullptr;
    Texture2D* t = r && r->material() ? r->material()->mainTexture() : nullptr;
    return t ? t->name() : "";
}

class Level13Test : public test::LevelTest {
protected:
    int LevelNumber() const override { return kLevel; }
    // Only this level's dialogs count: the next level opens with its own.
    bool Hears() const override { return SceneManager::GetActiveScene().buildIndex == kLevel; }

    static C3_Level3* Level() { return Object::FindObjectOfType<C3_Level3>(); }
    static WallMarkLevel3_3* StarMark() { return Object::FindObjectOfType<WallMarkLevel3_3>(); }

    void WalkTo(Vector3 point, float radius = 0.3f) {
        ASSERT_TRUE(bot.WalkTo(point, radius, 30.0f, Dead)) << point.x << " " << point.z;
        ASSERT_FALSE(Dead()) << point.x << " " << point.z;
    }

    // Uses the star mark until it shows the picture `wanted` (or, with `matching` false, any other).
    void DrawStar(const std::string& wanted, bool matching = true) {
        WalkTo({-2.7f, 0, 1.4f}, 0.2f);
        GameObject* mark = StarMark()->gameObject();
        for (int tap = 0; tap < 60; ++tap) {
            ASSERT_TRUE(bot.TapAt(mark->transform()->position()));
            const std::string shown = PictureOn(mark);
            ASSERT_FALSE(shown.empty());
            if ((shown == wanted) == matching) return;
        }
        FAIL() << "the star mark never showed what was wanted";
    }

    // Where the places stand, as their discs on the floor show.
    static std::vector<Vector3> Places() {
        std::vector<Vector3> at;
        for (const Ref<MagicPlace>& p : Level()->magicPlaces()) at.push_back(p->transform()->position());
        return at;
    }

    // Onto the places along the star's lines, each lighting up under his feet as he gets there.
    void StepThePlaces() {
        const std::vector<Vector3> places = Places();
        ASSERT_EQ(places.size(), 5u);
        // In through the middle of the hall, between the two nearest places.
        WalkTo({0, 0, 7.5f});
        for (size_t i = 0; i < places.size(); ++i) {
            WalkTo(places[i], 0.25f);
            StepSeconds(0.1f);
            MagicPlace* place = Level()->magicPlaces()[i].get();
            if (i + 1 < places.size()) {
                ASSERT_TRUE(place->isLit()) << i;
            }
        }
    }

    // Jack's view is back after the beam has conjured its object.
    void WatchTheCutscene() {
        ASSERT_TRUE(bot.WaitUntil([] { return Level()->spawnedObject() && !Level()->isSolving(); }, 45.0f));
        Frame();
    }

    void OpenAScareWagon() {
        WalkTo({0, 0, 7.5f});
        WalkTo({-3.8f, 0, 10.0f}, 0.2f);
        GameObject* wagon = GameObject::Find("ScareWagonLeft");
        ASSERT_NE(wagon, nullptr);
        Transform* button = wagon->transform()->Find("wagon/openButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(bot.TapAt(button->position()));
        EXPECT_TRUE(wagon->GetComponent<WagonOpenable2>()->isOpen);
        // The scare picture fills the screen for a moment and goes.
        EXPECT_TRUE(Level()->scareCanvas->activeInHierarchy());
        ASSERT_TRUE(bot.WaitUntil([] { return !Level()->scareCanvas->activeInHierarchy(); }, 1.5f));
        WalkTo({0, 0, 7.5f});
    }

    void PlayThrough() {
        const std::string hint = PictureOn(GameObject::Find("StarHint"));
        ASSERT_FALSE(hint.empty());
        DrawStar(hint);
        if (HasFatalFailure()) return;
        OpenAScareWagon();
        if (HasFatalFailure()) return;

        // The exit is shut: the doors stand in the way.
        GameObject* door = GameObject::Find("ExitDoor");
        Transform* doorLeft = door->transform()->Find("doorLeft");
        EXPECT_NEAR(doorLeft->localEulerAngles().y, 0.0f, 0.01f);

        StepThePlaces();
        if (HasFatalFailure()) return;
        WatchTheCutscene();
        if (HasFatalFailure()) return;

        // The key floats where the places were; he picks it up and it comes into his hand.
        GameObject* key = Level()->spawnedObject();
        const Vector3 keyAt = key->transform()->position();
        WalkTo({keyAt.x, 0, keyAt.z - 1.3f}, 0.2f);
        ASSERT_TRUE(bot.TapAt(keyAt));
        Frame();
        ASSERT_TRUE(Object::FindObjectOfType<Inventory>()->HasItem(ItemType::Key));

        // Past the chicken's round to the padlock beside the door.
        Lock* lock = Level()->lockObj.get();
        WalkTo({1.4f, 0, 20.7f}, 0.2f);
        ASSERT_TRUE(bot.TapAt(lock->transform()->position()));
        EXPECT_TRUE(lock->isOpened);
        EXPECT_FALSE(Object::FindObjectOfType<Inventory>()->HasItem(ItemType::Key));
        ASSERT_TRUE(bot.WaitUntil([&] { return std::abs(doorLeft->localEulerAngles().y - 270.0f) < 1.0f; }, 5.0f));

        WalkTo({0, 0, 21.0f}, 0.2f);
        WalkOntoTheFinish();

        std::set<std::string> distinct(heard.begin(), heard.end());
        EXPECT_EQ(distinct, (std::set<std::string>{"C3_Level3_Chicken", "C3_Level3_Variatns", "C3_Level3_Points"}));
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    }
};

TEST_P(Level13Test, TheStarOverTheLockConjuresTheKeyThatOpensTheDoorToTheExit) { PlayThrough(); }

TEST_P(Level13Test, AWrongStarConjuresAHoundThatKillsAndRestartBringsTheLevelBackWithNoStar) {
    const std::string hint = PictureOn(GameObject::Find("StarHint"));
    DrawStar(hint, false);
    if (HasFatalFailure()) return;
    StepThePlaces();
    if (HasFatalFailure()) return;
    WatchTheCutscene();
    if (HasFatalFailure()) return;
    ASSERT_NE(Level()->spawnedObject()->GetComponent<Dog>(), nullptr);
    // The hound runs at him wherever he goes.
    bot.WalkTo({0, 0, 7.5f}, 0.3f, 10.0f, Dead);
    ASSERT_TRUE(bot.WaitUntil(Dead, 10.0f));

    Ref<C3_Level3> before = Level();
    RestartFromTheDeathScreen();
    EXPECT_FALSE(before);
    ASSERT_NE(Level(), nullptr);
    // No star is drawn in the new attempt; the places are back and dark, and nothing is conjured.
    EXPECT_EQ(WallMarkLevel3_3::currentStarIndex.value, -1);
    EXPECT_EQ(Level()->magicPlaces().size(), 5u);
    for (const Ref<MagicPlace>& place : Level()->magicPlaces()) EXPECT_FALSE(place->isLit());
    EXPECT_EQ(Object::FindObjectOfType<Dog>(), nullptr);
    // The places' hint was said once this run.
    heard.clear();
    StepThePlaces();
    StepSeconds(1.0f);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "C3_Level3_Points"), 0);
}

TEST_P(Level13Test, TheDoorStaysShutWithoutTheKey) {
    // Straight through the hall to the door, tapping the padlock with an empty hand.
    WalkTo({0, 0, 7.5f});
    WalkTo({-4.2f, 0, 14.0f});
    WalkTo({-1.0f, 0, 20.5f});
    Lock* lock = Level()->lockObj.get();
    WalkTo({1.4f, 0, 20.7f}, 0.2f);
    ASSERT_TRUE(bot.TapAt(lock->transform()->position()));
    EXPECT_FALSE(lock->isOpened);
    bot.WalkTo({0, 0, 25.5f}, 0.2f, 5.0f);
    EXPECT_LT(bot.Feet().z, 21.9f);
    StepSeconds(2.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
    EXPECT_FALSE(Level()->isDoorOpened());
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level13Test, ::testing::Values(13, 29, 47), test::SeedName);

// The same level with a gamepad: the right stick turns, the left stick walks, the right trigger
// uses what the crosshair shows.
LEVEL_TEST_WITH_DEVICE(Level13, Gamepad, APlayerWithAGamepadSolvesTheLevel, 29) { PlayThrough(); }

// The same level on a touchscreen, the game's own default.
LEVEL_TEST_WITH_DEVICE(Level13, Touch, APlayerOnATouchscreenSolvesTheLevel, 47) { PlayThrough(); }

}  // namespace
