#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace test {

// A TCP server on 127.0.0.1 that answers with whatever bytes a test scripts, to play services
// that misbehave below HTTP: garbage, answers cut off, answers that trickle in or never end.
// Connections are served one after another. It stops when the test ends, and by itself after
// half a minute at the latest, so a client that never gives up cannot hang the test run.
class RawTestServer {
public:
    // One accepted connection, as the script sees it.
    class Connection {
    public:
        Connection(int fd, const std::atomic<bool>& stopping, std::chrono::steady_clock::time_point giveUp)
            : _fd(fd), _stopping(stopping), _giveUp(giveUp) {}
        // Reads the request up to the end of its headers (and a short body); false if the client left.
        bool ReadRequest() {
            std::string got;
            char buffer[4096];
            while (got.find("\r\n\r\n") == std::string::npos) {
                if (!Readable(std::chrono::milliseconds(100))) {
                    if (Over()) return false;
                    continue;
                }
                ssize_t n = ::recv(_fd, buffer, sizeof(buffer), 0);
                if (n <= 0) return false;
                got.append(buffer, static_cast<size_t>(n));
            }
            return true;
        }
        // Sends the bytes; false once the client has gone or the server stops.
        bool Send(std::string_view bytes) {
            while (!bytes.empty()) {
                if (Over()) return false;
                ssize_t n = ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (n <= 0) return false;
                bytes.remove_prefix(static_cast<size_t>(n));
            }
            return true;
        }
        // Waits, returning early (false) when the client closes the connection or the server stops.
        bool Wait(std::chrono::milliseconds time) {
            auto until = std::chrono::steady_clock::now() + time;
            while (std::chrono::steady_clock::now() < until) {
                if (Over()) return false;
                if (Readable(std::chrono::milliseconds(20))) {
                    // Whatever the client still sends is read and dropped; an end of stream ends the wait.
                    char drop[512];
                    ssize_t n = ::recv(_fd, drop, sizeof(drop), MSG_DONTWAIT);
                    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return false;
                }
            }
            return !Over();
        }
        // Keeps the connection open until the client closes it or the server stops.
        void HoldUntilClosed() {
            while (Wait(std::chrono::milliseconds(100))) {
            }
        }

    private:
        bool Over() const { return _stopping || std::chrono::steady_clock::now() > _giveUp; }
        bool Readable(std::chrono::milliseconds time) {
            pollfd p{_fd, POLLIN, 0};
            return ::poll(&p, 1, static_cast<int>(time.count())) > 0;
        }
        int _fd;
        const std::atomic<bool>& _stopping;
        std::chrono::steady_clock::time_point _giveUp;
    };
    using Script = std::function<void(Connection&)>;

    explicit RawTestServer(Script script) : _script(std::move(script)) {
        _listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof(a);
        if (_listen < 0 || ::bind(_listen, reinterpret_cast<sockaddr*>(&a), sizeof(a)) != 0 ||
            ::listen(_listen, 8) != 0 || ::getsockname(_listen, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        _port = ntohs(a.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~RawTestServer() {
        _stopping = true;
        if (_thread.joinable()) _thread.join();
        if (_listen >= 0) ::close(_listen);
    }

    bool listening() const { return _port > 0; }
    std::string address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    // Connections accepted so far.
    int connections() const { return _connections; }

private:
    void Serve() {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!_stopping && std::chrono::steady_clock::now() < giveUp) {
            pollfd p{_listen, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int fd = ::accept(_listen, nullptr, nullptr);
            if (fd < 0) continue;
            ++_connections;
            Connection c(fd, _stopping, giveUp);
            _script(c);
            ::close(fd);
        }
    }

    Script _script;
    int _listen = -1;
    int _port = -1;
    std::atomic<bool> _stopping{false};
    std::atomic<int> _connections{0};
    std::thread _thread;
};

}  // namespace test
