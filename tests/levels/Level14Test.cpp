// Level 14, the sound-wagon yard, played as a player plays it: the door refuses him and the cat
// on its drum only shrugs; he presses the speaker button on each of the six wagons and reads (or
// hears) what it plays, marks the three that play a tune, slips up once with a wagon that only
// makes noise, and when exactly the tunes are marked the cat dances long, the door swings open
// and he walks out to the next level. The wagons stand in a new order every time.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LevelTest.h"
#include "characters/SpinningCat.h"
#include "core/ListExtensions.h"
#include "core/SaveManager.h"
#include "dialog/DialogSystem.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/RecordingAdsBridge.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Text.h"
#include "puzzles/WallMarkDouble.h"
#include "trains/WagonSound.h"

using namespace engine;

namespace {

constexpr int kLevel = 14;
constexpr float kStandOff = 1.6f;  // how far from a wagon's side the player stands to use it

using test::LoggedErrors;

class Level14Test : public test::LevelTest {
protected:
    int LevelNumber() const override { return kLevel; }
    void BeforeLoad() override { ListExtensions::SetSeed(static_cast<uint32_t>(GetParam())); }
    void AfterLoad() override {
        bridge().Clear();
        Frame();
    }

    static RecordingAdsBridge& bridge() { return dynamic_cast<RecordingAdsBridge&>(AdsService::Bridge()); }
    static int Ads() { return bridge().Count(RecordingAdsBridge::Kind::Interstitial, "OpenWin"); }

    // One frame, watching which dialogs start and what the subtitle says.
    void Frame() override {
        LevelTest::Frame();
        DialogSystem* dialogs = DialogSystem::Instance();
        if (dialogs && dialogs->subtitleText && !dialogs->subtitleText->text.empty() &&
            (subtitles.empty() || subtitles.back() != dialogs->subtitleText->text))
            subtitles.push_back(dialogs->subtitleText->text);
    }

    static GameObject* Part(WagonSound* wagon, const char* path) {
        Transform* t = wagon->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // Where the player stands to use a part on a wagon's side: out in the aisle in front of it.
    static Vector3 StandFor(WagonSound* wagon, const char* path) {
        Vector3 at = Part(wagon, path)->transform()->position() + wagon->transform()->forward() * kStandOff;
        at.y = 0;
        return at;
    }
    static std::vector<WagonSound*> Wagons() {
        std::vector<WagonSound*> wagons = Object::FindObjectsOfType<WagonSound>();
        std::sort(wagons.begin(), wagons.end(), [](WagonSound* a, WagonSound* b) {
            const Vector3 pa = a->transform()->position(), pb = b->transform()->position();
            return pa.z != pb.z ? pa.z < pb.z : pa.x < pb.x;
        });
        return wagons;
    }
    static SpinningCat* Cat() { return Object::FindObjectOfType<SpinningCat>(); }
    static float DoorLeftY() { return GameObject::Find("YardDoor")->transform()->Find("doorLeft")->localEulerAngles().y; }

    void WalkTo(Vector3 point, float radius = 0.3f) { ASSERT_TRUE(bot.WalkTo(point, radius, 30.0f)) << point.x << " " << point.z; }

    // Presses the wagon's speaker button and reads what the caption says it plays.
    std::string Listen(WagonSound* wagon) {
        WalkTo(StandFor(wagon, "wagon/soundButton"));
        EXPECT_TRUE(bot.TapAt(Part(wagon, "wagon/soundButton")->transform()->position()));
        TextMesh* caption = Part(wagon, "wagon/caption")->GetComponent<TextMesh>();
        bot.WaitUntil([&] { return !caption->text.empty(); }, 0.5f);
        return caption->text;
    }
    // Flips the wagon's mark with a tap.
    void FlipMark(WagonSound* wagon) {
        auto* mark = Part(wagon, "wagon/wallMark")->GetComponent<WallMarkDouble>();
        const bool before = mark->isTrue;
        WalkTo(StandFor(wagon, "wagon/wallMark"));
        ASSERT_TRUE(bot.TapAt(mark->transform()->position()));
        ASSERT_NE(mark->isTrue, before) << "the tap did not reach the mark";
        // What the player sees: the tick while marked, the blank stencil otherwise.
        Texture2D* shown = mark->GetComponent<Renderer>()->material()->mainTexture();
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown->name().find(mark->isTrue ? "Tick" : "Stencil"), std::string::npos) << shown->name();
    }
    // Walks up to the cat on its drum and taps it.
    void UseCat() {
        if (bot.Feet().z > 20.0f) WalkTo({1.4f, 0, 20.0f});  // round the drum from the door's side
        WalkTo({0.0f, 0, 19.5f});
        ASSERT_TRUE(bot.TapAt(Cat()->transform()->position() + Vector3(0, 0.6f, 0)));
    }
    // Tries the exit past the cat: stopped by the shut door.
    void TryTheDoor() {
        WalkTo({1.3f, 0, 21.3f});
        EXPECT_FALSE(bot.WalkTo(GameObject::Find("Finish")->transform()->position(), 0.2f, 4.0f,
                                [] { return SceneManager::GetActiveScene().buildIndex != kLevel; }));
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel);
        EXPECT_LT(bot.Feet().z, 25.0f);
    }

