// The game's HTTP module: cpp-httplib, and OpenSSL through it, behind HttpConnection. Built as
// a module of its own so that only a game with a service address loads them.
#include <httplib.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "platform/net/HttpConnection.h"

namespace {

using engine::HttpAnswer;
using engine::HttpError;
using engine::HttpExchange;

// Whole seconds and microseconds, as httplib takes a timeout.
template <typename Set>
void SetTimeout(float seconds, const Set& set) {
    // Anything below a millisecond, zero and negatives included, is raised to 0.001 s; 2.5 becomes
    // 2 seconds and 500000 microseconds.
    const double s = std::max(0.001, static_cast<double>(seconds));
    const double whole = std::floor(s);
    set(static_cast<time_t>(whole), static_cast<time_t>((s - whole) * 1e6));
}

// Folds httplib's errors into the few that callers tell apart: the three TLS failures become
// Secure and unlisted ones become Other. The exact cause survives in errorName, which Send fills
// from the same value.
HttpError ErrorOf(httplib::Error error) {
    switch (error) {
        case httplib::Error::Success: return HttpError::None;
        case httplib::Error::Connection: return HttpError::Connection;
        case httplib::Error::ConnectionTimeout: return HttpError::ConnectionTimeout;
        case httplib::Error::Read: return HttpError::Read;
        case httplib::Error::Write: return HttpError::Write;
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
        case httplib::Error::SSLServerVerification: return HttpError::Secure;
        default: return HttpError::Other;
    }
}

class HttplibConnection final : public engine::HttpConnection {
public:
    explicit HttplibConnection(const std::string& schemeHostPort) : _client(schemeHostPort) {
        // A redirect comes back as a plain 3xx answer, so the request's headers are not carried on
        // to another address.
        _client.set_follow_location(false);
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
        _client.enable_server_certificate_verification(true);
#endif
    }
    bool valid() const { return _client.is_valid(); }

    HttpAnswer Send(const HttpExchange& x) override {
        // Timeouts are set again for each exchange because the client object is reused and keeps
        // the last ones; readTimeout also bounds writes.
        SetTimeout(x.connectTimeout, [&](time_t s, time_t us) { _client.set_connection_timeout(s, us); });
        SetTimeout(x.readTimeout, [&](time_t s, time_t us) {
            _client.set_read_timeout(s, us);
            _client.set_write_timeout(s, us);
        });
        httplib::Request request;
        request.method = x.method;
        request.path = x.path;
        for (const auto& [name, value] : x.headers) request.headers.emplace(name, value);
        request.body = x.body;
        // Runs once the headers are in and before the body, so returning false cancels the request
        // without reading it. A missing Content-Length arrives as an empty string, and an unset
        // callback accepts everything.
        request.response_handler = [&](const httplib::Response& response) {
            return !x.onHeaders || x.onHeaders(response.get_header_value("Content-Length"));
        };
        // With a receiver installed the body arrives in pieces and is not gathered in
        // response.body; onData is the one place it can be collected, and false from it stops the
        // transfer.
        request.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
            return !x.onData || x.onData(data, size);
        };
        httplib::Response response;
        httplib::Error error = httplib::Error::Success;
        HttpAnswer answer;
        try {
            answer.sent = _client.send(request, response, error);
        } catch (const std::exception&) {
            // An exception becomes an ordinary failed answer, reported as Other through ErrorOf.
            answer.sent = false;
            error = httplib::Error::Unknown;
        }
        // Copied even when sending failed, so check sent before relying on the status.
        answer.status = response.status;
        answer.error = ErrorOf(error);
        answer.errorName = httplib::to_string(error);
        return answer;
    }

    // Shutting the socket down ends any read or write at once.
    void Stop() override { _client.stop(); }

private:
    httplib::Client _client;
};

}  // namespace

// Nothing is thrown across the module's edge: httplib throws for a scheme it does not know.
extern "C" __attribute__((visibility("default"))) engine::HttpConnection* deadline_http_open(const char* schemeHostPort) {
    try {
        // A null address is treated as an empty one. On success release() passes ownership to the
        // caller; a connection that is not valid is destroyed here.
        auto connection = std::make_unique<HttplibConnection>(schemeHostPort ? schemeHostPort : "");
        return connection->valid() ? connection.release() : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Settled when the module is compiled, so the answer needs no connection.
extern "C" __attribute__((visibility("default"))) int deadline_http_has_tls() {
#ifdef CPPHTTPLIB_OPENSSL_SUPPORT
    return 1;
#else
    return 0;
#endif
}
