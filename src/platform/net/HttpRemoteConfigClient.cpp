#include "platform/net/HttpRemoteConfigClient.h"

#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/Debug.h"

namespace engine {

namespace {

constexpr const char* kLogPrefix = "Remote config: ";

// What came back from one request, worked out on the worker thread.
struct HttpOutcome {
    std::string failure;  // empty on success; never holds the body or a header
    Json body;            // the parsed JSON body on success
};

std::string DescribeError(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection: return "cannot connect";
        case httplib::Error::ConnectionTimeout: return "connection timed out";
        case httplib::Error::Read: return "no answer in time";
        case httplib::Error::Write: return "cannot send the request";
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
        case httplib::Error::SSLServerVerification: return "secure connection failed";
        default: return "request failed (" + httplib::to_string(error) + ")";
    }
}

void SetTimeout(float seconds, const std::function<void(time_t, time_t)>& set) {
    double s = std::max(0.001, static_cast<double>(seconds));
    double whole = std::floor(s);
    set(static_cast<time_t>(whole), static_cast<time_t>((s - whole) * 1e6));
}

}  // namespace

// One thread that sends the requests in order, and the queue of results for the main thread.
struct HttpRemoteConfigClient::Worker {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;      // run on the thread
    std::deque<std::function<void()>> finished;  // run by Poll on the main thread
    bool stopping = false;
    std::thread thread;

    void Start() {
        thread = std::thread([this] { Run(); });
    }
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            jobs.clear();
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
    }
    void Post(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }
    void Finish(std::function<void()> result) {
        std::lock_guard<std::mutex> lock(mutex);
        finished.push_back(std::move(result));
    }
    std::deque<std::function<void()>> TakeFinished() {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(finished, {});
    }
    void Run() {
        while (true) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex);
                wake.wait(lock, [this] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            job();
        }
    }
};

namespace {

// Sends one request and reads a JSON object back (worker thread).
HttpOutcome Send(const std::string& schemeHostPort, const std::string& path, bool post, const std::string& token,
                 const HttpRemoteConfigOptions& options) {
    HttpOutcome out;
    httplib::Client client(schemeHostPort);
    if (!client.is_valid()) {
        out.failure = "the service address cannot be used";
        return out;
    }
    SetTimeout(options.connectTimeout, [&](time_t s, time_t us) { client.set_connection_timeout(s, us); });
    SetTimeout(options.readTimeout, [&](time_t s, time_t us) {
        client.set_read_timeout(s, us);
        client.set_write_timeout(s, us);
    });
    client.set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    client.enable_server_certificate_verification(true);
#endif
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result result = post ? client.Post(path, headers, "{}", "application/json") : client.Get(path, headers);
    if (!result) {
        out.failure = DescribeError(result.error());
        return out;
    }
    if (result->status < 200 || result->status > 299) {
        out.failure = "the service answered HTTP " + std::to_string(result->status);
        return out;
    }
    HttpRemoteConfigClient::ReadAnswer(result->body, out.body, out.failure);
    return out;
}

}  // namespace

HttpRemoteConfigClient::HttpRemoteConfigClient(HttpRemoteConfigOptions options)
    : _options(std::move(options)), _worker(std::make_unique<Worker>()) {
    _usable = ParseAddress(_options.address);
    if (_usable) _worker->Start();
}

HttpRemoteConfigClient::~HttpRemoteConfigClient() { _worker->Stop(); }

bool HttpRemoteConfigClient::httpsSupported() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    return true;
#else
    return false;
#endif
}

bool HttpRemoteConfigClient::ReadAnswer(const std::string& body, Json& out, std::string& failure) {
    out = Json::parse(body, nullptr, false);
    if (out.is_discarded()) failure = "the answer is not valid JSON";
    else if (!out.is_object()) failure = "the answer is not a JSON object";
    else return true;
    out = Json::object();
    return false;
}

