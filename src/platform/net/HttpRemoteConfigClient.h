#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/net/RemoteConfigClient.h"

namespace engine {

// Settings of the HTTP client.
struct HttpRemoteConfigOptions {
    // Base address, "http://host[:port][/path]" (https when the build has TLS); empty: no
    // service, and the client never touches the network.
    std::string address;
    // Seconds allowed to connect.
    float connectTimeout = 5.0f;
    // Seconds allowed for each read or write of a request.
    float readTimeout = 5.0f;
    // Seconds allowed for a whole request, from connecting to the last byte of the answer.
    float totalTimeout = 10.0f;
    // Largest answer body accepted, in bytes; a larger one fails the step unread.
    size_t maxAnswerBytes = 256 * 1024;
};

// The remote-configuration service over HTTP(S). Wire format, relative to the base address:
//
//   POST {base}/auth/anonymous        body {}  (application/json)
//        200 -> {"token": "<non-empty string>"}
//   GET  {base}/config                header "Authorization: Bearer <token>" once signed in
//        200 -> {"InterstitialAdFrequency": 5, "ShowAdBanner": true, ...}  (a JSON object)
//
// Any other status, a body that is not the JSON above (or is over the size cap), a refused or
// broken connection, an answer that is not HTTP or a timeout fails the step with one log line. User and app attributes are not sent (the game sends none). The
// token stays in memory and is never logged. Requests run one at a time on a worker thread of
// the client; Poll hands their results to the main thread.
class HttpRemoteConfigClient : public RemoteConfigClient {
public:
    explicit HttpRemoteConfigClient(HttpRemoteConfigOptions options);
    // Stops a request in flight and drops the queued ones; never waits on the network.
    ~HttpRemoteConfigClient() override;

    bool internetReachable() const override { return _usable; }
    std::shared_ptr<RemoteConfigTask> InitializeServices() override;
    bool isSignedIn() const override { return !_token.empty(); }
    std::shared_ptr<RemoteConfigTask> SignInAnonymously() override;
    std::shared_ptr<RemoteConfigTask> FetchConfigs(const Json& userAttributes, const Json& appAttributes) override;
    const Json& appConfig() const override { return _appConfig; }
    void Poll() override;

    // Whether https can be used: asks the HTTP module, loading it.
    static bool httpsSupported();
    // Reads the body of a successful answer into `out`; false with the failure (which never
    // quotes the body) when it is not a JSON object.
    static bool ReadAnswer(const std::string& body, Json& out, std::string& failure);

private:
    struct Address {
        std::string schemeHostPort;  // "http://127.0.0.1:8080"
        std::string pathPrefix;      // "" or "/v1"
    };
    struct Worker;

    // Parses the base address; false (with one log line) when it cannot be used.
    bool ParseAddress(const std::string& address);

    HttpRemoteConfigOptions _options;
    Address _address;
    bool _usable = false;
    std::string _token;
    Json _appConfig = Json::object();
    std::shared_ptr<Worker> _worker;  // shared with its threads, which may outlive the client
};

}  // namespace engine
