// Answers of the remote-configuration service: the input is the body of an answer. It is read
// as the HTTP client reads it and handed to the game's RemoteConfigs as the sign-in answer and
// the fetched configuration, through a client that never touches the network.

#include "FuzzSupport.h"
#include "core/RemoteConfigs.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpRemoteConfigClient.h"
#include "platform/net/RemoteConfigService.h"

namespace {

class AnswerClient : public engine::RemoteConfigClient {
public:
    explicit AnswerClient(std::string body) : _body(std::move(body)) {}

    bool internetReachable() const override { return true; }
    std::shared_ptr<engine::RemoteConfigTask> InitializeServices() override { return engine::RemoteConfigTask::Finished(true); }
    bool isSignedIn() const override { return _signedIn; }
    std::shared_ptr<engine::RemoteConfigTask> SignInAnonymously() override {
        // The sign-in answer is the same body, read by the HTTP client's rule (an object with
        // a non-empty "token" string); it succeeds either way, so the fetch always follows.
        engine::Json answer;
        std::string failure;
        if (engine::HttpRemoteConfigClient::ReadAnswer(_body, answer, failure)) {
            auto token = answer.find("token");
            _hadToken = token != answer.end() && token->is_string() && !token->get<std::string>().empty();
        }
        _signedIn = true;
        return engine::RemoteConfigTask::Finished(true);
    }
    std::shared_ptr<engine::RemoteConfigTask> FetchConfigs(const engine::Json&, const engine::Json&) override {
        _pending = std::make_shared<engine::RemoteConfigTask>();
        return _pending;
    }
    const engine::Json& appConfig() const override { return _config; }
    void Poll() override {
        if (!_pending) return;
        std::string failure;
        bool ok = engine::HttpRemoteConfigClient::ReadAnswer(_body, _config, failure);
        _pending->Finish(ok, failure);
        _pending.reset();
        if (ok) fetchCompleted.Invoke(engine::RemoteConfigResponse{});
    }

private:
    std::string _body;
    bool _signedIn = false;
    bool _hadToken = false;
    engine::Json _config = engine::Json::object();
    std::shared_ptr<engine::RemoteConfigTask> _pending;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Session session;
    auto* service = engine::RemoteConfigService::current();
    if (!service) return 0;
    service->SetClient(std::make_unique<AnswerClient>(std::string(fuzz::Text(data, size))));
    engine::GameObject::Create("RemoteConfigs")->AddComponent<RemoteConfigs>();
    session.Step(4);
    // What the ads code reads.
    (void)RemoteConfigs::interstitialAdFrequency();
    (void)RemoteConfigs::showAdBanner();
    return 0;
}
