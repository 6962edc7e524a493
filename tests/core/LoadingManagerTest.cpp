/*
 * Drives the scene loader through whole transitions: curtain closing, asynchronous load, curtain
 * opening. The first fixture uses tiny scenes built in code, so its tests follow just the active
 * scene, the stored level number and the curtain. The later two load the shipped menu and level
 * files, to see that the long-lived services stay single across loads and that the levels contain
 * what the game rules need. Scene index and stored level are separate states, and many checks
 * compare both after the same call. A transition needs simulated time, so tests step the engine
 * before they look at the new scene.
 */
#include "EngineTest.h"
#include "SceneFiles.h"
#include "core/AdsManager.h"
#include "core/LoadingManager.h"
#include "core/MenUI.h"
#include "core/RemoteConfigs.h"
#include "core/ReturnHome.h"
#include "core/SoundManager.h"
#include "core/SaveManager.h"
#include "interaction/ActionArea.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/RecordingAdsBridge.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

// The menu and three levels, each with one marker object, and no scene files.
class LoadingManagerTest : public test::EngineTest {
protected:
    // The asset root names a folder that is not created here, so the scenes come from the builders
    // registered in SetUp and not from shipped files.
    engine::EngineOptions Options() override {
        engine::EngineOptions o = test::EngineTest::Options();
        o.assetRoot = tempDir() + "/no-assets";
        return o;
    }
    void SetUp() override {
        test::EngineTest::SetUp();
        // Indices 0 to 3 make scene 3 the last one, which the wrap to the menu relies on. Each
        // builder captures its own copy of i, as it runs after the loop has moved on.
        for (int i = 0; i <= 3; ++i)
            SceneManager::RegisterScene(i, "Scene" + std::to_string(i), [i] { GameObject::Create("Marker" + std::to_string(i)); });
        ASSERT_TRUE(SceneManager::LoadSceneNow(0));
    }
    static int ActiveScene() { return SceneManager::GetActiveScene().buildIndex; }
    // Enough for both fades and the asynchronous load.
    void RunTransition() { StepSeconds(1.5f); }
    LoadingManager* Loader() { return LoadingManager::Instance(); }
};

TEST_F(LoadingManagerTest, LoadNextLevelLoadsTheNextSceneAndAddsOne) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    SaveManager::SetCurrentLevelNumber(1);
    Loader()->LoadNextLevel();
    EXPECT_EQ(SaveManager::currentLevelNumber(), 2);  // stored at once, before the load
    RunTransition();
    EXPECT_EQ(ActiveScene(), 2);
}

// Only the scene index wraps: from scene 3 the next would be 4, which is not registered, so 0
// loads. The stored number just goes from 3 to 4.
TEST_F(LoadingManagerTest, LoadNextLevelFromLastSceneWrapsToMenuAndStillAddsOne) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(3));
    SaveManager::SetCurrentLevelNumber(3);
    Loader()->LoadNextLevel();
    RunTransition();
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 4);
}

// The next scene comes from the active scene, 2 + 1 = 3, and not from the stored number, which
// goes from 0 to 1 on its own.
TEST_F(LoadingManagerTest, LoadNextLevelAddsOneWhateverTheStoredLevel) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(2));
    SaveManager::SetCurrentLevelNumber(0);
    Loader()->LoadNextLevel();
    RunTransition();
    EXPECT_EQ(ActiveScene(), 3);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 1);
}

TEST_F(LoadingManagerTest, RestartReloadsTheSceneAndKeepsTheStoredLevel) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(2));
    SaveManager::SetCurrentLevelNumber(2);
    // The Ref turns empty when its object is destroyed. A name lookup alone could not tell the
    // reloaded marker from the old one.
    Ref<GameObject> before(GameObject::Find("Marker2"));
    Loader()->Restart();
    RunTransition();
    EXPECT_EQ(ActiveScene(), 2);
    EXPECT_FALSE(before);  // a fresh copy of the scene
    EXPECT_NE(GameObject::Find("Marker2"), nullptr);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 2);
}

TEST_F(LoadingManagerTest, GoToMenuAndLoadLevelLeaveTheStoredLevelAlone) {
    // Level 5 matches neither scene visited below, so a load that wrote its own index into the
    // save would show.
    SaveManager::SetCurrentLevelNumber(5);
    Loader()->LoadLevel(2);
    RunTransition();
    EXPECT_EQ(ActiveScene(), 2);
    Loader()->GoToMenu();
    RunTransition();
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_EQ(SaveManager::currentLevelNumber(), 5);
}

