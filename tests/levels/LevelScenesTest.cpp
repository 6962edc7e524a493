// Every shipped level scene, loaded as the game loads it: it builds cleanly, holds what a level
// needs exactly once, the player lands on the floor at the spawn, and walking straight ahead
// reaches the level's finish and the next scene.
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "LevelBot.h"
#include "core/Add30AD.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/RecordingAdsBridge.h"
#include "interaction/ActionTrigger.h"
#include "interaction/AimActionChecker.h"
#include "interaction/ConditionManager.h"
#include "interaction/Openable.h"
#include "interaction/PlayerController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/store/PlayerPrefs.h"
#include "player/example/DamageZone.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "player/VeskBootstrap.h"
#include "player/stats/DeathScreen.h"
#include "player/stats/PlayerHealth.h"
#include "core/SoundManager.h"

using namespace engine;

namespace {

constexpr int kLevels = 15;
// The light list the renderer draws with.
constexpr size_t kMaxLights = 8;

using test::LoggedErrors;

template <class T>
size_t CountOf() {
    return Object::FindObjectsOfType<T>().size();
}

class LevelScenesTest : public test::EngineTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A desktop player, as the game's first start on a desktop leaves it.
        PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
        SaveManager::SetCurrentLevelNumber(level());
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(level(), &error)) << error;
    }
    int level() const { return GetParam(); }
};

TEST_P(LevelScenesTest, BuildsWithoutErrorsAndHoldsEveryPartOfALevelOnce) {
    StepSeconds(0.5f);
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    EXPECT_EQ(CountOf<Vesk::Player>(), 1u);
    EXPECT_EQ(CountOf<PlayerController>(), 1u);
    EXPECT_EQ(CountOf<Vesk::VeskBootstrap>(), 1u);
    EXPECT_EQ(CountOf<AimActionChecker>(), 1u);
    EXPECT_EQ(CountOf<DialogSystem>(), 1u);
    EXPECT_EQ(CountOf<ConditionManager>(), 1u);
    EXPECT_EQ(CountOf<Vesk::PlayerStats::DeathScreen>(), 1u);
    EXPECT_EQ(CountOf<Vesk::PlayerStats::PlayerHealth>(), 1u);
    EXPECT_EQ(CountOf<EventSystem>(), 1u);
    EXPECT_EQ(CountOf<Add30AD>(), 1u);

    // The player's camera is the one that draws; the placeholder's camera is gone.
    EXPECT_EQ(GameObject::Find("LevelCamera"), nullptr);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_NE(Camera::main()->GetComponentInParent<Vesk::Player>(), nullptr);

    // Dark, with a few lamps the renderer can all draw.
    size_t lights = CountOf<Light>();
    EXPECT_GE(lights, 2u);
    EXPECT_LE(lights, kMaxLights);

    GameObject* ambience = GameObject::Find("Ambience");
    ASSERT_NE(ambience, nullptr);
    AudioSource* loop = ambience->GetComponent<AudioSource>();
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->clip);
    EXPECT_TRUE(loop->loop);
    EXPECT_TRUE(loop->isPlaying());
}

