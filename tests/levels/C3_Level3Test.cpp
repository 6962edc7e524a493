// The star level's script on its own scene: the places light in order and a wrong step (also
// back onto the place just lit) darkens them all; lighting the last one with no star drawn
// darkens them and the next step only clears the attempt; the solving cutscene runs its beam
// through the places and conjures the object of the star drawn last; a scare wagon's opening
// shows the scare picture for a second; the opened lock turns the doors and asks for the ad.
#include <cmath>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "characters/ChickenController.h"
#include "characters/Dog.h"
#include "dialog/DialogSystem.h"
#include "core/SaveManager.h"
#include "interaction/ItemPickup.h"
#include "interaction/Lock.h"
#include "input/PlayerInputTuner.h"
#include "input/ProxyPlayerInputHandler.h"
#include "levels/C3_Level3.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/RecordingAdsBridge.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "puzzles/MagicPlace.h"
#include "puzzles/WallMarkLevel3_3.h"
#include "trains/OpenWagonButton2.h"

using namespace engine;

namespace {

constexpr int kLevel = 13;

class C3_Level3Test : public test::EngineTest {
protected:
    // Loads the level; `places` keeps only the first points of the scene, before the level starts.
    void Load(int places = -1) {
        SaveManager::SetCurrentLevelNumber(kLevel);
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(kLevel, &error)) << error;
        level = Object::FindObjectOfType<C3_Level3>();
        ASSERT_NE(level, nullptr);
        if (places >= 0) level->points.resize(static_cast<size_t>(places));
        Step();
        ASSERT_EQ(level->magicPlaces().size(), places >= 0 ? static_cast<size_t>(places) : level->points.size());
    }
    // As later in a run: the places' hint was said before, and the chicken's remark is over, so
    // no dialog holds the cutscene back.
    void Quiet() {
        MagicPlace::isFirst.value = false;
        StepSeconds(ChickenController::DialogDelay + 0.1f);
        for (int frame = 0; frame < 60 * 60 && DialogSystem::Instance()->isPlaying(); ++frame) Step();
        ASSERT_FALSE(DialogSystem::Instance()->isPlaying());
    }
    MagicPlace* Place(int i) const { return level->magicPlaces()[static_cast<size_t>(i)].get(); }
    // The player steps onto place i, as its trigger tells it.
    void StepOn(int i) {
        Place(i)->ActivatePlace();
        Step();
    }
    std::string Lit() const {
        std::string out;
        for (const Ref<MagicPlace>& p : level->magicPlaces()) out += p->isLit() ? '*' : '.';
        return out;
    }
    static bool ControlsOn() {
        auto* tuner = Object::FindObjectOfType<Vesk::Input::PlayerInput::PlayerInputTuner>();
        return tuner && tuner->proxyPlayerInputHandler() && !tuner->proxyPlayerInputHandler()->isLockInput();
    }

    C3_Level3* level = nullptr;
};

TEST_F(C3_Level3Test, ThePlacesStandAtThePointsInOrderDarkAndTheStarIsClearedAtTheStart) {
    WallMarkLevel3_3::currentStarIndex.value = 2;  // drawn in an earlier attempt of this run
    Load();
    EXPECT_EQ(WallMarkLevel3_3::currentStarIndex.value, -1);
    ASSERT_EQ(level->magicPlaces().size(), 5u);
    for (size_t i = 0; i < level->points.size(); ++i) {
        const Vector3 at = level->magicPlaces()[i]->transform()->position();
        const Vector3 point = level->points[i]->position();
        EXPECT_NEAR(at.x, point.x, 1e-4f) << i;
        EXPECT_NEAR(at.z, point.z, 1e-4f) << i;
        EXPECT_NEAR(at.y, C3_Level3::PlaceHeight, 1e-4f) << i;
    }
    EXPECT_EQ(Lit(), ".....");
}

