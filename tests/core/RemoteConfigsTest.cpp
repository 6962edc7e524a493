/*
 * Tests how a fetched configuration becomes the game's ad and debug values, and that a failure
 * leaves those values as they were. One group puts a fake client into RemoteConfigService, the
 * other runs the HTTP client against a test server. In both, the client or the address has to be
 * in place before RemoteConfigs::Instance() is called, because the sequence of start, sign-in and
 * fetch sets out from there and advances as frames are stepped. The outcome is compared as one
 * Values record, either with the state before a fetch or with the state a configuration should
 * give.
 */
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "EngineTest.h"
#include "core/GameSettings.h"
#include "core/RemoteConfigs.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/net/ConfigTestServer.h"
#include "platform/net/HttpRemoteConfigClient.h"
#include "platform/net/RemoteConfigService.h"

using namespace engine;

namespace {

// A service whose every step the test decides: finished at once, failed, or left hanging.
class FakeRemoteConfigClient : public RemoteConfigClient {
public:
    // When false, the tests expect the start and the sign-in to be skipped and only the fetch to
    // be made.
    bool reachable = true;
    bool initOk = true;
    bool signInOk = true;
    // SignInAnonymously() overwrites this, so a value set by a test holds only until a sign-in is
    // made.
    bool signedIn = false;
    // While true, Poll() leaves a pending fetch open; only a direct call of Complete() would end
    // it.
    bool fetchHangs = false;
    Json config = Json::object();

    // Counting the calls lets a test tell a step that was skipped from one that ran and failed.
    int initCalls = 0;
    int signInCalls = 0;
    int fetchCalls = 0;

    bool internetReachable() const override { return reachable; }
    std::shared_ptr<RemoteConfigTask> InitializeServices() override {
        ++initCalls;
        return RemoteConfigTask::Finished(initOk);
    }
    bool isSignedIn() const override { return signedIn; }
    std::shared_ptr<RemoteConfigTask> SignInAnonymously() override {
        ++signInCalls;
        // A refused sign-in leaves the flag false, so isSignedIn() agrees with the result of the
        // task.
        signedIn = signInOk;
        return RemoteConfigTask::Finished(signInOk);
    }
    std::shared_ptr<RemoteConfigTask> FetchConfigs(const Json& user, const Json& app) override {
        ++fetchCalls;
        // The game is expected to send no attributes of its own, so an entry in either object
        // fails the test.
        EXPECT_TRUE(user.empty());
        EXPECT_TRUE(app.empty());
        // The task is shared with the caller, so finishing it later from Poll() or Complete() ends
        // the caller's wait.
        _pending = std::make_shared<RemoteConfigTask>();
        return _pending;
    }
    const Json& appConfig() const override { return _applied; }
    // Completion comes on a poll and not inside FetchConfigs(), so the caller holds its task
    // before the event fires. Complete() clears the pending task, which makes further polls do
    // nothing.
    void Poll() override {
        if (_pending && !fetchHangs) Complete(config);
    }
    // A fetch completing with this configuration (also a later one the game did not ask for).
    void Complete(const Json& c) {
        // Stored before the task and the event, so a listener that reads appConfig() already sees
        // the new configuration.
        _applied = c;
        // Without a pending fetch only the event fires, which is how a test delivers a second
        // configuration.
        if (_pending) _pending->Finish(true);
        // Cleared before the event: if a listener started another fetch, clearing afterwards would
        // drop its new task.
        _pending.reset();
        fetchCompleted.Invoke(RemoteConfigResponse{});
    }

private:
    Json _applied = Json::object();
    std::shared_ptr<RemoteConfigTask> _pending;
};

// Compared and printed as a whole, so a check on one value also notices a change in the others.
struct Values {
    int frequency;
    bool banner;
    bool firstLaunch;
    bool debug;
    bool operator==(const Values&) const = default;
};

// GoogleTest uses this when a comparison fails. Flags print as 1 or 0, so the state before a fetch
// reads {1, 1, 1, 0}.
std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << "{" << v.frequency << ", " << v.banner << ", " << v.firstLaunch << ", " << v.debug << "}";
}

// The getters are matched to the fields by position, so both must keep the same order.
Values Current() {
    return {RemoteConfigs::interstitialAdFrequency(), RemoteConfigs::showAdBanner(), RemoteConfigs::firstLaunchAd(),
            RemoteConfigs::canOpenDebug()};
}

// Differs from what an empty configuration gives, {5, false, false, false}, so a test can tell
// "nothing was applied" from "an empty one was applied".
constexpr Values kBeforeFetch{1, true, true, false};