    void PlayThrough() {
        // The opening lines are chapter 3's own, not the station door's of chapter 1.
        ASSERT_TRUE(bot.WaitUntil([&] { return !subtitles.empty(); }, 2.0f));
        EXPECT_EQ(subtitles.front().rfind("<b>JACK</b>: Another shut door.", 0), 0u) << subtitles.front();

        // Straight for the door: shut. The cat, used with nothing marked, only shrugs.
        TryTheDoor();
        UseCat();
        EXPECT_TRUE(Cat()->isSpinning);
        ASSERT_TRUE(bot.WaitUntil([] { return !Cat()->isSpinning; }, 4.0f));
        EXPECT_EQ(Ads(), 0);
        EXPECT_NEAR(DoorLeftY(), 0.0f, 0.01f);

        // Every wagon's button, one after another: which of them play a tune?
        std::vector<WagonSound*> tunes, noises;
        for (WagonSound* wagon : Wagons()) {
            const std::string caption = Listen(wagon);
            ASSERT_FALSE(caption.empty()) << "the wagon said nothing";
            (caption.find("tune") != std::string::npos ? tunes : noises).push_back(wagon);
        }
        ASSERT_EQ(tunes.size(), 3u);
        ASSERT_EQ(noises.size(), 3u);

        // The tunes marked, and one noisy wagon by mistake: the cat still only shrugs.
        for (WagonSound* wagon : tunes) FlipMark(wagon);
        FlipMark(noises.front());
        UseCat();
        ASSERT_TRUE(Cat()->isSpinning);
        // Tapped again while it spins: nothing new.
        ASSERT_TRUE(bot.TapAt(Cat()->transform()->position() + Vector3(0, 0.6f, 0)));
        ASSERT_TRUE(bot.WaitUntil([] { return !Cat()->isSpinning; }, 4.0f));
        EXPECT_EQ(Ads(), 0);
        EXPECT_NEAR(DoorLeftY(), 0.0f, 0.01f);

        // The mistake put right: the long dance, the advertising break and the door.
        FlipMark(noises.front());
        UseCat();
        EXPECT_TRUE(Cat()->isSpinning);
        EXPECT_EQ(Ads(), 1);
        ASSERT_TRUE(bot.WaitUntil([] { return std::abs(DoorLeftY() - 270.0f) < 1.0f; }, 5.0f));
        ASSERT_TRUE(bot.WaitUntil([&] { return std::count(heard.begin(), heard.end(), "C3_Level4_End") == 1; }, 3.0f));

        // Round the drum and out through the door.
        WalkTo({1.3f, 0, 21.3f});
        WalkTo({0.0f, 0, 24.0f}, 0.25f);
        EXPECT_TRUE(bot.WalkTo(GameObject::Find("Finish")->transform()->position(), 0.2f, 15.0f,
                               [] { return SceneManager::GetActiveScene().buildIndex != kLevel; }));
        StepSeconds(1.5f);
        EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, kLevel + 1);
        EXPECT_EQ(SaveManager::currentLevelNumber(), kLevel + 1);
        EXPECT_EQ(Ads(), 1);
        EXPECT_EQ(heard.front(), "Level1_Door");
        EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
    }

    std::vector<std::string> subtitles;
};

TEST_P(Level14Test, ListenToTheWagonsMarkTheTunesAndTheDancingCatOpensTheDoor) { PlayThrough(); }

TEST_P(Level14Test, TheWagonsStandInANewOrderEachTimeAndThreeOfThemPlayATune) {
    std::vector<std::string> order;
    int tunes = 0;
    for (WagonSound* wagon : Wagons()) {
        order.push_back(wagon->currentSound->name());
        tunes += wagon->isTrueWagon ? 1 : 0;
        // Each mark starts false, showing its stencil.
        EXPECT_FALSE(Part(wagon, "wagon/wallMark")->GetComponent<WallMarkDouble>()->isTrue);
    }
    EXPECT_EQ(tunes, 3);
    // Restart: the same level, dealt again.
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow(kLevel, &error)) << error;
    Frame();
    std::vector<std::string> again;
    for (WagonSound* wagon : Wagons()) again.push_back(wagon->currentSound->name());
    EXPECT_NE(again, order);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Level14Test, ::testing::Values(11, 23, 47), test::SeedName);

// The same level with a gamepad: the right stick turns, the left stick walks, the right trigger
// uses what the crosshair shows.
LEVEL_TEST_WITH_DEVICE(Level14, Gamepad, APlayerWithAGamepadSolvesTheLevel, 23) { PlayThrough(); }

// The same level on a touchscreen, the game's own default.
LEVEL_TEST_WITH_DEVICE(Level14, Touch, APlayerOnATouchscreenSolvesTheLevel, 47) { PlayThrough(); }

}  // namespace
