/*
 * Checks a repeating 30-second timer that asks the ads bridge for an interstitial and, when open,
 * shows an overlay with it. Two small scenes each hold one timer, closed in scene 1 and open in
 * scene 2. The tests step whole frames and count the requests recorded by the bridge and the
 * overlays present, so the results depend on frame counts and not on real time.
 */
#include "EngineTest.h"
#include "core/Add30AD.h"
#include "core/EyeProtection.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/RecordingAdsBridge.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

using namespace engine;

namespace {

// Frames of a quarter second keep the sums exact: 120 frames are exactly 30 s.
constexpr float kFrame = 0.25f;

class Add30ADTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        SceneManager::RegisterScene(1, "Level", [] { GameObject::Create("Timer")->AddComponent<Add30AD>(); });
        SceneManager::RegisterScene(2, "OpenLevel", [] { GameObject::Create("Timer")->AddComponent<Add30AD>()->open = true; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().Step(kFrame);
    }
    // Counts only interstitials requested under this name. The cast to a reference throws if
    // another kind of bridge is installed, so a wrong setup cannot pass as zero requests.
    static int Show30sCount() {
        auto& bridge = dynamic_cast<RecordingAdsBridge&>(AdsService::Bridge());
        return bridge.Count(RecordingAdsBridge::Kind::Interstitial, "Show30s");
    }
    // The true includes inactive objects, so an overlay that has hidden itself still counts.
    static int OverlayCount() { return static_cast<int>(Object::FindObjectsOfType<EyeProtection>(true).size()); }
};

TEST_F(Add30ADTest, FirstCallComesOnTheFrameAfterThirtySecondsThenEveryThirty) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    Frames(120);  // exactly 30 s: not yet past the period
    EXPECT_EQ(Show30sCount(), 0);
    Frames(1);
    EXPECT_EQ(Show30sCount(), 1);
    EXPECT_EQ(Object::FindObjectOfType<Add30AD>()->addAD, 0.0f);
    // Measured from the frame of the call.
    Frames(120);
    EXPECT_EQ(Show30sCount(), 1);
    Frames(1);
    EXPECT_EQ(Show30sCount(), 2);
    auto& bridge = dynamic_cast<RecordingAdsBridge&>(AdsService::Bridge());
    EXPECT_FALSE(bridge.requests().back().banner);
}

TEST_F(Add30ADTest, ClosedTimerCallsTheBridgeButShowsNoOverlay) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    Frames(121);
    EXPECT_EQ(Show30sCount(), 1);
    EXPECT_EQ(OverlayCount(), 0);
}

TEST_F(Add30ADTest, OpenTimerMakesOneOverlayThatOutlivesTheSceneAndShowsItAgain) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(2));
    Frames(121);
    EXPECT_EQ(Show30sCount(), 1);
    ASSERT_EQ(OverlayCount(), 1);
    Add30AD* timer = Object::FindObjectOfType<Add30AD>();
    // A Ref turns false when its object is destroyed, which lets the check after the scene change
    // prove that the overlay survived.
    Ref<GameObject> overlay = timer->eyeProtection;
    ASSERT_TRUE(overlay);
    EXPECT_TRUE(overlay->activeSelf());
    Frames(20);  // it hides itself after a few seconds
    EXPECT_FALSE(overlay->activeSelf());
    // 20 + 101 = 121 frames since the first call, the first frame past another 30 s.
    Frames(101);
    EXPECT_EQ(Show30sCount(), 2);
    EXPECT_EQ(OverlayCount(), 1);
    EXPECT_TRUE(overlay->activeSelf());

    // The next scene's timer counts from 0 and makes its own overlay.
    ASSERT_TRUE(SceneManager::LoadSceneNow(2));
    EXPECT_TRUE(overlay);
    Frames(120);
    EXPECT_EQ(Show30sCount(), 2);
    Frames(1);
    EXPECT_EQ(Show30sCount(), 3);
    // The old overlay, kept from the previous scene, plus the new timer's own.
    EXPECT_EQ(OverlayCount(), 2);
}

TEST_F(Add30ADTest, GameTimeDrivesTheTimer) {
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    Time::SetTimeScale(0.0f);
    // 100 s of frames, but at scale 0 no game time passes.
    Frames(400);
    EXPECT_EQ(Show30sCount(), 0);
    Time::SetTimeScale(2.0f);
    // At scale 2 each frame adds 0.5 s: 60 frames make exactly 30 s and the 61st goes past it.
    Frames(61);
    EXPECT_EQ(Show30sCount(), 1);
}

}  // namespace
