#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One request as the remote configuration client sends it.
struct HttpExchange {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    float connectTimeout = 5.0f;  // seconds
    float readTimeout = 5.0f;     // seconds, for each read and write
    // The answer's headers are in, with its Content-Length ("" when it has none): false stops it.
    std::function<bool(const std::string& contentLength)> onHeaders;
    // A part of the answer's body: false stops it.
    std::function<bool(const char* data, size_t size)> onData;
};

enum class HttpError { None, Connection, ConnectionTimeout, Read, Write, Secure, Other };

struct HttpAnswer {
    bool sent = false;  // the whole answer came
    int status = -1;    // its HTTP status; -1 when no valid answer came
    HttpError error = HttpError::None;
    std::string errorName;  // the HTTP stack's own name for the error
};

// A connection to one "scheme://host[:port]". The HTTP and TLS stack behind it lives in a module
// of its own (deadline_http.so, beside the executable), loaded by the first connection: a game
// with no service address never maps OpenSSL.
class HttpConnection {
public:
    virtual ~HttpConnection() = default;
    // Sends one request and reads its answer (blocking).
    virtual HttpAnswer Send(const HttpExchange& exchange) = 0;
    // Ends a Send in progress at once; any thread may call it.
    virtual void Stop() = 0;
};

// A connection through the module; null with the reason in `error` when the address cannot be
// used or the module cannot be loaded (the reason never holds the address).
std::shared_ptr<HttpConnection> OpenHttpConnection(const std::string& schemeHostPort, std::string& error);
// Whether the module speaks https (loads it).
bool HttpModuleHasTls();

}  // namespace engine

// What the module exports, by these C names.
extern "C" {
using DeadlineHttpOpenFn = engine::HttpConnection* (*)(const char* schemeHostPort);
using DeadlineHttpHasTlsFn = int (*)();
}