TEST_F(LoadingManagerTest, CurtainClosesBeforeTheLoadAndOpensAfterIt) {
    LoadingManager* loader = Loader();
    EXPECT_EQ(loader->curtainAlpha(), 0.0f);
    loader->LoadLevel(1);
    // This stops inside the first fade, hence the wide limits: partly closed, old scene still
    // active, no loading text yet.
    StepSeconds(0.25f);
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_GT(loader->curtainAlpha(), 0.1f);
    EXPECT_LT(loader->curtainAlpha(), 0.95f);
    EXPECT_FALSE(loader->loadingTextVisible());
    // The scene changes only once the curtain is black, with the loading text up meanwhile.
    bool sawTextWhileBlack = false;
    // The frame limit turns a load that never comes into a failed assertion below instead of an
    // endless loop.
    for (int frame = 0; frame < 60 && ActiveScene() == 0; ++frame) {
        Step();
        if (loader->loadingTextVisible()) {
            sawTextWhileBlack = true;
            EXPECT_GT(loader->curtainAlpha(), 0.95f);
        }
    }
    // Without this check the loop would also pass if the text never appeared, since the alpha
    // check inside runs only while it is visible.
    EXPECT_TRUE(sawTextWhileBlack);
    ASSERT_EQ(ActiveScene(), 1);
    StepSeconds(0.6f);
    EXPECT_FALSE(loader->loadingTextVisible());
    EXPECT_EQ(loader->curtainAlpha(), 0.0f);
}

TEST_F(LoadingManagerTest, LoaderSurvivesTheLoadsItMakes) {
    LoadingManager* loader = Loader();
    // The changed field marks this very instance: a loader created anew by the load would not
    // carry the value set here.
    loader->fadeDuration = 0.2f;
    loader->LoadLevel(3);
    RunTransition();
    ASSERT_EQ(ActiveScene(), 3);
    EXPECT_EQ(Loader(), loader);
    EXPECT_EQ(loader->fadeDuration, 0.2f);
}

TEST_F(LoadingManagerTest, LevelHooksOfTheAdLayerShowNothing) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    Loader()->Restart();
    RunTransition();
    Loader()->LoadNextLevel();
    RunTransition();
    // A cast to a reference throws std::bad_cast if another bridge is installed, so the test
    // cannot pass by looking at the wrong one.
    auto& bridge = dynamic_cast<RecordingAdsBridge&>(AdsService::Bridge());
    EXPECT_TRUE(bridge.requests().empty());
    EXPECT_EQ(AdsManager::transitionsCount(), 0);
}

TEST_F(LoadingManagerTest, AnUnknownSceneIsLoggedAndTheCurtainOpensAgain) {
    // Scenes 0 to 3 are registered, so 9 has nothing to load. The curtain must still open, or the
    // player would be left with a black screen.
    Loader()->LoadLevel(9);
    RunTransition();
    EXPECT_EQ(ActiveScene(), 0);
    EXPECT_TRUE(test::Logged("Scene 9 is not in the build"));
    EXPECT_EQ(Loader()->curtainAlpha(), 0.0f);
}

TEST_F(LoadingManagerTest, ReturnHomeLoadsTheMenuAtOnce) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(2));
    GameObject::Create("Button")->AddComponent<ReturnHome>()->LoadScence();
    // One frame is enough here: this path goes without the fades for which the other tests step
    // 1.5 seconds.
    Step();
    EXPECT_EQ(ActiveScene(), 0);
}

}  // namespace

namespace {

// The shipped menu scene.
class MenuSceneFileTest : public test::EngineTest {};

TEST_F(MenuSceneFileTest, MenuSceneHoldsTheLongLivedServicesOnce) {
    test::UseShippedScene(4, "00_Menu.json");
    // The level is empty, so a loader, config object or sound manager found after loading it must
    // have come from the menu and survived.
    SceneManager::RegisterScene(1, "Level", [] {});
    ASSERT_TRUE(SceneManager::LoadSceneNow(4));
    Step();
    LoadingManager* loader = Object::FindObjectOfType<LoadingManager>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(LoadingManager::Instance(), loader);
    ASSERT_NE(Object::FindObjectOfType<RemoteConfigs>(), nullptr);
    SoundManager* sounds = SoundManager::Instance();
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    // The second load brings another copy of each service. The counts of one and the unchanged
    // Instance pointers show that the older objects stay and the new copies go.
    ASSERT_TRUE(SceneManager::LoadSceneNow(4));  // back to the menu: its copies step aside
    Step();
    EXPECT_EQ(Object::FindObjectsOfType<LoadingManager>().size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<RemoteConfigs>().size(), 1u);
    EXPECT_EQ(Object::FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(LoadingManager::Instance(), loader);
    EXPECT_EQ(SoundManager::Instance(), sounds);
    // The one-shot template of the scene plays.
    sounds->PlayClip(AudioClip::CreateSilence("Click", 0.5f), 1.0f, 1.0f, false);
    EXPECT_NE(sounds->transform()->Find("Click"), nullptr);
}

}  // namespace

namespace {

// The shipped level scenes, with the shipped menu as scene 0.
class LevelSceneFilesTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        test::UseShippedScene(0, "00_Menu.json");
    }
};

