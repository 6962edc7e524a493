#include "platform/net/HttpRemoteConfigClient.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/net/HttpConnection.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kLogPrefix = "Remote config: ";
// How long shutdown waits for the stopped threads to return before leaving them behind.
constexpr std::chrono::milliseconds kShutdownGrace{500};
// Deeper JSON than any configuration needs; copying a much deeper value could exhaust the stack.
constexpr int kMaxJsonDepth = 32;

// What came back from one request, worked out on the worker thread.
struct HttpOutcome {
    std::string failure;  // empty on success; never holds the body or a header
    Json body;            // the parsed JSON body on success
};

std::string DescribeError(const HttpAnswer& answer) {
    switch (answer.error) {
        case HttpError::Connection: return "cannot connect";
        case HttpError::ConnectionTimeout: return "connection timed out";
        case HttpError::Read: return "no answer in time";
        case HttpError::Write: return "cannot send the request";
        case HttpError::Secure: return "secure connection failed";
        default: return "request failed (" + answer.errorName + ")";
    }
}

Clock::duration Seconds(float seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.001f, seconds)));
}

// Whether arrays and objects nest deeper than `limit` (brackets inside strings do not count).
bool NestsDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

// One thread that sends the requests in order, a watchdog that stops a request at its deadline
// or at shutdown, and the queue of results for the main thread. Both threads hold the worker,
// so shutdown can leave them behind if they do not return in time.
struct HttpRemoteConfigClient::Worker : std::enable_shared_from_this<Worker> {
    std::mutex mutex;  // guards the queues and `running`
    std::condition_variable wake;
    std::condition_variable exited;
    std::deque<std::function<void()>> jobs;      // run on the thread
    std::deque<std::function<void()>> finished;  // run by Poll on the main thread
    int running = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
    std::thread watchdog;

    // The request in flight. The lock is never held across a network call, so the main thread
    // never waits on the network.
    std::mutex flightMutex;
    std::condition_variable flightChanged;
    std::shared_ptr<HttpConnection> active;
    Clock::time_point deadline;
    uint64_t flightId = 0;
    bool expired = false;  // the watchdog stopped the flight at its deadline

