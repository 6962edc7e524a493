/*
 * Checks the remote configuration client over real sockets on the local machine. A client queues a
 * request, a worker thread talks to a test server, and the result becomes visible only when Poll
 * runs, called by the test itself or by the engine's frame step. ConfigTestServer plays a
 * well-behaved or slow service with scripted answers, while RawTestServer runs scripts that break
 * HTTP below the JSON level. The failure tests share one expectation: the task ends by itself, and
 * the log says why.
 */
#include <chrono>
#include <future>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <thread>

#include "EngineTest.h"
#include "platform/net/ConfigTestServer.h"
#include "platform/net/HttpRemoteConfigClient.h"
#include "platform/net/RawTestServer.h"
#include "platform/net/RemoteConfigService.h"

using namespace engine;

namespace {

// This must equal the token in the test server's default sign-in answer. It is also the text
// searched for in the log to show that the token does not leak there.
constexpr const char* kToken = "test-token-7f3a";

class HttpRemoteConfigClientTest : public test::EngineTest {
protected:
    std::unique_ptr<HttpRemoteConfigClient> MakeClient(const std::string& address, float timeout = 2.0f) {
        HttpRemoteConfigOptions o;
        o.address = address;
        o.connectTimeout = timeout;
        o.readTimeout = timeout;
        return std::make_unique<HttpRemoteConfigClient>(o);
    }
    // Polls like the frame loop until the task ends (at most ten seconds).
    static void PollUntilDone(RemoteConfigClient& client, const std::shared_ptr<RemoteConfigTask>& task) {
        // The steady clock is not affected by changes to the system time, so the limit holds.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!task->isDone() && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // This ends only the helper; the calling test carries on.
        ASSERT_TRUE(task->isDone()) << "the request never finished";
    }
    static int WarningCount() {
        int n = 0;
        for (const LogLine& l : Debug::Lines())
            if (l.type != LogType::Log) ++n;
        return n;
    }
    static bool TokenLogged() { return Debug::Contains(kToken); }

    // A new server is made for every test. Clients local to a test body are destroyed when the
    // body ends, while the server is still running.
    test::ConfigTestServer server;
};

TEST_F(HttpRemoteConfigClientTest, SignInTokenIsCarriedByTheFetchAndTheConfigurationArrives) {
    ASSERT_TRUE(server.listening());
    auto client = MakeClient(server.address());
    int completed = 0;
    client->fetchCompleted += [&](const RemoteConfigResponse& r) {
        EXPECT_EQ(r.origin, RemoteConfigOrigin::Remote);
        ++completed;
    };
    EXPECT_TRUE(client->internetReachable());
    // This completes at once, without a poll, and sends nothing: the server counts only two
    // requests at the end.
    EXPECT_TRUE(client->InitializeServices()->succeeded());
    EXPECT_FALSE(client->isSignedIn());

    auto signIn = client->SignInAnonymously();
    PollUntilDone(*client, signIn);
    EXPECT_TRUE(signIn->succeeded());
    EXPECT_TRUE(client->isSignedIn());

    auto fetch = client->FetchConfigs(Json::object(), Json::object());
    PollUntilDone(*client, fetch);
    EXPECT_TRUE(fetch->succeeded());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(client->appConfig().at("InterstitialAdFrequency"), 3);
    EXPECT_EQ(client->appConfig().at("ShowAdBanner"), true);

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].path, "/auth/anonymous");
    // The sign-in itself carries no token, as there is none yet.
    EXPECT_EQ(seen[0].authorization, "");
    EXPECT_EQ(seen[1].method, "GET");
    EXPECT_EQ(seen[1].path, "/config");
    EXPECT_EQ(seen[1].authorization, std::string("Bearer ") + kToken);
    EXPECT_FALSE(TokenLogged());
}

TEST_F(HttpRemoteConfigClientTest, PathOfTheAddressPrefixesEveryRequest) {
    // The trailing slash must not be doubled when the request path is appended, so /v1/ leads to
    // /v1/config.
    auto client = MakeClient(server.address() + "/v1/");
    auto signIn = client->SignInAnonymously();
    PollUntilDone(*client, signIn);
    auto fetch = client->FetchConfigs(Json::object(), Json::object());
    PollUntilDone(*client, fetch);
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].path, "/v1/auth/anonymous");
    EXPECT_EQ(seen[1].path, "/v1/config");
    EXPECT_TRUE(fetch->succeeded());
}