TEST_F(C3_Level3Test, StepsLightThePlacesInOrderAndAWrongStepDarkensThemAll) {
    struct Case {
        const char* name;
        std::vector<int> steps;
        const char* lit;
    };
    const std::vector<Case> cases{
        {"in order", {0, 1, 2, 3}, "****."},
        {"back onto the place just lit", {0, 1, 1}, "....."},
        {"back onto an earlier place", {0, 1, 2, 0}, "....."},
        {"skipping one", {0, 2}, "....."},
        {"not the first", {3}, "....."},
        {"the wrong step does not count as a new start", {0, 1, 1, 2}, "....."},
        {"again from the first after a reset", {0, 2, 0, 1}, "**..."},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        level->ResetPlaces();
        for (int i : c.steps) StepOn(i);
        EXPECT_EQ(Lit(), c.lit);
        EXPECT_FALSE(level->isSolving());
    }
}

TEST_F(C3_Level3Test, AllLitWithNoStarDarkensThemAndTheNextStepOnlyClearsTheAttempt) {
    Load();
    for (int i = 0; i < 4; ++i) StepOn(i);
    EXPECT_EQ(Lit(), "****.");
    StepOn(4);
    // No star drawn: dark again, nothing conjured, the attempt still full.
    EXPECT_EQ(Lit(), ".....");
    EXPECT_FALSE(level->isSolving());
    EXPECT_EQ(level->activatedPlaces().size(), 5u);
    // Drawing the star now does not solve it: the next step clears, even onto the first place.
    Object::FindObjectOfType<WallMarkLevel3_3>()->Mark();
    StepOn(0);
    EXPECT_EQ(Lit(), ".....");
    EXPECT_TRUE(level->activatedPlaces().empty());
    StepOn(0);
    EXPECT_EQ(Lit(), "*....");
    StepSeconds(6.0f);
    EXPECT_EQ(level->spawnedObject(), nullptr);
}

TEST_F(C3_Level3Test, WithFourPlacesTheCutsceneLastsFourAndAHalfSeconds) {
    Load(4);
    Quiet();
    WallMarkLevel3_3::currentStarIndex.value = 2;
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    for (int i = 0; i < 3; ++i) StepOn(i);
    Place(3)->ActivatePlace();
    const float start = Time::time();
    ASSERT_TRUE(level->isSolving());
    Step();
    // The cutscene camera instead of the player's, the body shown, the controls off.
    EXPECT_TRUE(level->cam->gameObject()->activeSelf());
    EXPECT_FALSE(main->gameObject()->activeSelf());
    EXPECT_FALSE(ControlsOn());
    float end = -1.0f;
    for (int frame = 0; frame < 60 * 8 && end < 0.0f; ++frame) {
        Step();
        if (!level->isSolving()) end = Time::time();
    }
    ASSERT_GT(end, 0.0f);
    EXPECT_NEAR(end - start, 1.0f + 4 * 0.5f + 0.5f + 1.0f, 1.5f / 60.0f);
    EXPECT_FALSE(level->cam->gameObject()->activeSelf());
    EXPECT_TRUE(main->gameObject()->activeSelf());
    EXPECT_TRUE(ControlsOn());
}