// Sets or clears the address variable for one test and puts it back afterwards.
class ScopedAddress {
public:
    explicit ScopedAddress(const std::optional<std::string>& value) {
        // Copied into a string at once, because a later setenv may invalidate the pointer that
        // getenv returned.
        if (const char* old = std::getenv("DEADLINE_REMOTE_CONFIG_URL")) _old = old;
        if (value) setenv("DEADLINE_REMOTE_CONFIG_URL", value->c_str(), 1);
        else unsetenv("DEADLINE_REMOTE_CONFIG_URL");
    }
    // A variable that was not set before is removed again, not left behind as an empty string.
    ~ScopedAddress() {
        if (_old) setenv("DEADLINE_REMOTE_CONFIG_URL", _old->c_str(), 1);
        else unsetenv("DEADLINE_REMOTE_CONFIG_URL");
    }

private:
    std::optional<std::string> _old;
};

class RemoteConfigsTest : public test::EngineTest {
protected:
    // Call this before StartService(). The reference is taken before the move, since the local
    // pointer is null afterwards, and it must not be used once the service has dropped this
    // client.
    FakeRemoteConfigClient& InstallFake() {
        auto fake = std::make_unique<FakeRemoteConfigClient>();
        FakeRemoteConfigClient& ref = *fake;
        RemoteConfigService::current()->SetClient(std::move(fake));
        return ref;
    }
    RemoteConfigs* StartService() {
        // Each awaited step resumes on a later frame; ten frames see the sequence through.
        RemoteConfigs* r = RemoteConfigs::Instance();
        Step(10);
        return r;
    }
    // Anything other than a plain log line counts, so an error raises the number just as a warning
    // does.
    static int WarningCount() {
        int n = 0;
        for (const LogLine& l : Debug::Lines())
            if (l.type != LogType::Log) ++n;
        return n;
    }
};

TEST_F(RemoteConfigsTest, ValuesBeforeAnyFetch) {
    FakeRemoteConfigClient& fake = InstallFake();
    fake.fetchHangs = true;
    StartService();
    // Shows that the sequence got as far as asking, so the values below belong to an open fetch
    // and not to one that never began.
    EXPECT_EQ(fake.fetchCalls, 1);
    EXPECT_EQ(Current(), kBeforeFetch);
}

struct FetchCase {
    const char* name;
    const char* config;
    Values expected;
};

// Without this, GoogleTest would print the raw bytes of the parameter.
void PrintTo(const FetchCase& c, std::ostream* os) { *os << c.config; }

class RemoteConfigsFetchTest : public RemoteConfigsTest, public ::testing::WithParamInterface<FetchCase> {};

TEST_P(RemoteConfigsFetchTest, CompletedFetchSetsTheValuesByTheRules) {
    FakeRemoteConfigClient& fake = InstallFake();
    fake.config = Json::parse(GetParam().config);
    StartService();
    EXPECT_EQ(Current(), GetParam().expected);
}