TEST_F(HttpRemoteConfigClientTest, ResultsArriveOnlyThroughPoll) {
    // The hold lets the test set up the handler and start the fetch before any answer can be sent.
    server.Hold();
    auto client = MakeClient(server.address());
    int completed = 0;
    client->fetchCompleted += [&](const RemoteConfigResponse&) { ++completed; };
    auto fetch = client->FetchConfigs(Json::object(), Json::object());
    server.Release();
    // Wait for the worker to have the answer without polling: nothing may change meanwhile.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.requestCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // The count rises when the request arrives, before the answer goes out, so this gives the
    // answer time to reach the worker.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fetch->isDone());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(client->appConfig().empty());
    PollUntilDone(*client, fetch);
    EXPECT_EQ(completed, 1);
}

// The name becomes the end of the test's name, so it must consist of letters, digits or
// underscores. The field logged is a piece of the expected log line.
struct BadAnswer {
    const char* name;
    int status;
    const char* body;
    const char* logged;
};

class SignInFailureTest : public HttpRemoteConfigClientTest, public ::testing::WithParamInterface<BadAnswer> {};

// The status is judged before the body: the 500 answer holds a usable token, yet signing in must
// fail. The garbage body also contains the token, so the log line must not quote what the service
// sent.
TEST_P(SignInFailureTest, FailsWithOneLogLineAndNoToken) {
    const BadAnswer& a = GetParam();
    server.SetSignIn(a.status, a.body);
    auto client = MakeClient(server.address());
    auto signIn = client->SignInAnonymously();
    PollUntilDone(*client, signIn);
    EXPECT_FALSE(signIn->succeeded());
    EXPECT_FALSE(client->isSignedIn());
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_TRUE(test::Logged(a.logged)) << signIn->error();
    EXPECT_FALSE(TokenLogged());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SignInFailureTest,
    ::testing::Values(BadAnswer{"ServerError", 500, R"({"token": "test-token-7f3a"})", "HTTP 500"},
                      BadAnswer{"Garbage", 200, "<html>test-token-7f3a", "not valid JSON"},
                      BadAnswer{"Array", 200, R"(["test-token-7f3a"])", "not a JSON object"},
                      BadAnswer{"EmptyToken", 200, R"({"token": ""})", "no token"},
                      BadAnswer{"NumberToken", 200, R"({"token": 7})", "no token"}),
    [](const auto& info) { return std::string(info.param.name); });

class FetchFailureTest : public HttpRemoteConfigClientTest, public ::testing::WithParamInterface<BadAnswer> {};

// A first fetch succeeds so that there is a configuration to lose. Its log lines are cleared, and
// the handler is added only afterwards, so both counts refer to the second fetch alone.
TEST_P(FetchFailureTest, KeepsTheEarlierConfigurationAndRaisesNothing) {
    auto client = MakeClient(server.address());
    auto first = client->FetchConfigs(Json::object(), Json::object());
    PollUntilDone(*client, first);
    ASSERT_TRUE(first->succeeded());
    Json before = client->appConfig();
    Debug::ClearLines();

    const BadAnswer& a = GetParam();
    server.SetConfig(a.status, a.body);
    int completed = 0;
    client->fetchCompleted += [&](const RemoteConfigResponse&) { ++completed; };
    auto second = client->FetchConfigs(Json::object(), Json::object());
    PollUntilDone(*client, second);
    EXPECT_FALSE(second->succeeded());
    EXPECT_EQ(completed, 0);
    // A failed answer must leave the earlier values whole, not emptied and not partly overwritten.
    EXPECT_EQ(client->appConfig(), before);
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_TRUE(test::Logged(a.logged)) << second->error();
}