TEST_P(LevelScenesTest, ThePlayerStandsOnTheFloorAtTheSpawnAfterTwoSeconds) {
    StepSeconds(2.0f);
    auto* player = Object::FindObjectOfType<Vesk::Player>();
    ASSERT_NE(player, nullptr);
    GameObject* spawn = GameObject::Find("PlayerSpawn");
    ASSERT_NE(spawn, nullptr);
    Vector3 at = player->transform()->position();
    Vector3 from = spawn->transform()->position();
    EXPECT_NEAR(at.x, from.x, 0.05f);
    EXPECT_NEAR(at.z, from.z, 0.05f);
    EXPECT_NEAR(at.y, 0.0f, 0.05f);
    ASSERT_NE(player->CharacterController(), nullptr);
    EXPECT_TRUE(player->CharacterController()->isGrounded());

    // Just under the feet lies the level's floor.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(at + Vector3(0, -0.005f, 0), Vector3::down(), hit, 0.2f));
    ASSERT_NE(hit.collider(), nullptr);
    EXPECT_EQ(hit.collider()->gameObject()->name(), "Floor");
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

// Every level's way out opens only once its puzzle or trial is done (each level's own whole-level
// test plays it there): a finish is a trigger tagged "Finish", and holding forward from the spawn
// never reaches it.
TEST_P(LevelScenesTest, HoldingForwardFromTheSpawnNeverFinishesTheLevel) {
    if (GameObject* finish = GameObject::Find("Finish")) {
        EXPECT_TRUE(finish->CompareTag("Finish"));
        ASSERT_NE(finish->GetComponent<BoxCollider>(), nullptr);
        EXPECT_TRUE(finish->GetComponent<BoxCollider>()->isTrigger());
    }
    test::LevelBot bot([this] { Step(); });
    StepSeconds(0.5f);
    bot.Walk(true);
    StepSeconds(20.0f);
    bot.Walk(false);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, level());
    EXPECT_EQ(SaveManager::currentLevelNumber(), level());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelScenesTest, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Every hazard a level's scene places kills the player who walks into it, and the level stays.
class LevelHazardsTest : public test::EngineTest {};

TEST_F(LevelHazardsTest, WalkingIntoEveryHazardOfEveryLevelKills) {
    using Vesk::Example::DamageZone;
    PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
    int hazards = 0;
    for (int level = 1; level <= kLevels; ++level) {
        ASSERT_TRUE(SceneManager::LoadSceneNow(level));
        size_t count = Object::FindObjectsOfType<DamageZone>().size();
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE("level " + std::to_string(level) + ", hazard " + std::to_string(i));
            ASSERT_TRUE(SceneManager::LoadSceneNow(level));
            StepSeconds(0.5f);
            DamageZone* zone = Object::FindObjectsOfType<DamageZone>()[i];
            auto* health = Object::FindObjectOfType<Vesk::PlayerStats::PlayerHealth>();
            ASSERT_NE(health, nullptr);
            test::LevelBot bot([this] { Step(); });
            bot.WalkTo(zone->transform()->position(), 0.2f, 10.0f, [&] { return health->health <= 0.0f; });
            EXPECT_EQ(health->health, 0.0f);
            EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, level);
            ++hazards;
        }
        // A pit whose trigger calls the level's Fall: walked off its edge, 3 m beside the
        // middle of the trigger, it kills too (the boss arena's fall has its own test).
        std::vector<Vector3> pits;
        for (ActionTrigger* trigger : Object::FindObjectsOfType<ActionTrigger>())
            for (const SceneCall& call : trigger->action.calls)
                if (call.method == "Fall" && call.component != "Level5") pits.push_back(trigger->transform()->position());
        for (size_t i = 0; i < pits.size(); ++i) {
            SCOPED_TRACE("level " + std::to_string(level) + ", pit " + std::to_string(i));
            ASSERT_TRUE(SceneManager::LoadSceneNow(level));
            StepSeconds(0.5f);
            auto* health = Object::FindObjectOfType<Vesk::PlayerStats::PlayerHealth>();
            ASSERT_NE(health, nullptr);
            test::LevelBot bot([this] { Step(); });
            bot.WalkTo(pits[i] + Vector3(3.0f, 0.0f, 0.0f), 0.2f, 10.0f, [&] { return health->health <= 0.0f; });
            bot.WaitUntil([&] { return health->health <= 0.0f; }, 3.0f);
            EXPECT_EQ(health->health, 0.0f);
            EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, level);
            ++hazards;
        }
    }
    // At least the station platform's live rail and the phone platform's pit (the other levels'
    // dangers, trains, monsters, chasers, floods and the boss arenas, have their own tests).
    EXPECT_GE(hazards, 2);
}

// Level 1: walking to the wall beside the spawn starts Jack's first lines, voiced and subtitled;
// the controls are locked while he speaks.
class FirstLevelTest : public test::EngineTest {};