TEST_F(C3_Level3Test, TheBeamVisitsEveryPlaceAndTheChosenStarsObjectComesWhereThePlacesWere) {
    Load();
    std::vector<Vector3> places;
    for (const Ref<MagicPlace>& p : level->magicPlaces()) places.push_back(p->transform()->position());
    Ref<GameObject> trail = level->trail;
    ASSERT_TRUE(trail);
    Quiet();
    WallMarkLevel3_3::currentStarIndex.value = 2;
    for (int i = 0; i < 5; ++i) StepOn(i);
    ASSERT_TRUE(level->isSolving());
    // The beam stops on each place in order and comes back to the first.
    std::vector<int> visited;
    const float until = Time::time() + 10.0f;
    while (trail) {
        for (size_t i = 0; i < places.size(); ++i)
            if (Vector3::Distance(trail->transform()->position(), places[i]) < 0.02f &&
                (visited.empty() || visited.back() != static_cast<int>(i)))
                visited.push_back(static_cast<int>(i));
        Step();
        ASSERT_LT(Time::time(), until);
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    EXPECT_FALSE(trail);
    EXPECT_EQ(Object::FindObjectsOfType<MagicPlace>().size(), 0u);
    GameObject* conjured = level->spawnedObject();
    ASSERT_NE(conjured, nullptr);
    // The third star's object is the key, at the middle of the places at its own height.
    EXPECT_NE(conjured->GetComponent<ItemPickup>(), nullptr);
    EXPECT_NEAR(conjured->transform()->position().x, level->spawnPlace->position().x, 1e-3f);
    EXPECT_NEAR(conjured->transform()->position().z, level->spawnPlace->position().z, 1e-3f);
    EXPECT_NEAR(conjured->transform()->position().y, level->objectsToSpawn[2]->transform()->position().y, 1e-3f);
}

TEST_F(C3_Level3Test, AWrongStarsHoundIsLetLooseOnlyWhenTheCutsceneEnds) {
    Load();
    Quiet();
    WallMarkLevel3_3::currentStarIndex.value = 0;
    for (int i = 0; i < 5; ++i) StepOn(i);
    StepSeconds(1.0f + 5 * 0.5f + 0.5f + 0.1f);
    ASSERT_NE(level->spawnedObject(), nullptr);
    Dog* hound = level->spawnedObject()->GetComponent<Dog>();
    ASSERT_NE(hound, nullptr);
    EXPECT_FALSE(hound->isRunning());
    StepSeconds(1.0f);
    EXPECT_TRUE(hound->isRunning());
}

TEST_F(C3_Level3Test, ACutsceneDueWhileJackTalksWaitsForHimToFinish) {
    Load();
    // The first step brings the places' hint, which is still talking when the last place lights.
    WallMarkLevel3_3::currentStarIndex.value = 2;
    for (int i = 0; i < 5; ++i) StepOn(i);
    ASSERT_TRUE(DialogSystem::Instance()->isPlaying());
    ASSERT_TRUE(level->isSolving());
    EXPECT_FALSE(level->cam->gameObject()->activeSelf());
    for (int frame = 0; frame < 60 * 60 && DialogSystem::Instance()->isPlaying(); ++frame) Step();
    Step();
    EXPECT_TRUE(level->cam->gameObject()->activeSelf());
    // Stepping on places meanwhile changes nothing.
    StepOn(0);
    EXPECT_TRUE(level->isSolving());
    StepSeconds(5.0f);
    EXPECT_NE(level->spawnedObject(), nullptr);
    EXPECT_FALSE(level->cam->gameObject()->activeSelf());
}

TEST_F(C3_Level3Test, AScareWagonShowsTheScarePictureForASecond) {
    Load();
    ASSERT_TRUE(level->scareCanvas);
    EXPECT_FALSE(level->scareCanvas->activeSelf());
    Object::FindObjectOfType<OpenWagonButton2>()->Interact();
    Step();
    EXPECT_TRUE(level->scareCanvas->activeSelf());
    StepSeconds(C3_Level3::ScareSeconds);
    EXPECT_FALSE(level->scareCanvas->activeSelf());
}

TEST_F(C3_Level3Test, TheOpenedLockTurnsTheDoorsASecondLaterAndAsksForTheAd) {
    Load();
    auto& bridge = dynamic_cast<RecordingAdsBridge&>(AdsService::Bridge());
    bridge.Clear();
    level->CheckLocks();  // a lock still shut opens nothing
    StepSeconds(2.0f);
    EXPECT_FALSE(level->isDoorOpened());
    level->lockObj->Interact();
    StepSeconds(C3_Level3::DoorDelay - 0.1f);
    EXPECT_EQ(bridge.Count(RecordingAdsBridge::Kind::Interstitial, "OpenWin"), 0);
    EXPECT_NEAR(level->doorLeft->localEulerAngles().y, 0.0f, 0.01f);
    StepSeconds(0.2f + level->openDoorSound->length());
    EXPECT_NEAR(level->doorLeft->localEulerAngles().y, 270.0f, 0.5f);
    EXPECT_NEAR(level->doorRight->localEulerAngles().y, 90.0f, 0.5f);
    ASSERT_EQ(bridge.Count(RecordingAdsBridge::Kind::Interstitial, "OpenWin"), 1);
    EXPECT_TRUE(bridge.requests().back().banner);
    // A second tap on the lock changes nothing.
    level->lockObj->Interact();
    StepSeconds(2.0f);
    EXPECT_EQ(bridge.Count(RecordingAdsBridge::Kind::Interstitial, "OpenWin"), 1);
}

}  // namespace
