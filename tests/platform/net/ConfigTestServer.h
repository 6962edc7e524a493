/*
 * Runs a small HTTP service inside the test process, with one thread that listens and one that
 * stops the service when the test ends or time runs out. Each request is recorded, waits while a
 * hold is on, and is then answered from the scripted sign-in or configuration answer, or with 404.
 * The test's thread and the handlers share the script, the record and the hold flag under one
 * mutex, so a test can change or read them while requests are under way.
 */
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// A remote-configuration service on 127.0.0.1 for one test: a free port, scripted answers,
// a record of what it was asked. It can hold its answers back to play a slow service. It stops
// when the test ends, and by itself after a minute at the latest.
class ConfigTestServer {
public:
    struct Seen {
        std::string method;
        std::string path;
        std::string authorization;
    };
    struct Answer {
        int status = 200;
        std::string body;
    };

    ConfigTestServer() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        _server.Get(".*", handle);
        _server.Post(".*", handle);
        // Binding happens here and not on the listener thread, so the port is settled before the
        // constructor returns and can be read later without the lock.
        _port = _server.bind_to_any_port("127.0.0.1");
        _listener = std::thread([this] { _server.listen_after_bind(); });
        _watchdog = std::thread([this] {
            std::unique_lock<std::mutex> lock(_mutex);
            _stopWatch.wait_for(lock, std::chrono::seconds(60), [this] { return _stopping; });
            // Handlers need this mutex to finish, so it must not be held while the server stops.
            lock.unlock();
            _server.stop();
        });
    }

    ~ConfigTestServer() {
        {
            // Setting both flags under the lock keeps a waiting thread from missing the change
            // between its check and its sleep.
            std::lock_guard<std::mutex> lock(_mutex);
            _stopping = true;
            _holding = false;
        }
        _released.notify_all();
        _stopWatch.notify_all();
        // The watchdog is the one that calls stop, and the listener returns only after that. Both
        // must be joined before the members they use are destroyed.
        _watchdog.join();
        _listener.join();
    }

    // A port on 127.0.0.1 that nobody listens on: bound for a moment, then closed.
    static int ClosedPort() {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return -1;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, and getsockname reads back which one. On
        // failure the result is -1.
        a.sin_port = 0;
        socklen_t len = sizeof(a);
        int port = -1;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        ::close(fd);
        return port;
    }

    int port() const { return _port; }
    bool listening() const { return _port > 0; }
    // "http://127.0.0.1:<port>"
    std::string address() const { return "http://127.0.0.1:" + std::to_string(_port); }

    void SetSignIn(int status, std::string body) { Set(_signIn, status, std::move(body)); }
    void SetConfig(int status, std::string body) { Set(_config, status, std::move(body)); }
    // While held, requests wait (at most 20 s) until Release.
    void Hold() {
        std::lock_guard<std::mutex> lock(_mutex);
        _holding = true;
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _holding = false;
        }
        _released.notify_all();
    }

    std::vector<Seen> requests() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _seen;
    }
    int requestCount() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return static_cast<int>(_seen.size());
    }
    // How many requests are waiting on a hold right now.
    int waitingCount() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _waiting;
    }

private:
    void Set(Answer& a, int status, std::string body) {
        std::lock_guard<std::mutex> lock(_mutex);
        a = {status, std::move(body)};
    }

    void Handle(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock<std::mutex> lock(_mutex);
        // Recorded before the wait, so a held request already shows up in requestCount.
        _seen.push_back({req.method, req.path, req.get_header_value("Authorization")});
        ++_waiting;
        // The wait gives up the mutex while it sleeps, so the accessors and Release still work
        // during a hold.
        _released.wait_for(lock, std::chrono::seconds(20), [this] { return !_holding; });
        --_waiting;
        const Answer* a = nullptr;
        auto endsWith = [&](const char* tail) {
            std::string t(tail);
            // Only the end of the path is compared, so an address with a prefix such as /v1
            // reaches the same answers.
            return req.path.size() >= t.size() && req.path.compare(req.path.size() - t.size(), t.size(), t) == 0;
        };
        if (req.method == "POST" && endsWith("/auth/anonymous")) a = &_signIn;
        else if (req.method == "GET" && endsWith("/config")) a = &_config;
        if (!a) {
            res.status = 404;
            return;
        }
        // The answer is read after the wait, so one set during a hold is the one that is sent.
        res.status = a->status;
        res.set_content(a->body, "application/json");
    }

    httplib::Server _server;
    int _port = -1;
    // The threads are started in the constructor's body, when the mutex and conditions declared
    // further down already exist.
    std::thread _listener;
    std::thread _watchdog;
    mutable std::mutex _mutex;
    std::condition_variable _released;
    std::condition_variable _stopWatch;
    bool _holding = false;
    bool _stopping = false;
    int _waiting = 0;
    Answer _signIn{200, R"({"token": "test-token-7f3a"})"};
    Answer _config{200, R"({"InterstitialAdFrequency": 3, "ShowAdBanner": true, "FirstLaunchAd": true, "CanOpenDebug": true})"};
    std::vector<Seen> _seen;
};

}  // namespace test