// A completed fetch sets every value anew: a missing flag becomes false even where it read true
// before, and a missing frequency becomes 5. Frequencies of 0 and -2 give 5 too, while 4.0 counts
// as the whole number 4.
INSTANTIATE_TEST_SUITE_P(
    Configs, RemoteConfigsFetchTest,
    ::testing::Values(
        FetchCase{"Empty", "{}", {5, false, false, false}},
        FetchCase{"All", R"({"InterstitialAdFrequency": 3, "ShowAdBanner": true, "FirstLaunchAd": true, "CanOpenDebug": true})", {3, true, true, true}},
        FetchCase{"FrequencyZero", R"({"InterstitialAdFrequency": 0, "ShowAdBanner": true})", {5, true, false, false}},
        FetchCase{"FrequencyNegative", R"({"InterstitialAdFrequency": -2})", {5, false, false, false}},
        FetchCase{"FrequencyWrittenAsFloat", R"({"InterstitialAdFrequency": 4.0})", {4, false, false, false}},
        FetchCase{"NoBanner", R"({"InterstitialAdFrequency": 2, "FirstLaunchAd": true})", {2, false, true, false}},
        FetchCase{"ExplicitFalse", R"({"ShowAdBanner": false, "FirstLaunchAd": false, "CanOpenDebug": false})", {5, false, false, false}},
        FetchCase{"OtherKeysIgnored", R"({"Greeting": "hi", "CanOpenDebug": true})", {5, false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// One bad entry rejects the whole configuration: with a frequency of 7 beside a banner of "no",
// the frequency stays 3. A fraction, a number in place of a flag and a null are rejected as well.
TEST_F(RemoteConfigsTest, WrongTypeKeepsEveryValueWithOneLogLine) {
    FakeRemoteConfigClient& fake = InstallFake();
    fake.config = Json::parse(R"({"InterstitialAdFrequency": 3, "ShowAdBanner": true})");
    StartService();
    // This state differs from both the values before a fetch and those of an empty configuration,
    // so a reset to either would show.
    ASSERT_EQ(Current(), (Values{3, true, false, false}));
    for (const char* bad : {R"({"InterstitialAdFrequency": 7, "ShowAdBanner": "no"})",
                            R"({"InterstitialAdFrequency": "7"})", R"({"InterstitialAdFrequency": 2.5})",
                            R"({"CanOpenDebug": 1})", R"({"FirstLaunchAd": null})"}) {
        Debug::ClearLines();
        // The fetch is over by now, so this only raises the event, and the values can be checked
        // without another step.
        fake.Complete(Json::parse(bad));
        EXPECT_EQ(Current(), (Values{3, true, false, false})) << bad;
        EXPECT_EQ(WarningCount(), 1) << bad;
    }
}

TEST_F(RemoteConfigsTest, WithAConnectionItStartsServicesSignsInThenFetches) {
    FakeRemoteConfigClient& fake = InstallFake();
    StartService();
    EXPECT_EQ(fake.initCalls, 1);
    EXPECT_EQ(fake.signInCalls, 1);
    EXPECT_EQ(fake.fetchCalls, 1);
}

TEST_F(RemoteConfigsTest, ASignedInPlayerIsNotSignedInAgain) {
    FakeRemoteConfigClient& fake = InstallFake();
    fake.signedIn = true;
    StartService();
    EXPECT_EQ(fake.signInCalls, 0);
    EXPECT_EQ(fake.fetchCalls, 1);
}

TEST_F(RemoteConfigsTest, WithoutAConnectionItStillFetchesAndApplies) {
    FakeRemoteConfigClient& fake = InstallFake();
    fake.reachable = false;
    fake.config = Json::parse(R"({"InterstitialAdFrequency": 9})");
    StartService();
    EXPECT_EQ(fake.initCalls, 0);
    EXPECT_EQ(fake.signInCalls, 0);
    EXPECT_EQ(fake.fetchCalls, 1);
    EXPECT_EQ(Current(), (Values{9, false, false, false}));
}

// The first round fails at the start and never reaches the sign-in; the second starts well and
// fails at the sign-in.
TEST_F(RemoteConfigsTest, FailedStartOrSignInEndsTheSequenceQuietly) {
    for (bool initFails : {true, false}) {
        // The sequence runs once per run, so the second round needs a new run and a new fake.
        RestartEngine();
        FakeRemoteConfigClient& fake = InstallFake();
        fake.initOk = !initFails;
        fake.signInOk = false;
        // If a fetch slipped through, this 9 would show up in the values.
        fake.config = Json::parse(R"({"InterstitialAdFrequency": 9})");
        StartService();
        EXPECT_EQ(fake.signInCalls, initFails ? 0 : 1);
        EXPECT_EQ(fake.fetchCalls, 0);
        EXPECT_EQ(Current(), kBeforeFetch);
    }
}

TEST_F(RemoteConfigsTest, FetchRunsOncePerRunAcrossScenesAndCopies) {
    FakeRemoteConfigClient& fake = InstallFake();
    // Each load of this scene places another RemoteConfigs, which has to give way to the first
    // without fetching again.
    SceneManager::RegisterScene(1, "WithConfigs", [] { GameObject::Create("Configs")->AddComponent<RemoteConfigs>(); });
    RemoteConfigs* first = StartService();
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    Step(3);
    ASSERT_TRUE(SceneManager::LoadSceneNow(1));
    Step(3);
    EXPECT_EQ(fake.fetchCalls, 1);
    EXPECT_EQ(RemoteConfigs::Instance(), first);
    EXPECT_EQ(Object::FindObjectsOfType<RemoteConfigs>().size(), 1u);
}

TEST_F(RemoteConfigsTest, ANewRunStartsFromTheValuesBeforeFetch) {
    FakeRemoteConfigClient& fake = InstallFake();
    fake.config = Json::parse(R"({"InterstitialAdFrequency": 3, "CanOpenDebug": true})");
    StartService();
    ASSERT_NE(Current(), kBeforeFetch);
    RestartEngine();
    EXPECT_EQ(Current(), kBeforeFetch);
}

// The variable wins when both are set; the address in the asset counts once the variable is gone.
TEST_F(RemoteConfigsTest, AddressComesFromTheEnvironmentBeforeTheSettingsAsset) {
    Resources::Load<GameSettings>("GameSettings")->remoteConfigUrl = "http://settings.example:1";
    {
        ScopedAddress env("http://env.example:2");
        EXPECT_EQ(RemoteConfigs::ServiceAddress(), "http://env.example:2");
    }
    {
        ScopedAddress env(std::nullopt);
        EXPECT_EQ(RemoteConfigs::ServiceAddress(), "http://settings.example:1");
    }
}

// ---- the real HTTP client, as the game makes it ----

class RemoteConfigsOverHttpTest : public RemoteConfigsTest {
protected:
    // Steps frames until the fetch sequence has ended (at most ten seconds).
    void RunUntilSettled(RemoteConfigs* r) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            Step();
            // The null check covers the frames before there is a fetch task.
            if (r->fetchTask() && r->fetchTask()->isDone()) return;
            if (WarningCount() > 0) return;  // a failed step ends the sequence
            // The answer arrives over a real connection, so real time has to pass between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // FAIL() returns from this helper only; the calling test still goes on to its own checks.
        FAIL() << "the remote configuration never settled";
    }
    test::ConfigTestServer server;
};

TEST_F(RemoteConfigsOverHttpTest, FetchedConfigurationIsApplied) {
    ScopedAddress env(server.address());
    RemoteConfigs* r = RemoteConfigs::Instance();
    RunUntilSettled(r);
    EXPECT_EQ(Current(), (Values{3, true, true, true}));
    // One request for the sign-in and one for the configuration.
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_FALSE(test::Logged("test-token-7f3a"));
}

// An empty configuration is still applied here, so the values move on to 5 and false instead of
// keeping their state before the fetch.
TEST_F(RemoteConfigsOverHttpTest, NoAddressMeansNoNetworkAndAnEmptyConfiguration) {
    ScopedAddress env(std::nullopt);
    RemoteConfigs* r = RemoteConfigs::Instance();
    RunUntilSettled(r);
    EXPECT_EQ(Current(), (Values{5, false, false, false}));
    EXPECT_EQ(server.requestCount(), 0);
}

// A status of 200 is not enough: the body is no JSON, so it costs one warning and changes nothing.
TEST_F(RemoteConfigsOverHttpTest, GarbageAnswerChangesNothing) {
    server.SetConfig(200, "<html>maintenance</html>");
    ScopedAddress env(server.address());
    RemoteConfigs* r = RemoteConfigs::Instance();
    RunUntilSettled(r);
    EXPECT_EQ(Current(), kBeforeFetch);
    EXPECT_EQ(WarningCount(), 1);
}

// The sequence already ends at the sign-in, which accounts for the single warning.
TEST_F(RemoteConfigsOverHttpTest, ServiceThatIsDownChangesNothing) {
    ScopedAddress env("http://127.0.0.1:" + std::to_string(test::ConfigTestServer::ClosedPort()));
    RemoteConfigs* r = RemoteConfigs::Instance();
    RunUntilSettled(r);
    EXPECT_EQ(Current(), kBeforeFetch);
    EXPECT_TRUE(test::Logged("sign-in failed"));
    EXPECT_EQ(WarningCount(), 1);
}

TEST_F(RemoteConfigsOverHttpTest, SlowServiceNeverHoldsAFrameAndTimesOutWithoutChanges) {
    HttpRemoteConfigOptions options;
    options.address = server.address();
    // A short limit, so the timeout falls well within the ten seconds that RunUntilSettled()
    // allows.
    options.readTimeout = 0.3f;
    RemoteConfigService::current()->SetClient(std::make_unique<HttpRemoteConfigClient>(options));
    server.Hold();
    RemoteConfigs* r = RemoteConfigs::Instance();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits until the request has reached the server; otherwise the frames below might run before
    // there is anything to wait for.
    while (server.waitingCount() == 0 && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(server.waitingCount(), 1);  // the sign-in is held by the service
    Step(30);
    EXPECT_EQ(Current(), kBeforeFetch);
    RunUntilSettled(r);
    // Released only after the client has given up, so the sequence ends by the timeout and not by
    // a late answer.
    server.Release();
    EXPECT_EQ(Current(), kBeforeFetch);
    EXPECT_TRUE(test::Logged("no answer in time"));
}

}  // namespace