// Walks forward like a player and, as the player's controller does, finishes the level in a
// "Finish" volume.
class StandInBody : public Behaviour {
public:
    // Points to a counter owned by the test, because this body is destroyed with its scene while
    // the count is read afterwards. It must be set before the first trigger.
    int* finishes = nullptr;
    void Update() override { GetComponent<CharacterController>()->SimpleMove({0, 0, 8}); }
    void OnTriggerEnter(Collider& other) override {
        if (!other.CompareTag("Finish")) return;
        ++*finishes;
        LoadingManager::Instance()->LoadNextLevel();
    }
};

// Sixteen scenes are the menu plus levels 1 to 15. Level 4 ends at a door and 5, 10 and 15 on an
// end screen, which leaves eleven levels that need a tagged trigger volume.
TEST_F(LevelSceneFilesTest, EveryLevelHasAFloorAnExitTriggerACameraAndASpawnPoint) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 16);
    for (int level = 1; level <= 15; ++level) {
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(level, &error)) << error;
        Step();
        GameObject* floor = GameObject::Find("Floor");
        ASSERT_NE(floor, nullptr) << level;
        // A floor that is a trigger would not hold the player up.
        EXPECT_FALSE(floor->GetComponent<BoxCollider>()->isTrigger()) << level;
        EXPECT_NE(Camera::main(), nullptr) << level;
        EXPECT_NE(GameObject::Find("PlayerSpawn"), nullptr) << level;
        // Gerald's rooms end at a door the player uses, not in a volume.
        if (level == 4) {
            EXPECT_EQ(GameObject::Find("Finish"), nullptr);
            EXPECT_NE(GameObject::Find("ExitDoor"), nullptr);
            continue;
        }
        // The Inspector's arenas end with his defeat and the end screen, the finale with the meteor.
        if (level == 5 || level == 10 || level == 15) {
            EXPECT_EQ(GameObject::Find("Finish"), nullptr);
            EXPECT_NE(GameObject::Find("EndScreen"), nullptr);
            continue;
        }
        GameObject* finish = GameObject::Find("Finish");
        ASSERT_NE(finish, nullptr) << level;
        EXPECT_TRUE(finish->CompareTag("Finish")) << level;
        EXPECT_EQ(finish->GetComponent<ActionArea>(), nullptr) << level;
        ASSERT_NE(finish->GetComponent<BoxCollider>(), nullptr) << level;
        EXPECT_TRUE(finish->GetComponent<BoxCollider>()->isTrigger()) << level;
    }
    // Checked once after the loop, so it covers the loading of all fifteen levels.
    EXPECT_FALSE(test::Logged("Cannot"));
}

TEST_F(LevelSceneFilesTest, WalkingIntoTheLastLevelsFinishReturnsToTheMenuAndStillAddsOne) {
    SaveManager::SetCurrentLevelNumber(15);
    ASSERT_TRUE(SceneManager::LoadSceneNow(15));
    // The finale ends on its end screen, not in a volume: the rule still holds for one put on
    // its way in.
    if (!GameObject::Find("Finish")) {
        GameObject* finish = GameObject::Create("Finish");
        finish->SetTag("Finish");
        // The volume is centred five units ahead of the spawn point, in the direction StandInBody
        // walks. At 8 units per second the body gets there in well under a second.
        finish->transform()->SetPosition(GameObject::Find("PlayerSpawn")->transform()->position() + Vector3(0, 1.5f, 5));
        auto* box = finish->AddComponent<BoxCollider>();
        box->SetSize({6, 3, 1});
        box->SetIsTrigger(true);
    }
    GameObject* body = GameObject::Create("Player");
    body->transform()->SetPosition(GameObject::Find("PlayerSpawn")->transform()->position());
    body->AddComponent<CharacterController>();
    int finishes = 0;
    body->AddComponent<StandInBody>()->finishes = &finishes;
    // The step that changes the scene also destroys the body, so the raw pointer may be used only
    // while this Ref still holds.
    Ref<GameObject> alive(body);
    for (int frame = 0; frame < 600 && SceneManager::GetActiveScene().buildIndex == 15; ++frame) {
        Step();
        if (alive) {
            EXPECT_GT(body->transform()->position().y, 0.5f);  // the floor holds it
        }
    }
    // A second trigger event during the fade would count 2 here and could raise the stored level
    // once too often.
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    // 15 + 1 = 16 is stored although no scene 16 exists. The menu has to cope with this value as
    // "all levels done".
    EXPECT_EQ(SaveManager::currentLevelNumber(), 16);
    EXPECT_NE(Object::FindObjectOfType<MenUI>(), nullptr);
}

}  // namespace