INSTANTIATE_TEST_SUITE_P(Answers, FetchFailureTest,
                         ::testing::Values(BadAnswer{"Garbage", 200, "{\"ShowAdBanner\": tru", "not valid JSON"},
                                           BadAnswer{"Array", 200, "[1, 2]", "not a JSON object"},
                                           BadAnswer{"Unauthorized", 401, "{}", "HTTP 401"},
                                           BadAnswer{"Empty", 200, "", "not valid JSON"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpRemoteConfigClientTest, RefusedConnectionFailsWithOneLogLine) {
    int closedPort = test::ConfigTestServer::ClosedPort();
    // The helper returns -1 when it finds no port, and that would make the address meaningless.
    ASSERT_GT(closedPort, 0);
    auto client = MakeClient("http://127.0.0.1:" + std::to_string(closedPort));
    auto signIn = client->SignInAnonymously();
    PollUntilDone(*client, signIn);
    EXPECT_FALSE(signIn->succeeded());
    EXPECT_TRUE(test::Logged("sign-in failed: cannot connect"));
    EXPECT_EQ(WarningCount(), 1);
}

TEST_F(HttpRemoteConfigClientTest, SlowServiceTimesOutAndKeepsTheConfiguration) {
    server.Hold();
    // The client gives up after 0.2 s while the server would hold the answer for up to 20 s, so
    // the client's own timeout is what ends the fetch.
    auto client = MakeClient(server.address(), 0.2f);
    auto fetch = client->FetchConfigs(Json::object(), Json::object());
    PollUntilDone(*client, fetch);
    server.Release();
    EXPECT_FALSE(fetch->succeeded());
    EXPECT_TRUE(test::Logged("fetch failed: no answer in time"));
    EXPECT_TRUE(client->appConfig().empty());
}

TEST_F(HttpRemoteConfigClientTest, FramesRunWhileTheServiceHoldsItsAnswer) {
    server.Hold();
    auto* service = RemoteConfigService::current();
    ASSERT_NE(service, nullptr);
    // The timeouts are long so that the request is still waiting while the frames run; a short one
    // could finish it early and make isDone true.
    service->SetClient(MakeClient(server.address(), 10.0f));
    auto fetch = service->client()->FetchConfigs(Json::object(), Json::object());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Without this wait the frames might all run before the request had reached the server, and
    // the test would show nothing.
    while (server.waitingCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(server.waitingCount(), 1);
    // Were a frame waiting for the network, these would not return before the answer came.
    Step(30);
    EXPECT_FALSE(fetch->isDone());
    server.Release();
    // Stepping the engine polls the service's client, so no direct Poll call is needed. The
    // deadline is the one set before the first wait.
    while (!fetch->isDone() && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(fetch->succeeded());
}

TEST_F(HttpRemoteConfigClientTest, TheEngineDeliversResultsOnTheMainThreadAtFrameStart) {
    auto* service = RemoteConfigService::current();
    service->SetClient(MakeClient(server.address()));
    // A default id belongs to no thread, so the comparison at the end also fails if the handler
    // was not called.
    std::thread::id handlerThread;
    service->client()->fetchCompleted += [&](const RemoteConfigResponse&) { handlerThread = std::this_thread::get_id(); };
    auto fetch = service->client()->FetchConfigs(Json::object(), Json::object());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The worker needs real time to get its answer, hence the short sleep between frames.
    while (!fetch->isDone() && std::chrono::steady_clock::now() < deadline) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(fetch->succeeded());
    EXPECT_EQ(handlerThread, std::this_thread::get_id());
}

TEST_F(HttpRemoteConfigClientTest, WithoutAnAddressTheFetchCompletesEmptyWithoutNetwork) {
    auto client = MakeClient("");
    EXPECT_FALSE(client->internetReachable());
    EXPECT_FALSE(client->SignInAnonymously()->succeeded());
    // It starts as the value that is not expected, so only the handler can make the check pass.
    RemoteConfigOrigin origin = RemoteConfigOrigin::Remote;
    int completed = 0;
    client->fetchCompleted += [&](const RemoteConfigResponse& r) {
        origin = r.origin;
        ++completed;
    };
    auto fetch = client->FetchConfigs(Json::object(), Json::object());
    EXPECT_FALSE(fetch->isDone());  // it completes on the main thread's next poll
    client->Poll();
    EXPECT_TRUE(fetch->succeeded());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(origin, RemoteConfigOrigin::Empty);
    // An empty object and not null, so callers can look up keys without a special case.
    EXPECT_TRUE(client->appConfig().is_object());
    EXPECT_TRUE(client->appConfig().empty());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(HttpRemoteConfigClientTest, UnusableAddressesAreLoggedOnceAndGiveAnEmptyConfiguration) {
    // In order: a scheme other than http or https, no scheme at all, no host, and a user name in
    // the address. Each counts as having no address: one warning, then a fetch that succeeds on
    // the next poll.
    for (const char* address : {"ftp://127.0.0.1/config", "127.0.0.1:8080", "http://", "http://user@host/"}) {
        Debug::ClearLines();
        auto client = MakeClient(address);
        EXPECT_FALSE(client->internetReachable()) << address;
        EXPECT_EQ(WarningCount(), 1) << address;
        auto fetch = client->FetchConfigs(Json::object(), Json::object());
        client->Poll();
        EXPECT_TRUE(fetch->succeeded()) << address;
    }
}

TEST_F(HttpRemoteConfigClientTest, HttpsEitherTalksTlsOrSaysItIsUnavailable) {
    // The test server speaks plain HTTP, so a TLS client must fail the handshake cleanly.
    std::string address = "https://127.0.0.1:" + std::to_string(server.port());
    auto client = MakeClient(address);
    // TLS depends on how the client was built, so both outcomes are accepted, provided the log
    // explains the failure.
    if (!HttpRemoteConfigClient::httpsSupported()) {
        EXPECT_FALSE(client->internetReachable());
        EXPECT_TRUE(test::Logged("https is not available"));
        return;
    }
    EXPECT_TRUE(client->internetReachable());
    auto signIn = client->SignInAnonymously();
    PollUntilDone(*client, signIn);
    EXPECT_FALSE(signIn->succeeded());
    EXPECT_TRUE(test::Logged("sign-in failed"));
}

TEST_F(HttpRemoteConfigClientTest, DestroyingTheClientWithARequestInFlightReturns) {
    server.Hold();
    auto client = MakeClient(server.address(), 0.3f);
    client->FetchConfigs(Json::object(), Json::object());
    // The worker takes one request at a time, so this one stays queued behind the held one. That
    // is why exactly one is waiting below, and the server has still seen only one at the end.
    client->FetchConfigs(Json::object(), Json::object());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The first request must really be at the server; otherwise the client would be destroyed with
    // nothing in flight.
    while (server.waitingCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(server.waitingCount(), 1);
    client.reset();  // stops the first request; the second is dropped
    server.Release();
    EXPECT_EQ(server.requestCount(), 1);
}

// Services that misbehave below the JSON: each fetch ends by itself, with one log line that
// says what went wrong. The whole-request deadline is short and the per-read one long, so only
// the deadline can end a trickle.
struct RawCase {
    const char* name;
    test::RawTestServer::Script script;
    const char* logged;
};
// GoogleTest finds this function through the namespace of RawCase. Without it a failing case would
// be shown as raw bytes.
void PrintTo(const RawCase& c, std::ostream* os) { *os << c.name; }

using Conn = test::RawTestServer::Connection;

// Sends the text one byte at a time, a tenth of a second apart, for as long as the client listens.
void Trickle(Conn& c, const std::string& text) {
    // The index wraps round, so the text repeats without end. Each byte comes well within the 5 s
    // read timeout, so that timeout keeps starting anew. One 11-byte header line alone takes 1.1
    // s, longer than the 1 s allowed for the whole request.
    for (size_t i = 0; c.Wait(std::chrono::milliseconds(100)); i = (i + 1) % text.size())
        if (!c.Send(text.substr(i, 1))) return;
}

const RawCase kRawCases[] = {
    {"TrickleInTheHeaders",
     [](Conn& c) {
         // No blank line ever follows, so the headers never end.
         if (!c.ReadRequest() || !c.Send("HTTP/1.1 200 OK\r\n")) return;
         Trickle(c, "X-Slow: 1\r\n");
     },
     "fetch failed: no answer in time"},
    {"TrickleInTheBody",
     [](Conn& c) {
         // The body is promised as 1000 bytes and starts with one. At ten bytes a second the rest
         // would take about 100 s.
         if (!c.ReadRequest() || !c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{")) return;
         Trickle(c, " ");
     },
     "fetch failed: no answer in time"},
    {"NotHttp",
     [](Conn& c) {
         // The connection is kept open so that the failure comes from what was sent and not from a
         // close.
         if (c.ReadRequest() && c.Send("SSH-2.0-OpenSSH_9.2\r\n")) c.HoldUntilClosed();
     },
     "fetch failed: the service sent no valid HTTP answer"},
    {"RandomBytes",
     [](Conn& c) {
         // The fixed seed gives the same bytes on every run.
         std::mt19937 rng(11);
         std::string bytes(600, '\0');
         for (char& b : bytes) b = static_cast<char>(rng());
         // A blank line ends the supposed headers, so a client that looks for their end finds one
         // and has to judge the content instead of waiting for more.
         bytes += "\r\n\r\n";
         if (c.ReadRequest() && c.Send(bytes)) c.HoldUntilClosed();
     },
     "fetch failed: the service sent no valid HTTP answer"},
    {"ClosedWithoutAnswering", [](Conn& c) { c.ReadRequest(); }, "fetch failed: the service sent no valid HTTP answer"},
    {"ClosedInTheHeaders",
     [](Conn& c) {
         // The break comes in the middle of a header name, after a valid status line.
         if (c.ReadRequest()) c.Send("HTTP/1.1 200 OK\r\nContent-Ty");
     },
     "fetch failed: the answer's headers are cut off or malformed"},
    {"ClosedInTheBody",
     [](Conn& c) {
         // Only 10 of the 100 promised bytes are sent. The count shows that the answer is
         // incomplete, before its JSON is looked at.
         if (c.ReadRequest()) c.Send("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"ShowAdBa");
     },
     "fetch failed: the connection closed before the answer was complete"},
    {"ClosedBetweenChunks",
     [](Conn& c) {
         // The one chunk is whole, 5 bytes as announced, but the closing chunk of size 0 never
         // comes. A close between chunks must therefore not pass for the end of the body.
         if (c.ReadRequest()) c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n{\"Sho\r\n");
     },
     "fetch failed: the connection closed before the answer was complete"},
    {"DeclaredLargerThanTheCap",
     [](Conn& c) {
         // The declared length alone must be enough to refuse the answer. Only one byte follows,
         // so a client that waited to count the body would run into the deadline and log another
         // message.
         if (c.ReadRequest() && c.Send("HTTP/1.1 200 OK\r\nContent-Length: 209715200\r\n\r\n{")) c.HoldUntilClosed();
     },
     "fetch failed: the answer is larger than 4096 bytes"},
    {"EndlessChunks",
     [](Conn& c) {
         if (!c.ReadRequest() || !c.Send("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n")) return;
         // Chunk sizes are hexadecimal, so 400 means 1024 bytes. No total is announced, so the
         // client has to count as it reads, and the fifth chunk takes it past 4096.
         const std::string chunk = "400\r\n" + std::string(1024, ' ') + "\r\n";
         for (int i = 0; i < 64 * 1024 && c.Send(chunk); ++i) {
         }
     },
     "fetch failed: the answer is larger than 4096 bytes"},
    {"NestedTooDeeply",
     [](Conn& c) {
         // The body is 6 + 3000 + 1 = 3007 bytes, below the cap of 4096, so only its depth can be
         // the reason for refusing it.
         std::string body = "{\"a\": " + std::string(1500, '[') + std::string(1500, ']') + "}";
         if (c.ReadRequest())
             c.Send("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
     },
     "fetch failed: the answer nests deeper than"},
};

class MisbehavingServiceTest : public HttpRemoteConfigClientTest, public ::testing::WithParamInterface<RawCase> {};

TEST_P(MisbehavingServiceTest, FetchEndsWithOneLineSayingWhatWentWrong) {
    test::RawTestServer raw(GetParam().script);
    ASSERT_TRUE(raw.listening());
    HttpRemoteConfigOptions o;
    o.address = raw.address();
    o.connectTimeout = 5.0f;
    o.readTimeout = 5.0f;
    o.totalTimeout = 1.0f;
    // The expected messages name this number, so the two must change together.
    o.maxAnswerBytes = 4096;
    auto client = std::make_unique<HttpRemoteConfigClient>(o);
    int completed = 0;
    client->fetchCompleted += [&](const RemoteConfigResponse&) { ++completed; };
    auto fetch = client->FetchConfigs(Json::object(), Json::object());
    PollUntilDone(*client, fetch);
    EXPECT_FALSE(fetch->succeeded());
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(client->appConfig().empty());
    EXPECT_EQ(WarningCount(), 1);
    EXPECT_TRUE(test::Logged(GetParam().logged)) << fetch->error();
    // A single connection shows that a failed fetch is not tried again.
    EXPECT_EQ(raw.connections(), 1);
}

INSTANTIATE_TEST_SUITE_P(Services, MisbehavingServiceTest, ::testing::ValuesIn(kRawCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpRemoteConfigClientTest, ShutdownDoesNotWaitForARequestThatTrickles) {
    test::RawTestServer raw([](Conn& c) {
        if (c.ReadRequest() && c.Send("HTTP/1.1 200 OK\r\n")) Trickle(c, "X-Slow: 1\r\n");
    });
    HttpRemoteConfigOptions o;
    o.address = raw.address();
    // All three limits are far beyond the 10 s allowed below, so no timeout can end the request in
    // place of the shutdown.
    o.connectTimeout = 60.0f;
    o.readTimeout = 60.0f;
    o.totalTimeout = 60.0f;
    auto client = std::make_unique<HttpRemoteConfigClient>(o);
    auto fetch = client->FetchConfigs(Json::object(), Json::object());
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (raw.connections() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(raw.connections(), 1);
    // The request should be in the middle of its headers when the client goes, not still
    // connecting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few bytes are in
    // The server would go on for half a minute; shutting down must not wait for it.
    auto shutdown = std::async(std::launch::async, [&client] { client.reset(); });
    // Shutting down on another thread lets the test put a limit on it. If the limit is missed, the
    // test still ends only when the reset does, because the future from std::async waits in its
    // destructor.
    EXPECT_EQ(shutdown.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The test's own pointer keeps the task alive after the client. A request cut off by shutdown
    // is left unfinished and not reported as failed.
    EXPECT_FALSE(fetch->isDone());
}

}  // namespace
