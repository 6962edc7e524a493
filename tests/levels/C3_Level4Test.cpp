// The sound-wagon level's script with real wagons, marks and the cat in a small chapter 3 scene:
// the opening lines are chapter 3's own, the marks are right only for exactly the true wagons,
// the door opens with its chime, advertising event, swing and closing lines, and every later use
// of the cat with the marks right does all of it again.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "GameTestSupport.h"
#include "characters/SpinningCat.h"
#include "core/ListExtensions.h"
#include "core/SaveManager.h"
#include "core/SoundManager.h"
#include "dialog/DialogSystem.h"
#include "interaction/PlayerController.h"
#include "levels/C3_Level4.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/RecordingAdsBridge.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Text.h"
#include "puzzles/WallMarkDouble.h"
#include "trains/WagonSound.h"

using namespace engine;

namespace {

constexpr int kScene = 14;

class C3_Level4Test : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A chapter 3 scene, so that the dialogs of chapter 3 are told.
        SceneManager::RegisterScene(kScene, "SoundYard", [] {});
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow(kScene, &error)) << error;
        test::MakeSoundManager();
        GameObject* body = GameObject::Create("Player");
        body->SetTag("Player");
        body->AddComponent<PlayerController>();
        Camera* eye = GameObject::Create("Eye", body->transform())->AddComponent<Camera>();
        dialogs = GameObject::Create("Dialogs")->AddComponent<DialogSystem>();
        dialogs->audioSource = dialogs->gameObject()->AddComponent<AudioSource>();
        dialogs->subtitleText = GameObject::Create("Subtitle")->AddComponent<Text>();
        dialogs->playerCamera = eye;
        bridge().Clear();
    }

    static RecordingAdsBridge& bridge() { return dynamic_cast<RecordingAdsBridge&>(AdsService::Bridge()); }

    // Three wagons that play a tune and must be marked, three that do not; each with its mark.
    void MakeWagons() {
        for (int i = 0; i < 6; ++i) {
            GameObject* go = GameObject::Create("SoundWagon" + std::to_string(i));
            go->transform()->SetPosition({i % 2 ? 5.0f : -5.0f, 0, 4.0f + 7.0f * static_cast<float>(i / 2)});
            auto* wagon = go->AddComponent<WagonSound>();
            wagon->isTrueWagon = i < 3;
            wagon->currentSound = AudioClip::CreateSilence("Sound" + std::to_string(i), 1.0f);
            GameObject* side = GameObject::Create("wallMark", go->transform());
            side->AddComponent<MeshRenderer>()->SetMaterial(Material::Create());
            side->AddComponent<BoxCollider>();
            auto* mark = side->AddComponent<WallMarkDouble>();
            mark->texturesTrue = Texture2D::Create("Tick", 4, 4);
            mark->texturesFalse = Texture2D::Create("Stencil", 4, 4);
            wagons.push_back(wagon);
        }
    }
    void MakeLevel(bool shuffle = false) {
        GameObject* go = GameObject::Create("Level");
        go->SetActive(false);
        level = go->AddComponent<C3_Level4>();
        level->correctSound = correct;
        level->openDoorSound = doorSound;
        level->doorLeft = GameObject::Create("DoorLeft");
        level->doorRight = GameObject::Create("DoorRight");
        level->shuffleWagons = shuffle;
        go->SetActive(true);
    }
    SpinningCat* MakeCat() {
        GameObject* go = GameObject::Create("Cat");
        go->SetActive(false);
        auto* cat = go->AddComponent<SpinningCat>();
        cat->clipSimple = AudioClip::CreateSilence("CatSimple", 1.0f);
        cat->clipLong = AudioClip::CreateSilence("CatLong", 2.0f);
        go->SetActive(true);
        return cat;
    }
    // Flips the marks of the wagons listed (by index) to true.
    void MarkWagons(const std::vector<int>& which) {
        for (int i : which) wagons[static_cast<size_t>(i)]->GetComponentInChildren<WallMarkDouble>()->Interact();
    }
    // Skips the opening lines as a player does, phrase by phrase.
    void SkipDialogs() {
        for (int guard = 0; guard < 50 && (dialogs->isPlaying() || dialogs->queuedCount()); ++guard) {
            dialogs->SkipCurrentPhrase();
            Step();
        }
    }
    // One-shot copies of `clip` the sound manager has made so far; each removes itself when its
    // clip ends, so they are tallied as they come.
    int Played(const AudioClip* clip) { return _oneShots.Played(clip); }
    int Ads() const { return bridge().Count(RecordingAdsBridge::Kind::Interstitial, "OpenWin"); }
    float DoorLeftY() const { return level->doorLeft->transform()->localEulerAngles().y; }
    float DoorRightY() const { return level->doorRight->transform()->localEulerAngles().y; }
    // Runs frames for `seconds`, noting each dialog that starts.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
            Step();
            _oneShots.Update();
            DialogSequence* now = dialogs->isPlaying() ? dialogs->currentSequence() : nullptr;
            if (now && now != _last) heard.push_back(now->dialogType);
            _last = now;
        }
    }

    DialogSystem* dialogs = nullptr;
    C3_Level4* level = nullptr;
    std::vector<WagonSound*> wagons;
    AudioClip* correct = AudioClip::CreateSilence("Correct", 0.5f);
    AudioClip* doorSound = AudioClip::CreateSilence("DoorOpen", 1.5f);
    std::vector<DialogType> heard;

private:
    DialogSequence* _last = nullptr;
    test::OneShotTally _oneShots;
};