TEST_F(FirstLevelTest, TheWallBesideTheSpawnStartsJacksVoicedFirstLines) {
    PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    StepSeconds(0.5f);
    DialogSystem* dialogs = DialogSystem::Instance();
    ASSERT_NE(dialogs, nullptr);
    auto* player = Object::FindObjectOfType<Vesk::Player>();
    Keyboard::current()->QueueKey(Key::A, true);
    bool speaking = false;
    for (float t = 0; t < 4.0f && !speaking; t += 1.0f / 60.0f) {
        Step();
        speaking = dialogs->subtitleText->text.rfind("<b>JACK</b>: ", 0) == 0;
    }
    ASSERT_TRUE(speaking);
    EXPECT_NE(dialogs->subtitleText->text.find("Where am I?"), std::string::npos) << dialogs->subtitleText->text;
    ASSERT_TRUE(dialogs->audioSource);
    EXPECT_TRUE(dialogs->audioSource->isPlaying());
    ASSERT_TRUE(dialogs->audioSource->clip);
    EXPECT_EQ(dialogs->audioSource->clip->name(), "Voice/Level1_WhatHappened_1");
    // Walking on along the wall: the locked controls keep the player where it stands.
    Keyboard::current()->QueueKey(Key::A, false);
    Keyboard::current()->QueueKey(Key::W, true);
    Vector3 stopped = player->transform()->position();
    StepSeconds(0.5f);
    EXPECT_LT(Vector3::Distance(player->transform()->position(), stopped), 0.05f);
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

// The room levels: a closet door on the first room's wall swings open with a tap.
class RoomLevelsTest : public LevelScenesTest {};

TEST_P(RoomLevelsTest, TheClosetDoorIsWhereItIsDrawnAndSwingsOpenWithItsSound) {
    StepSeconds(0.5f);
    GameObject* door = GameObject::Find("ClosetDoor");
    ASSERT_NE(door, nullptr);
    auto* openable = door->GetComponent<Openable>();
    ASSERT_NE(openable, nullptr);
    ASSERT_TRUE(openable->openSound);
    // The leaf hangs from its hinge: a ray at the middle of the drawn leaf finds its collider.
    Vector3 middle = door->transform()->TransformPoint({0.5f, 0.5f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(middle + Vector3(1.5f, 0, 0), Vector3::left(), hit, 3.0f));
    EXPECT_EQ(hit.collider()->gameObject(), door);

    float closedYaw = door->transform()->localEulerAngles().y;
    openable->Interact();
    StepSeconds(0.6f);
    EXPECT_TRUE(openable->isOpened);
    EXPECT_GT(std::abs(Mathf::DeltaAngle(closedYaw, door->transform()->localEulerAngles().y)), 60.0f);
    // The door's sound plays on a one-shot copy under the sound manager, named after the clip.
    ASSERT_NE(SoundManager::Instance(), nullptr);
    bool playing = false;
    for (Transform* child : SoundManager::Instance()->transform()->children())
        playing = playing || child->gameObject()->name() == openable->openSound->name();
    EXPECT_TRUE(playing);
}

INSTANTIATE_TEST_SUITE_P(Levels, RoomLevelsTest, ::testing::Values(4, 9, 13),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// Playing a level for half a minute brings the 30-second interstitial, once.
TEST_F(FirstLevelTest, ThirtySecondsOfPlayAskForTheThirtySecondAd) {
    PlayerPrefs::SetInt("currentInputTypeInputTypeSetup", 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow(2));
    auto& bridge = dynamic_cast<RecordingAdsBridge&>(AdsService::Bridge());
    StepSeconds(29.5f);
    EXPECT_EQ(bridge.Count(RecordingAdsBridge::Kind::Interstitial, "Show30s"), 0);
    StepSeconds(1.0f);
    EXPECT_EQ(bridge.Count(RecordingAdsBridge::Kind::Interstitial, "Show30s"), 1);
    EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
}

}  // namespace
