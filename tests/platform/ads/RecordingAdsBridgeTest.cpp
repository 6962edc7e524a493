/*
 * Checks the bridge that stands in for an advertising SDK: it stores and logs each request that
 * reaches it through AdsService and holds a reward callback back until the test settles it.
 * Requests go in through the AdsService interface, and results are read from the concrete bridge
 * that the fixture casts to.
 */
#include <memory>

#include "EngineTest.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/RecordingAdsBridge.h"

using namespace engine;

namespace {

class RecordingAdsBridgeTest : public test::EngineTest {
protected:
    // The cast to a reference throws std::bad_cast if another kind of bridge is installed, so a
    // test that calls SetBridge cannot use this afterwards.
    RecordingAdsBridge& Bridge() { return dynamic_cast<RecordingAdsBridge&>(AdsService::Bridge()); }
};

TEST_F(RecordingAdsBridgeTest, RequestsAreRecordedInOrderAndLogged) {
    AdsService::Bridge().ShowInterstitial("OpenWin", true);
    AdsService::Bridge().ShowRewardedVideo("WatchToStart", [] {});
    AdsService::Bridge().ShowInterstitial("Show30s", false);
    const auto& r = Bridge().requests();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].eventName, "OpenWin");
    EXPECT_TRUE(r[0].banner);
    EXPECT_EQ(r[1].kind, RecordingAdsBridge::Kind::RewardedVideo);
    EXPECT_EQ(r[2].eventName, "Show30s");
    EXPECT_FALSE(r[2].banner);
    EXPECT_EQ(Bridge().Count(RecordingAdsBridge::Kind::Interstitial, "OpenWin"), 1);
    EXPECT_TRUE(test::Logged("Ads: interstitial for 'OpenWin' with banner"));
    EXPECT_TRUE(test::Logged("Ads: rewarded video for 'WatchToStart'"));
}

TEST_F(RecordingAdsBridgeTest, RewardedCallbackRunsOnlyWhenCompleted) {
    int first = 0, second = 0;
    AdsService::Bridge().ShowRewardedVideo("WatchToStart", [&] { ++first; });
    AdsService::Bridge().ShowRewardedVideo("WatchToStart", [&] { ++second; });
    Step(10);
    EXPECT_EQ(first + second, 0);  // never called by itself
    // Requests are settled oldest first: the failure uses up the first one without running its
    // callback, the completion runs the second, and the next call finds nothing waiting and
    // returns false.
    EXPECT_TRUE(Bridge().FailRewarded());
    EXPECT_TRUE(Bridge().CompleteRewarded());
    EXPECT_FALSE(Bridge().CompleteRewarded());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(RecordingAdsBridgeTest, EveryRunStartsWithAnEmptyBridge) {
    AdsService::Bridge().ShowInterstitial("OpenWin", true);
    RestartEngine();
    EXPECT_TRUE(Bridge().requests().empty());
}

TEST_F(RecordingAdsBridgeTest, APlatformBridgeReplacesTheRecordingOne) {
    struct Counting : AdsBridge {
        // The counter lives in the test, because AdsService takes ownership of the bridge itself.
        int* calls;
        explicit Counting(int* c) : calls(c) {}
        void ShowInterstitial(const std::string&, bool) override { ++*calls; }
        void ShowRewardedVideo(const std::string&, std::function<void()>) override { ++*calls; }
    };
    int calls = 0;
    AdsService::SetBridge(std::make_unique<Counting>(&calls));
    AdsService::Bridge().ShowInterstitial("OpenWin", true);
    EXPECT_EQ(calls, 1);
}

}  // namespace