TEST_F(C3_Level4Test, TheLevelOpensWithChapterThreesOwnDoorLines) {
    MakeLevel();
    Step(2);
    ASSERT_TRUE(dialogs->isPlaying());
    DialogSequence* opening = dialogs->currentSequence();
    EXPECT_EQ(opening->dialogType, DialogType::Level1_Door);
    EXPECT_EQ(opening->gameVariantType, GameVariantType::Chapter3);
    EXPECT_NE(opening->phrases.front().subtitle, "It won't open. The pictures on the wagons must be wrong.");
}

TEST_F(C3_Level4Test, TheMarksAreRightOnlyForEveryTrueWagonAndNoOther) {
    MakeWagons();
    MakeLevel();
    Step();
    struct Case {
        const char* name;
        std::vector<int> marked;  // wagons 0-2 play a tune, 3-5 do not
        bool right;
    };
    const std::vector<Case> cases = {
        {"nothing marked", {}, false},
        {"the three tunes", {0, 1, 2}, true},
        {"the tunes and one wrong wagon", {0, 1, 2, 4}, false},
        {"a tune missing", {0, 2}, false},
        {"only the wrong ones", {3, 4, 5}, false},
        {"every wagon", {0, 1, 2, 3, 4, 5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarkWagons(c.marked);
        EXPECT_EQ(level->CheckMarks(), c.right);
        MarkWagons(c.marked);  // a second use flips each back
        EXPECT_FALSE(level->CheckMarks());
    }
}

TEST_F(C3_Level4Test, OpenDoorChimesAsksForTheAdAndSwingsTheDoorsWithTheClosingLinesASecondLater) {
    MakeLevel();
    Step();
    SkipDialogs();
    heard.clear();
    level->OpenDoor();
    EXPECT_EQ(Played(correct), 1);
    ASSERT_EQ(Ads(), 1);
    EXPECT_TRUE(bridge().requests().back().banner);

    Run(0.9f);
    EXPECT_EQ(Played(doorSound), 0);
    EXPECT_NEAR(DoorLeftY(), 0.0f, 0.01f);
    EXPECT_TRUE(heard.empty());
    Run(0.2f);
    EXPECT_EQ(Played(doorSound), 1);
    // The leaves swing over the door sound's length: the left one to -90, the right one to 90.
    Run(1.5f);
    EXPECT_NEAR(DoorLeftY(), 270.0f, 0.5f);
    EXPECT_NEAR(DoorRightY(), 90.0f, 0.5f);
    EXPECT_EQ(heard, std::vector<DialogType>{DialogType::C3_Level4_End});
    EXPECT_EQ(Played(correct), 1);
    EXPECT_EQ(Ads(), 1);
}

TEST_F(C3_Level4Test, TheCatIgnoresUsesWhileSpinningAndEachLaterUseWithTheMarksRightOpensTheDoorAgain) {
    MakeWagons();
    MakeLevel();
    SpinningCat* cat = MakeCat();
    Step();
    SkipDialogs();
    heard.clear();

    // Marks wrong (one wrong wagon besides the right ones): a short spin, the door stays shut.
    MarkWagons({0, 1, 2, 5});
    cat->Interact();
    EXPECT_TRUE(cat->isSpinning);
    Run(1.2f);
    EXPECT_FALSE(cat->isSpinning);
    EXPECT_EQ(Played(correct), 0);
    EXPECT_EQ(Ads(), 0);
    EXPECT_NEAR(DoorLeftY(), 0.0f, 0.01f);

    MarkWagons({5});
    for (int use = 1; use <= 2; ++use) {
        SCOPED_TRACE("use " + std::to_string(use));
        cat->Interact();
        EXPECT_EQ(Played(correct), use);
        EXPECT_EQ(Ads(), use);
        // Used again while it spins: nothing more.
        Run(0.5f);
        cat->Interact();
        EXPECT_EQ(Played(correct), use);
        EXPECT_EQ(Ads(), use);
        Run(0.7f);
        EXPECT_EQ(Played(doorSound), use);
        Run(1.4f);  // the long tune (2 s) and the swing (1 s + 1.5 s) are over
        EXPECT_FALSE(cat->isSpinning);
        EXPECT_NEAR(DoorLeftY(), 270.0f, 0.5f);
        EXPECT_NEAR(DoorRightY(), 90.0f, 0.5f);
        SkipDialogs();
        EXPECT_EQ(std::count(heard.begin(), heard.end(), DialogType::C3_Level4_End), use);
    }
}

TEST_F(C3_Level4Test, ShufflingDealsTheWagonsNewPlacesEachKeepingItsSoundAndMark) {
    std::set<std::vector<float>> orders;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        SceneManager::LoadSceneNow(kScene);
        wagons.clear();
        ListExtensions::SetSeed(seed);
        MakeWagons();
        std::multiset<float> before;
        for (WagonSound* w : wagons) before.insert(w->transform()->position().z * 10 + w->transform()->position().x);
        MakeLevel(true);
        Step();
        std::vector<float> order;
        std::multiset<float> after;
        for (WagonSound* w : wagons) {
            const float place = w->transform()->position().z * 10 + w->transform()->position().x;
            order.push_back(place);
            after.insert(place);
            EXPECT_EQ(w->GetComponentInChildren<WallMarkDouble>()->transform()->parent(), w->transform());
        }
        EXPECT_EQ(after, before);  // the same places, dealt anew
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 2u);
}

TEST_F(C3_Level4Test, TheKeyOOpensTheDoorOnlyInDebugMode) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        SaveManager::SetDebugMode(debug);
        SceneManager::LoadSceneNow(kScene);
        MakeLevel();
        Step();
        Keyboard::current()->QueueKey(Key::O, true);
        Step();
        Keyboard::current()->QueueKey(Key::O, false);
        Step();
        EXPECT_EQ(Played(correct), debug ? 1 : 0);
    }
}

}  // namespace