bool HttpRemoteConfigClient::ParseAddress(const std::string& address) {
    if (address.empty()) {
        Debug::Log(std::string(kLogPrefix) + "no service address; the configuration stays empty");
        return false;
    }
    std::string scheme;
    std::string rest;
    if (address.rfind("http://", 0) == 0) {
        scheme = "http";
        rest = address.substr(7);
    } else if (address.rfind("https://", 0) == 0) {
        scheme = "https";
        rest = address.substr(8);
    } else {
        // The address may carry credentials, so it is not echoed.
        Debug::LogError(std::string(kLogPrefix) + "the service address is not an http or https address; the configuration stays empty");
        return false;
    }
    if (scheme == "https" && !httpsSupported()) {
        Debug::LogWarning(std::string(kLogPrefix) + "https is not available in this build; the configuration stays empty");
        return false;
    }
    size_t slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    std::string path = slash == std::string::npos ? std::string() : rest.substr(slash);
    while (!path.empty() && path.back() == '/') path.pop_back();
    bool hostOk = !hostPort.empty() && hostPort.find_first_of(" \t\r\n?#@") == std::string::npos &&
                  path.find_first_of(" \t\r\n?#") == std::string::npos;
    if (!hostOk) {
        Debug::LogError(std::string(kLogPrefix) + "the service address cannot be used; the configuration stays empty");
        return false;
    }
    _address.schemeHostPort = scheme + "://" + hostPort;
    _address.pathPrefix = path;
    return true;
}

std::shared_ptr<RemoteConfigTask> HttpRemoteConfigClient::InitializeServices() {
    // Plain HTTP has nothing to start.
    return RemoteConfigTask::Finished(_usable, _usable ? std::string() : "no service");
}

std::shared_ptr<RemoteConfigTask> HttpRemoteConfigClient::SignInAnonymously() {
    auto task = std::make_shared<RemoteConfigTask>();
    if (!_usable) {
        task->Finish(false, "no service");
        return task;
    }
    Worker* worker = _worker.get();
    std::string target = _address.schemeHostPort;
    std::string path = _address.pathPrefix + "/auth/anonymous";
    HttpRemoteConfigOptions options = _options;
    worker->Post([this, worker, task, target, path, options] {
        HttpOutcome outcome = Send(target, path, true, {}, options);
        if (outcome.failure.empty()) {
            auto token = outcome.body.find("token");
            if (token == outcome.body.end() || !token->is_string() || token->get<std::string>().empty())
                outcome.failure = "the answer has no token";
        }
        worker->Finish([this, task, outcome = std::move(outcome)] {
            if (!outcome.failure.empty()) {
                Debug::LogWarning(std::string(kLogPrefix) + "sign-in failed: " + outcome.failure);
                task->Finish(false, outcome.failure);
                return;
            }
            _token = outcome.body["token"].get<std::string>();
            task->Finish(true);
        });
    });
    return task;
}

std::shared_ptr<RemoteConfigTask> HttpRemoteConfigClient::FetchConfigs(const Json& userAttributes,
                                                                       const Json& appAttributes) {
    (void)userAttributes;
    (void)appAttributes;
    auto task = std::make_shared<RemoteConfigTask>();
    Worker* worker = _worker.get();
    if (!_usable) {
        // No service: the fetch still completes, with an empty configuration, on the next poll.
        worker->Finish([this, task] {
            _appConfig = Json::object();
            task->Finish(true);
            fetchCompleted.Invoke(RemoteConfigResponse{RemoteConfigOrigin::Empty});
        });
        return task;
    }
    std::string target = _address.schemeHostPort;
    std::string path = _address.pathPrefix + "/config";
    HttpRemoteConfigOptions options = _options;
    std::string token = _token;
    worker->Post([this, worker, task, target, path, token, options] {
        HttpOutcome outcome = Send(target, path, false, token, options);
        worker->Finish([this, task, outcome = std::move(outcome)] {
            if (!outcome.failure.empty()) {
                Debug::LogWarning(std::string(kLogPrefix) + "fetch failed: " + outcome.failure);
                task->Finish(false, outcome.failure);
                return;
            }
            _appConfig = outcome.body;
            task->Finish(true);
            fetchCompleted.Invoke(RemoteConfigResponse{RemoteConfigOrigin::Remote});
        });
    });
    return task;
}

void HttpRemoteConfigClient::Poll() {
    for (auto& result : _worker->TakeFinished()) result();
}

}  // namespace engine