    void Start() {
        running = 2;
        thread = std::thread([self = shared_from_this()] {
            self->Run();
            self->Exit();
        });
        watchdog = std::thread([self = shared_from_this()] {
            self->Watch();
            self->Exit();
        });
    }
    // Drops the queued requests, stops the one in flight and lets the threads go.
    void Stop() {
        {
            std::lock_guard<std::mutex> lock(flightMutex);
            stopping = true;
        }
        {
            // Taken after the flag is set, so a thread about to wait on either lock sees it.
            std::lock_guard<std::mutex> lock(mutex);
            jobs.clear();
        }
        wake.notify_all();
        flightChanged.notify_all();
        bool done;
        {
            std::unique_lock<std::mutex> lock(mutex);
            done = exited.wait_for(lock, kShutdownGrace, [this] { return running == 0; });
        }
        // A thread stuck where a stop cannot reach (a name lookup) is left to finish alone;
        // it touches nothing but this worker, which it keeps alive.
        for (std::thread* t : {&thread, &watchdog}) {
            if (!t->joinable()) continue;
            if (done) t->join();
            else t->detach();
        }
    }
    void Exit() {
        std::lock_guard<std::mutex> lock(mutex);
        --running;
        exited.notify_all();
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
    // The results finished since the last call, in order. Poll asks every frame: with none
    // there is nothing to allocate (a new deque would allocate even when empty).
    std::vector<std::function<void()>> TakeFinished() {
        std::vector<std::function<void()>> out;
        std::lock_guard<std::mutex> lock(mutex);
        if (finished.empty()) return out;
        out.reserve(finished.size());
        for (auto& result : finished) out.push_back(std::move(result));
        finished.clear();
        return out;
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

    // Registers the request about to be sent; false when shutting down.
    bool BeginFlight(std::shared_ptr<HttpConnection> client, Clock::time_point until) {
        {
            std::lock_guard<std::mutex> lock(flightMutex);
            if (stopping) return false;
            active = std::move(client);
            deadline = until;
            expired = false;
            ++flightId;
        }
        flightChanged.notify_all();
        return true;
    }
    // Ends the request in flight; true when the watchdog stopped it at its deadline.
    bool EndFlight() {
        bool late;
        {
            std::lock_guard<std::mutex> lock(flightMutex);
            active.reset();
            late = expired;
            ++flightId;
        }
        flightChanged.notify_all();
        return late;
    }
    void Watch() {
        std::unique_lock<std::mutex> lock(flightMutex);
        while (!stopping) {
            if (!active) {
                flightChanged.wait(lock);
                continue;
            }
            if (Clock::now() < deadline) {
                flightChanged.wait_until(lock, deadline);
                continue;
            }
            // Past its deadline: shutting the socket down ends any read or write at once.
            expired = true;
            uint64_t id = flightId;
            std::shared_ptr<HttpConnection> client = active;
            lock.unlock();
            client->Stop();
            lock.lock();
            flightChanged.wait(lock, [&] { return stopping || flightId != id; });
        }
        if (std::shared_ptr<HttpConnection> client = active) {
            lock.unlock();
            client->Stop();
        }
    }
    // Sends one request and reads a JSON object back (worker thread).
    HttpOutcome Send(const std::string& schemeHostPort, const std::string& path, bool post, const std::string& token,
                     const HttpRemoteConfigOptions& options);
};

HttpOutcome HttpRemoteConfigClient::Worker::Send(const std::string& schemeHostPort, const std::string& path, bool post,
                                                 const std::string& token, const HttpRemoteConfigOptions& options) {
    HttpOutcome out;
    std::shared_ptr<HttpConnection> client = OpenHttpConnection(schemeHostPort, out.failure);
    if (!client) return out;
    const float total = std::max(0.001f, options.totalTimeout);

    HttpExchange request;
    request.connectTimeout = std::min(options.connectTimeout, total);
    request.readTimeout = options.readTimeout;
    request.method = post ? "POST" : "GET";
    request.path = path;
    if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
    if (post) {
        request.body = "{}";
        request.headers.emplace_back("Content-Type", "application/json");
    }

    const Clock::time_point start = Clock::now();
    const Clock::time_point deadline = start + Seconds(total);
    const size_t maxBytes = options.maxAnswerBytes;
    Clock::time_point lastData = start;
    bool headersRead = false;
    bool tooLarge = false;
    bool late = false;
    std::string body;
    request.onHeaders = [&](const std::string& length) {
        headersRead = true;
        lastData = Clock::now();
        // A length over the cap is refused before a byte of the body is read.
        unsigned long long declared = 0;
        auto parsed = std::from_chars(length.data(), length.data() + length.size(), declared);
        if (!length.empty() && parsed.ec == std::errc() && declared > maxBytes) {
            tooLarge = true;
            return false;
        }
        return !stopping.load();
    };
    request.onData = [&](const char* data, size_t size) {
        lastData = Clock::now();
        if (size > maxBytes - std::min(maxBytes, body.size())) {
            tooLarge = true;
            return false;
        }
        if (lastData >= deadline) {
            late = true;
            return false;
        }
        if (stopping) return false;
        body.append(data, size);
        return true;
    };

    if (!BeginFlight(client, deadline)) {
        out.failure = "stopped";
        return out;
    }
    const HttpAnswer response = client->Send(request);
    if (EndFlight()) late = true;

    if (!response.sent) {
        const bool idle = Clock::now() - lastData >= Seconds(options.readTimeout * 0.9f);
        if (tooLarge) out.failure = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
        else if (late) out.failure = "no answer in time";
        else if (stopping) out.failure = "stopped";
        else if (response.error != HttpError::Read) out.failure = DescribeError(response);
        else if (idle) out.failure = "no answer in time";
        else if (headersRead) out.failure = "the connection closed before the answer was complete";
        else if (response.status == -1) out.failure = "the service sent no valid HTTP answer";
        else out.failure = "the answer's headers are cut off or malformed";
        return out;
    }
    if (response.status < 200 || response.status > 299) {
        out.failure = "the service answered HTTP " + std::to_string(response.status);
        return out;
    }
    HttpRemoteConfigClient::ReadAnswer(body, out.body, out.failure);
    return out;
}

HttpRemoteConfigClient::HttpRemoteConfigClient(HttpRemoteConfigOptions options)
    : _options(std::move(options)), _worker(std::make_shared<Worker>()) {
    _usable = ParseAddress(_options.address);
    if (_usable) _worker->Start();
}

HttpRemoteConfigClient::~HttpRemoteConfigClient() { _worker->Stop(); }

bool HttpRemoteConfigClient::httpsSupported() { return HttpModuleHasTls(); }

bool HttpRemoteConfigClient::ReadAnswer(const std::string& body, Json& out, std::string& failure) {
    if (NestsDeeperThan(body, kMaxJsonDepth)) {
        failure = "the answer nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        out = Json::object();
        return false;
    }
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
        HttpOutcome outcome = worker->Send(target, path, true, {}, options);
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
        HttpOutcome outcome = worker->Send(target, path, false, token, options);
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
